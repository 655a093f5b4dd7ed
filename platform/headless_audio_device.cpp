/*
 * Drives the mixer by hand, turning elapsed time into whole output frames and, while capturing,
 * keeping the mixed samples.
 */
#include "platform/headless_audio_device.h"

#include <cmath>

namespace quelbrin {

void HeadlessAudioDevice::AdvanceFrames(size_t frames) {
    m_scratch.resize(frames * 2);
    Render(m_scratch.data(), frames);
    if (m_capture) m_captured.insert(m_captured.end(), m_scratch.begin(), m_scratch.end());
}

void HeadlessAudioDevice::AdvanceTime(double seconds) {
    if (!(seconds > 0)) return;
    // Fractions carry: 0.00001 s at 44100 Hz is 0.441 frames, so nothing plays and 0.441 waits for
    // the next call.
    const double exact = seconds * OutputRate() + m_carry;
    const double whole = std::floor(exact);
    m_carry = exact - whole;
    AdvanceFrames(static_cast<size_t>(whole));
}

}  // namespace quelbrin
