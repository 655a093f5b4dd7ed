#pragma once
// The game's clock: where the main loop's counter started, how far it has run, when the next frame is
// due, and the frame factor (the frame's length in 1/61 s) that everything that moves is scaled by.
// It is the one carrier of time: play gets the factor in its frame, the scenery as an argument.
#include <cstdint>

namespace quelbrin {

class FrameClock {
public:
    static constexpr double kFrameMs = 1000.0 / 61.0;

    // The counter's rate and its value at the loop's origin; the first frame is due at once.
    void Start(uint64_t frequency, uint64_t origin);
    // Reads the counter at a pass: the pass's ticks and the elapsed time, and whether a frame is due,
    // in which case the factor becomes this frame's (g_sngFrameFactor).
    bool Advance(uint64_t now);
    // A frame was drawn: the next one is due a frame's length after this pass (m_lngNextFrameMs).
    void FrameDrawn();
    // Milliseconds since the origin at a counter value (whole milliseconds come out exact).
    double MsAt(uint64_t now) const;
    // The counter's value at a time since the origin, rounded up (waking a hair early finds nothing due).
    uint64_t CounterAt(double ms) const;

    float Factor() const { return factor_; }           // g_sngFrameFactor
    double ElapsedMs() const { return elapsedMs_; }    // g_dblElapsedMs, at the pass being run
    int32_t NextFrameMs() const { return nextFrameMs_; }
    uint64_t PassTicks() const { return passTicks_; }  // the counter, from its origin, at the pass
    uint64_t Frequency() const { return frequency_; }

    // Replays and the start-up set the clock to what a recording or the first frame says.
    void SetFactor(float factor) { factor_ = factor; }
    void SetElapsedMs(double ms) { elapsedMs_ = ms; }
    void SetNextFrameMs(int32_t ms) { nextFrameMs_ = ms; }
    // Moves the origin back, so that the game's time runs ahead of the counter by that much.
    void MoveOriginBack(uint64_t ticks) { origin_ = origin_ > ticks ? origin_ - ticks : 0; }

private:
    uint64_t origin_ = 0;
    uint64_t frequency_ = 1;
    uint64_t passTicks_ = 0;
    double elapsedMs_ = 0;
    int32_t nextFrameMs_ = 0;
    float factor_ = 1.0f;
};

}  // namespace quelbrin
