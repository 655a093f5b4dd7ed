/*
 * Checks the classic-mode rule functions against tables of cases. The functions take only a level,
 * plus a flag or bomb number where needed. The tables cover bomb counts with and without halving,
 * drop gaps and next-drop times, catch points, frame bands and the scene for each level.
 */
#include "gameplay/classic_rules.h"

#include <gtest/gtest.h>

namespace quelbrin {
namespace {

TEST(ClassicRules, BombCountsAndHalving) {
    struct Case { int level; bool halved; int bombs; };
    // Ten bombs per level up to level 5, then 25 more per level: 75 at 6, 100 at 7, 175 at 10.
    // Halved, 75 gives 38 and 175 gives 88.
    const Case cases[] = {
        {1, false, 10}, {5, false, 50}, {6, false, 75}, {7, false, 100}, {10, false, 175},
        {1, true, 5},   {4, true, 20},  {6, true, 38},  {8, true, 62},   {10, true, 88},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassicBombCount(c.level, c.halved), c.bombs) << "level " << c.level << " halved " << c.halved;
}

TEST(ClassicRules, DropGapsShrinkWithTheLevel) {
    struct Case { int level; int gapMs; int nextAfter1000; };
    // The gap falls 50 ms per level from 450 and stops at 0 from level 10, yet the next drop keeps
    // moving earlier: at level 14 it is 800, before the 1000 it was computed from.
    const Case cases[] = {{1, 450, 1450}, {5, 250, 1250}, {9, 50, 1050}, {10, 0, 1000}, {14, 0, 800}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClassicDropGapMs(c.level), c.gapMs) << "level " << c.level;
        EXPECT_EQ(ClassicNextDropMs(1000.0, c.level), c.nextAfter1000) << "level " << c.level;
    }
    EXPECT_EQ(ClassicNextDropMs(1000.5, 1), 1450);  // rounded, halves to even
}

TEST(ClassicRules, CatchPointsAndFrameBands) {
    EXPECT_EQ(ClassicCatchPoints(1), 100);
    EXPECT_EQ(ClassicCatchPoints(12), 1200);
    struct Case { int level, bomb; FrameBand band; };
    // At level 8 the band changes every 25 bombs: bombs 1 to 24 use 0..15, 25 to 49 use 48..63,
    // and bomb 50 is back in 0..15.
    const Case cases[] = {
        {1, 1, {0, 15}},   {2, 30, {48, 63}}, {7, 60, {0, 15}},  {8, 1, {0, 15}},   {8, 24, {0, 15}},
        {8, 25, {48, 63}}, {8, 49, {48, 63}}, {8, 50, {0, 15}},  {12, 75, {48, 63}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassicBombBand(c.level, c.bomb), c.band) << "level " << c.level << " bomb " << c.bomb;
}

TEST(ClassicRules, ScenesByLevel) {
    using C = CityRebuild;
    struct Case { int level; ClassicScene scene; };
    // Levels 1 to 9 come in groups of three that share a scene, with the last field counting 1 to
    // 3 inside the group; from level 10 the style is random and that field is 0.
    const Case cases[] = {
        {1, {1, 1, 17, C::PlainWhenStyled, 1}}, {3, {1, 1, 17, C::PlainWhenStyled, 3}},
        {4, {2, 2, 6, C::Keep, 1}},             {6, {2, 2, 6, C::Keep, 3}},
        {7, {3, 3, 7, C::Keep, 1}},             {9, {3, 3, 7, C::Keep, 3}},
        {10, {1, 1, 17, C::RandomStyle, 0}},    {31, {1, 1, 17, C::RandomStyle, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ClassicSceneOf(c.level).has_value()) << c.level;
        EXPECT_EQ(*ClassicSceneOf(c.level), c.scene) << "level " << c.level;
    }
    EXPECT_FALSE(ClassicSceneOf(0).has_value());
    EXPECT_FALSE(ClassicSceneOf(-1).has_value());
}

}  // namespace
}  // namespace quelbrin
