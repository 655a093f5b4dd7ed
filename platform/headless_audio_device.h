#pragma once
// A sound output without a sound card: the same mixer as the real device, advanced only when
// asked, so playback is deterministic. Used by the tests and by headless runs.
#include <cstdint>
#include <vector>

#include "platform/software_mixer.h"

namespace quelbrin {

class HeadlessAudioDevice final : public SoftwareMixer {
public:
    explicit HeadlessAudioDevice(int32_t outputRate = 44100) : SoftwareMixer(outputRate) {}

    // Plays `frames` output frames. When capturing, the mixed output is kept.
    void AdvanceFrames(size_t frames);
    // Plays the given time (fractions of a frame carry over to the next call).
    void AdvanceTime(double seconds);

    void SetCapture(bool on) { m_capture = on; }
    // Interleaved stereo of everything played while capturing.
    const std::vector<int16_t>& Captured() const { return m_captured; }
    void ClearCaptured() { m_captured.clear(); }

private:
    bool m_capture = false;
    double m_carry = 0.0;
    std::vector<int16_t> m_scratch;
    std::vector<int16_t> m_captured;
};

}  // namespace quelbrin
