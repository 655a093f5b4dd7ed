#pragma once
// The frame-rate line: the frames drawn are counted over each second of the system's tick count, and the
// count of the last full second shows at the top of the screen when the settings ask for it.
#include <cstdint>

#include "platform/graphics_device.h"

namespace quelbrin {

class FrameRateCounter {
public:
    static constexpr int32_t kStartRate = 61;  // what the line shows before the first second has closed
    static constexpr uint32_t kColor = 0xFFCCCCFF;

    // The loop starts: a second opens at `tick` (milliseconds) and the rate is the start rate again.
    void Start(int32_t tick);
    // A frame was drawn at `tick` (UpdateFrameRateCount): it is counted, or, when it is a second or more
    // after the second's start, it closes the second (the closing frame itself is not counted), the rate
    // becomes the count and a new second opens at `tick`. When the tick count has wrapped to negative the
    // comparison is made by magnitude.
    void CountFrame(int32_t tick);
    // Makes the line's font on the device (the splash screen's set-up); false when the device has none.
    bool MakeFont(GraphicsDevice& device);
    // Draws "Current Frame Rate: N" when the line is shown.
    void Draw(GraphicsDevice& device) const;

    int32_t Rate() const { return rate_; }          // m_lngFrameRate
    int32_t Count() const { return count_; }        // m_lngFrameCount, frames of the open second so far
    int32_t SecondStart() const { return secondStart_; }  // m_lngFpsTick
    bool Shown() const { return shown_; }           // m_blnShowFrameRate, from the settings
    bool FontMade() const { return fontMade_; }     // m_fntFrameRate: the line's font was made
    const TextRect& Place() const { return place_; }  // m_rcFrameRate

    void SetShown(bool shown) { shown_ = shown; }
    // Tests set a measured rate, or a second in progress, directly.
    void SetRate(int32_t rate) { rate_ = rate; }
    void SetSecond(int32_t start, int32_t count) {
        secondStart_ = start;
        count_ = count;
    }

private:
    int32_t rate_ = kStartRate;
    int32_t count_ = 0;
    int32_t secondStart_ = 0;
    bool shown_ = false;
    bool fontMade_ = false;
    TextRect place_{1, 10, 640, 480};  // the whole screen, the line centred across its top
};

}  // namespace quelbrin
