#include "shell/frame_clock.h"

#include <cmath>

#include "core/conventions.h"

namespace quelbrin {

namespace {
// A frame longer than this many 1/61 s (a stall, a debugger) keeps the factor it had.
constexpr float kFactorCeiling = 10.0f;
}  // namespace

void FrameClock::Start(uint64_t frequency, uint64_t origin) {
    frequency_ = frequency;
    origin_ = origin;
    nextFrameMs_ = 0;
}

double FrameClock::MsAt(uint64_t now) const {
    // Milliseconds first, then the division: whole milliseconds of the counter come out exact.
    return static_cast<double>(now - origin_) * 1000.0 / static_cast<double>(frequency_);
}

uint64_t FrameClock::CounterAt(double ms) const {
    return origin_ + static_cast<uint64_t>(std::ceil(ms * static_cast<double>(frequency_) / 1000.0));
}

bool FrameClock::Advance(uint64_t now) {
    passTicks_ = now - origin_;
    elapsedMs_ = MsAt(now);
    if (elapsedMs_ < nextFrameMs_) return false;
    // The previous frame began at the due time minus one frame; the factor is 0.061 x the ms since then.
    const double factor = 61.0 / (1000.0 / (elapsedMs_ - (nextFrameMs_ - kFrameMs)));
    if (factor < kFactorCeiling) factor_ = static_cast<float>(factor);
    return true;
}

void FrameClock::FrameDrawn() {
    nextFrameMs_ = NearestInt(elapsedMs_ + kFrameMs);
}

}  // namespace quelbrin
