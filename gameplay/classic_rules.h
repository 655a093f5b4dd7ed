#pragma once
// The numbers that make a Classic level: its bombs, its drop rate, what a catch is worth and the
// scene it is played in. Classic levels are generated from the level number alone.
#include <cstdint>
#include <optional>

namespace quelbrin {

// Bombs of Classic level n: 10 per level up to level 5, then 25 more per level (75, 100, 125, ...).
// Halved after a miss, rounding halves to even (75 -> 38, 125 -> 62).
int32_t ClassicBombCount(int32_t level, bool halved);

// The drop timer's next time after it fires at `nowMs`: 500 ms less 50 per level, so 450 ms at
// level 1 and no wait from level 10 on (a drop is then due on every pass).
int32_t ClassicNextDropMs(double nowMs, int32_t level);
// The wait between two drops at a level, in whole milliseconds (never below 0).
int32_t ClassicDropGapMs(int32_t level);

// Points for one caught bomb.
int32_t ClassicCatchPoints(int32_t level);

// The frame band of bomb j (from 1) of a level: up to level 7 the band follows the level (odd levels
// the first colour, even ones the last); from level 8 it changes every 25 bombs.
struct FrameBand {
    int16_t first, last;
    bool operator==(const FrameBand&) const = default;
};
FrameBand ClassicBombBand(int32_t level, int32_t bomb);

// How the city row is rebuilt for a Classic scene.
enum class CityRebuild { Keep, PlainWhenStyled, RandomStyle };

// The scene a Classic level is played in.
struct ClassicScene {
    int16_t background = 1;   // 1 space, 2 underwater, 3 scrap field; sets its scenery too
    int16_t paddleStyle = 1;  // frame band of the paddles
    int16_t bomberSlot = 17;  // texture slot of the bomber
    CityRebuild city = CityRebuild::Keep;
    int16_t musicTrack = 0;   // 0: the current track stays
    bool operator==(const ClassicScene&) const = default;
};
// The scene of a level; none for levels 0 and below, which change nothing.
std::optional<ClassicScene> ClassicSceneOf(int32_t level);

}  // namespace quelbrin
