/*
 * Counts the frames drawn in each second of the system's millisecond tick count and draws the last
 * closed second's count as a centred text line when it is shown.
 */
#include "shell/frame_rate_counter.h"

#include <cstdlib>
#include <string>

namespace quelbrin {

void FrameRateCounter::Start(int32_t tick) {
    secondStart_ = tick;
    rate_ = kStartRate;
}

void FrameRateCounter::CountFrame(int32_t tick) {
    bool closes;
    if (tick <= 1) {
        // The tick count has wrapped to negative: compare by magnitude.
        closes = std::llabs(static_cast<int64_t>(secondStart_)) - 1000 >= std::llabs(static_cast<int64_t>(tick));
    } else {
        closes = !(static_cast<int64_t>(tick) < static_cast<int64_t>(secondStart_) + 1000);
    }
    if (!closes) {
        count_ += 1;
    } else {
        rate_ = count_;
        count_ = 0;
        secondStart_ = tick;
    }
}

bool FrameRateCounter::MakeFont(GraphicsDevice& device) {
    place_ = TextRect{1, 10, 640, 480};
    fontMade_ = device.CreateTextFont("Verdana", 8, true);
    return fontMade_;
}

void FrameRateCounter::Draw(GraphicsDevice& device) const {
    if (shown_) device.DrawCenteredText("Current Frame Rate: " + std::to_string(rate_), kColor, place_);
}

}  // namespace quelbrin
