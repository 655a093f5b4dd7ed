/*
 * Pure functions of the level number, with no state kept between calls: bomb counts, drop timing,
 * catch points, frame bands and scenes.
 */
#include "gameplay/classic_rules.h"

#include "core/conventions.h"

namespace quelbrin {

int32_t ClassicBombCount(int32_t level, bool halved) {
    // Both formulas give 50 at level 5, so the count then rises by 25 a level: 75 at level 6.
    const int32_t n = level <= 5 ? level * 10 : level * 25 - 75;
    return halved ? NearestInt(n / 2.0) : n;
}

// From level 11 the result lies before nowMs, for example 50 ms before at level 11, so DropTimer
// finds a drop due on every pass.
int32_t ClassicNextDropMs(double nowMs, int32_t level) { return NearestInt(nowMs + 500.0 - 50.0 * level); }

int32_t ClassicDropGapMs(int32_t level) {
    const int32_t gap = 500 - 50 * level;
    return gap < 0 ? 0 : gap;
}

int32_t ClassicCatchPoints(int32_t level) { return level * 100; }

FrameBand ClassicBombBand(int32_t level, int32_t bomb) {
    constexpr FrameBand kFirst{0, 15}, kLast{48, 63};
    // At levels up to 7 the whole level shares one band, chosen by parity.
    if (level <= 7) return level % 2 != 0 ? kFirst : kLast;
    return (bomb / 25) % 2 == 0 ? kFirst : kLast;
}

std::optional<ClassicScene> ClassicSceneOf(int32_t level) {
    if (level <= 0) return std::nullopt;
    // Levels from 10 up reuse the first scene with a random city style and keep the current music.
    if (level >= 10) return ClassicScene{1, 1, 17, CityRebuild::RandomStyle, 0};
    const int16_t track = static_cast<int16_t>((level - 1) % 3 + 1);
    if (level <= 3) return ClassicScene{1, 1, 17, CityRebuild::PlainWhenStyled, track};
    if (level <= 6) return ClassicScene{2, 2, 6, CityRebuild::Keep, track};
    return ClassicScene{3, 3, 7, CityRebuild::Keep, track};
}

}  // namespace quelbrin
