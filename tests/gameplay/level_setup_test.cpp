/*
 * Builds play levels from in-memory level files and checks what set-up makes of them: bonus
 * scheduling, scene and paddle fields, bomb templates from bomber colours, sprite layout for
 * bombers, pegs, shields and splitters, and how damaged or missing data is bounded or reported.
 * Each case makes a fresh PlayRig, fills its level builder, then calls Build and reads the play
 * state, host and droppers back. Tests that depend on shuffling call SeedRandom first and loop
 * over many seeds, so the claims hold for any seed rather than for one lucky order. Level-group
 * numbering and demo-level choice are checked as free functions and as a play method.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "gameplay/play_host.h"
#include "tests/gameplay/play_fixture.h"

namespace quelbrin::testing {
namespace {

using LB = LevelFileBuilder;

// Level 15, 30 or 45 played with no bonus due plays itself and leaves a bonus due; the next level
// with the bonus due plays 51, 52 or 53 instead and the flag stays set. Level 17 with the flag set
// plays 17, and 14 or 16 without it leave the flag clear.
TEST(LevelSetup, BonusLevelsFollowLevelsFifteenThirtyAndFortyFive) {
    struct Case {
        int level;
        bool dueBefore;
        int played;
        bool dueAfter;
    };
    for (const Case& c : {Case{15, false, 15, true}, Case{30, false, 30, true}, Case{45, false, 45, true},
                          Case{16, true, 51, true}, Case{31, true, 52, true}, Case{46, true, 53, true},
                          Case{16, false, 16, false}, Case{17, true, 17, true}, Case{14, false, 14, false}}) {
        PlayRig rig;
        rig.levels.Level(c.played);
        rig.play.m_blnBonusDue = c.dueBefore;
        EXPECT_TRUE(rig.Build(c.level)) << c.level;
        EXPECT_EQ(rig.play.LevelToPlayNumber(), c.played) << c.level;
        EXPECT_EQ(rig.play.m_blnBonusDue, c.dueAfter) << c.level;
    }
}

TEST(LevelSetup, LevelFieldsSetTheScenePaddlesAndOffset) {
    struct Case {
        double offset, music, paddles, mirrored;
        int32_t wantOffset;
        int16_t wantTrack, wantPaddles;
        bool wantMirrored;
    };
    // Offset 0 becomes 250 while 400 and 1 are kept. Paddles are held to 1..3, so 0 gives 1 and 9
    // gives 3. Only a Mirrored value of exactly 1 mirrors, so 2 does not. Music values map to
    // tracks as the table lists.
    for (const Case& c : {Case{0, 4, 3, 1, 250, 1, 3, true}, Case{400, 10, 2, 0, 400, 2, 2, false},
                          Case{1, 14, 1, 2, 1, 5, 1, false}, Case{250, 7, 0, 0, 250, 0, 1, false},
                          Case{250, 13, 9, 0, 250, 4, 3, false}}) {
        PlayRig rig;
        rig.levels.Level(3, {{"BomberOffset", N(c.offset)}, {"Music", N(c.music)}, {"Paddles", N(c.paddles)},
                             {"Mirrored", N(c.mirrored)}, {"BackGround", N(2)}, {"City", N(3)}});
        ASSERT_TRUE(rig.Build(3));
        EXPECT_EQ(rig.play.m_lngBomberOffset, c.wantOffset);
        EXPECT_EQ(rig.host.track, c.wantTrack);
        EXPECT_EQ(rig.play.Paddles.m_intPaddles, c.wantPaddles);
        EXPECT_EQ(rig.play.Paddles.m_blnMirrored, c.wantMirrored);
        EXPECT_EQ(rig.host.background, 2);
        EXPECT_EQ(rig.host.city, 3);
    }
}

TEST(LevelSetup, CountedAndTargetBombersGetTheirTemplates) {
    struct Case {
        double firstNumber;
        bool target;
        size_t templates;
        int32_t toCatch, toAvoid;
    };
    // A counted bomber gets one template per unit of Number: 3 active plus 2 inactive gives 5,
    // split into 3 to catch and 2 to avoid, and Number 0 adds none. A first colour of -1 makes the
    // bomber a target with 2 templates and no catch or avoid counts.
    for (const Case& c : {Case{3, false, 5, 3, 2}, Case{-1, true, 2, 0, 0}}) {
        PlayRig rig;
        auto level = rig.levels.Level(1);
        auto b = LB::Bomber(*level, "B1");
        LB::Colour(*b, "C1", {{"Number", N(c.firstNumber)}, {"Active", Variant::Boolean(true)}});
        LB::Colour(*b, "C2", {{"Number", N(2)}, {"Active", Variant::Boolean(false)}});
        LB::Colour(*b, "C3", {{"Number", N(0)}});
        ASSERT_TRUE(rig.Build(1));
        cDropper& d = rig.Dropper();
        EXPECT_EQ(d.IsTarget, c.target);
        EXPECT_EQ(d.Bombs.Count(), c.templates);
        EXPECT_EQ(d.BombsToCatch, c.toCatch);
        EXPECT_EQ(d.BombsToAvoid, c.toAvoid);
        EXPECT_EQ(rig.play.m_aintNextBomb.size(), 2u);
    }
}

TEST(LevelSetup, CountedTemplatesAreShuffledAndNumberedFromOne) {
    std::set<std::string> orders;
    // Twenty seeds must give more than three distinct orders of dangerous (D) and harmless (h)
    // templates. Every order must still carry Index 1..5 in slot order, so numbering happens after
    // the shuffle.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        PlayRig rig;
        auto b = LB::Bomber(*rig.levels.Level(1), "B1");
        LB::Colour(*b, "C1", {{"Number", N(3)}, {"Active", Variant::Boolean(true)}});
        LB::Colour(*b, "C2", {{"Number", N(2)}, {"Active", Variant::Boolean(false)}});
        ASSERT_TRUE(rig.Build(1));
        std::string order;
        for (size_t i = 1; i <= 5; ++i) {
            const cSprite* t = rig.Dropper().Bombs.Item1(i);
            EXPECT_EQ(t->Index, static_cast<int16_t>(i));
            order += t->Dangerous ? 'D' : 'h';
        }
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 3u);
}

TEST(LevelSetup, TargetTemplateNumbersRunOnAcrossTargetBombers) {
    PlayRig rig;
    auto level = rig.levels.Level(1);
    // Both bombers get a -1 colour and a 1 colour, so each is a target with two templates. The
    // keys run 0K and 1K on the first and 2K and 3K on the second, so numbering carries over from
    // one bomber to the next.
    for (const char* id : {"B1", "B2"}) {
        auto b = LB::Bomber(*level, id);
        LB::Colour(*b, "T", {{"Number", N(-1)}});
        LB::Colour(*b, "U", {{"Number", N(1)}});
    }
    ASSERT_TRUE(rig.Build(1));
    EXPECT_TRUE(rig.Dropper(1).Bombs.Contains("0K"));
    EXPECT_TRUE(rig.Dropper(1).Bombs.Contains("1K"));
    EXPECT_TRUE(rig.Dropper(2).Bombs.Contains("2K"));
    EXPECT_TRUE(rig.Dropper(2).Bombs.Contains("3K"));
}

TEST(LevelSetup, TemplateVelocities) {
    struct Case {
        double yMin, yMax;
        int orientation;
        float lo, hi;  // the range VelocityY must fall in
        bool zeroAllowed;
    };
    // The rows check these outcomes: equal bounds give exactly that speed; -1..1 never gives 0;
    // orientation 2 turns 2..4 into -4..-2; a range of 0..0.4 must come out as exactly 0.
    for (const Case& c : {Case{0, 0, 1, 0, 0, true}, Case{-1, 1, 1, -1, 1, false}, Case{2.5, 2.5, 1, 2.5f, 2.5f, false},
                          Case{2, 4, 2, -4, -2, false}, Case{0, 0.4, 1, 0, 0, true}}) {
        // Thirty seeds per row, because the speed is drawn at random within its range.
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            SeedRandom(seed);
            PlayRig rig;
            auto b = LB::Bomber(*rig.levels.Level(1, {{"Orientation", N(c.orientation)}}), "B1");
            LB::Colour(*b, "C1", {{"Number", N(1)}, {"VelocityYMin", N(c.yMin)}, {"VelocityYMax", N(c.yMax)},
                                  {"VelocityXMin", N(-2)}, {"VelocityXMax", N(2)}});
            ASSERT_TRUE(rig.Build(1));
            const cSprite& t = *rig.Dropper().Bombs.Item1(1);
            EXPECT_GE(t.VelocityY, c.lo) << c.yMin << " " << c.yMax;
            EXPECT_LE(t.VelocityY, c.hi) << c.yMin << " " << c.yMax;
            if (!c.zeroAllowed) {
                EXPECT_NE(t.VelocityY, 0);
            }
            EXPECT_EQ(t.StartVelocityY, t.VelocityY);
            EXPECT_GE(t.VelocityX, -2);
            EXPECT_LE(t.VelocityX, 2);
        }
    }
}

TEST(LevelSetup, OrientationTwoFlipsEveryLevelObject) {
    for (int orientation : {1, 2}) {
        PlayRig rig;
        auto level = rig.levels.Level(1, {{"Orientation", N(orientation)}});
        auto b = LB::Bomber(*level, "B1");
        LB::Colour(*b, "C1", {{"Number", N(1)}});
        level->Pegs().Add("P1");
        level->Shields().Add("S1");
        level->Splitters().Add("X1");
        ASSERT_TRUE(rig.Build(1));
        const bool flip = orientation == 2;
        EXPECT_EQ(rig.Dropper().Sprite->Flip, flip);
        EXPECT_EQ(rig.play.m_colPegSprites.Item1(1)->Flip, flip);
        EXPECT_EQ(rig.play.m_colShieldSprites.Item1(1)->Flip, flip);
        EXPECT_EQ(rig.play.m_colSplitterSprites.Item1(1)->Flip, flip);
        EXPECT_EQ(rig.Paddle(1).Flip, flip);
        // Paddle 3 sits at y 394 normally and at 33 when the level is flipped.
        EXPECT_EQ(rig.Paddle(3).LocationY, flip ? 33 : 394);
    }
}

TEST(LevelSetup, EachKindOfObjectGetsItsSprite) {
    PlayRig rig;
    auto level = rig.levels.Level(1);
    LB::Colour(*LB::Bomber(*level, "B1", {{"Style", N(17)}, {"Moving", Variant::Boolean(true)},
                                          {"YSpeed", Variant::String("2")}}),
               "C", {{"Number", N(1)}, {"Color", N(1)}});
    LB::Colour(*LB::Bomber(*level, "B2", {{"LocationX", N(300)}, {"LocationY", N(50)}}), "C", {{"Number", N(1)}});
    SetFields(*level->Pegs().Add("P1"), {{"LocationX", N(10)}, {"LocationY", N(20)}, {"Style", Variant::String("1")}});
    SetFields(*level->Shields().Add("S1"), {{"LocationX", N(30)}, {"LocationY", N(40)}, {"Hits", N(2)}, {"Score", N(9)}});
    SetFields(*level->Splitters().Add("X1"), {{"LocationX", N(50)}, {"LocationY", N(60)}});
    ASSERT_TRUE(rig.Build(1));
    struct Case {
        const char* what;
        const cSprite* s;
        float w, h, x, y, animSpeed;
        int32_t framesPerRow, framesTotal;
        int16_t index, end;
    };
    const cSprite* t = rig.Dropper(1).Bombs.Item1(1);
    // Bombers are 64×64 with 15 frames in rows of 4, and their Index follows bomber order (1, 2).
    // The template for Color 1 ends on frame 31. Pegs, shields and splitters each end on frame 15
    // in a sheet of 16 or 64.
    for (const Case& c : {Case{"bomber 1", rig.Dropper(1).Sprite.get(), 64, 64, 100, 40, 0.25f, 4, 15, 1, 0},
                          Case{"bomber 2", rig.Dropper(2).Sprite.get(), 64, 64, 300, 50, 0.25f, 4, 15, 2, 0},
                          Case{"template", t, 32, 32, 0, 40, 0.4f, 8, 64, 1, 31},
                          Case{"peg", rig.play.m_colPegSprites.Item1(1), 32, 32, 10, 20, 0.1f, 4, 16, 1, 15},
                          Case{"shield", rig.play.m_colShieldSprites.Item1(1), 64, 16, 30, 40, 0.3f, 4, 64, 1, 15},
                          Case{"splitter", rig.play.m_colSplitterSprites.Item1(1), 32, 32, 50, 60, 0.3f, 4, 16, 1, 15}}) {
        EXPECT_EQ(c.s->Width, c.w) << c.what;
        EXPECT_EQ(c.s->Height, c.h) << c.what;
        EXPECT_EQ(c.s->LocationX, c.x) << c.what;
        EXPECT_EQ(c.s->LocationY, c.y) << c.what;
        EXPECT_EQ(c.s->StartY, c.y) << c.what;
        EXPECT_FLOAT_EQ(c.s->AnimSpeed, c.animSpeed) << c.what;
        EXPECT_EQ(c.s->FramesPerRow, c.framesPerRow) << c.what;
        EXPECT_EQ(c.s->FramesTotal, c.framesTotal) << c.what;
        EXPECT_EQ(c.s->Index, c.index) << c.what;
        EXPECT_EQ(c.s->EndFrame, c.end) << c.what;
        EXPECT_EQ(c.s->Color, 0xFFFFFFu) << c.what;
        EXPECT_EQ(c.s->RHW, 1) << c.what;
    }
    EXPECT_EQ(rig.Dropper(1).Sprite->VelocityY, 2);  // a moving bomber climbs at its YSpeed
    EXPECT_EQ(rig.Dropper(1).Sprite->AnimDirection, -1);
    // An unmoving bomber gets a random bob speed, so only its range is checked, with a little
    // slack for float rounding.
    const float bob = rig.Dropper(2).Sprite->VelocityY;  // a still one bobs at 0.1 to 0.3
    EXPECT_TRUE(bob > 0.09f && bob < 0.31f) << bob;
    EXPECT_FALSE(t->Active);
    EXPECT_EQ(t->Mass, 1);
    // The peg's Style arrives as the string "1" and must be read as the number 1.
    EXPECT_EQ(rig.play.m_colPegSprites.Item1(1)->Style, 1);
    EXPECT_EQ(rig.play.m_colShieldSprites.Item1(1)->Hits, 2);
    EXPECT_EQ(rig.play.m_colShieldSprites.Item1(1)->Score, 9);
    // Only the size of the peg's animation direction is fixed; its sign is left free.
    EXPECT_EQ(std::abs(rig.play.m_colPegSprites.Item1(1)->AnimDirection), 1);
}

TEST(LevelSetup, DamagedValuesHaveBoundedOutcomes) {
    struct Case {
        const char* what;
        double band, number;
        int16_t wantStart, wantEnd;
        size_t wantTemplates;
    };
    // A valid colour band n covers frames 16n to 16n+15, so band 2 gives 32..47. Bands 7 and -1
    // give 0..0 but still build their templates. A Number of 1e9 is capped at 1000 templates.
    for (const Case& c : {Case{"band 2", 2, 1, 32, 47, 1}, Case{"band 7", 7, 1, 0, 0, 1},
                          Case{"band -1", -1, 2, 0, 0, 2}, Case{"huge number", 1, 1e9, 16, 31, 1000}}) {
        PlayRig rig;
        auto b = LB::Bomber(*rig.levels.Level(1), "B1");
        LB::Colour(*b, "C1", {{"Number", N(c.number)}, {"Color", N(c.band)}});
        ASSERT_TRUE(rig.Build(1)) << c.what;
        const cSprite& t = *rig.Dropper().Bombs.Item1(1);
        EXPECT_EQ(t.StartFrame, c.wantStart) << c.what;
        EXPECT_EQ(t.EndFrame, c.wantEnd) << c.what;
        EXPECT_EQ(rig.Dropper().Bombs.Count(), c.wantTemplates) << c.what;
    }
}

TEST(LevelSetup, AMissingLevelIsReportedAndNothingIsBuilt) {
    PlayRig rig;
    rig.levels.Level(1);
    // Only level 1 exists, so building level 2 fails. It must flag the level missing, leave no
    // droppers and report exactly one error naming form.InitLevel and the level.
    EXPECT_FALSE(rig.Build(2));
    EXPECT_TRUE(rig.play.LevelMissing());
    EXPECT_TRUE(rig.play.m_colDroppers.empty());
    ASSERT_EQ(rig.host.errors.size(), 1u);
    EXPECT_NE(rig.host.errors[0].find("form.InitLevel"), std::string::npos);
    EXPECT_NE(rig.host.errors[0].find("Level 2 is missing from the level file."), std::string::npos);
    // An empty level file never crashes play either.
    LevelFileBuilder empty;
    rig.play.LevelFile = &empty.file;
    // With no levels at all, Build fails, and the per-frame bomb updates must still run on the
    // empty state; ShrinkLeftoverBombs reports false.
    EXPECT_FALSE(rig.Build(1));
    rig.play.UpdateModerBombs(false);
    EXPECT_FALSE(rig.play.ShrinkLeftoverBombs());
}

TEST(LevelSetup, ADuplicateBomberStopsSetUpWithWhatWasBuilt) {
    PlayRig rig;
    auto level = rig.levels.Level(1);
    LB::Colour(*LB::Bomber(*level, "B1"), "C", {{"Number", N(1)}});
    // The level file refuses a second "B1"; a second bomber whose own UniqueID field repeats it is the same fault.
    auto second = LB::Bomber(*level, "B2");
    // The lower-case "b1" still clashes with "B1", so the UniqueID check ignores case.
    second->Fields().Item("UniqueID")->SetValue(Variant::String("b1"));
    // Set-up stops at the clash but keeps the first dropper, and the level does not count as
    // missing.
    EXPECT_FALSE(rig.Build(1));
    EXPECT_EQ(rig.play.m_colDroppers.size(), 1u);
    EXPECT_FALSE(rig.play.LevelMissing());
}

TEST(LevelSetup, ProgressIsSavedOutsideTheDemoOnly) {
    for (bool demo : {false, true}) {
        PlayRig rig;
        rig.levels.Level(12);
        rig.play.Progress.LevelGroup = 1;
        rig.play.Progress.Level = 12;
        rig.play.Progress.Score = 500;
        // Level 12 falls in group 3, which normal play stores under Player1/LevelGroup. The demo
        // writes no setting, leaves the group at 1 and shows its own caption instead.
        ASSERT_TRUE(rig.play.InitLevel(demo, 2));
        EXPECT_EQ(rig.host.settings.count("Player1/LevelGroup"), demo ? 0u : 1u);
        EXPECT_EQ(rig.play.Progress.LevelGroup, demo ? 1 : 3);
        if (demo) {
            EXPECT_EQ(rig.play.m_strLevelCaption, "Have you checked your reflexes today?");
        } else {
            EXPECT_EQ(rig.play.Progress.StartLevel, 12);
        }
    }
}

TEST(LevelSetup, LevelGroups) {
    struct Case {
        int16_t level, group;
    };
    // Levels run five to a group, so 1..5 are group 1, 6 is group 2 and 46..50 are group 10.
    // Anything outside 1..50, including 0 and negatives, is group 11.
    for (const Case& c : {Case{0, 11}, Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{46, 10}, Case{50, 10}, Case{51, 11},
                          Case{-3, 11}}) {
        EXPECT_EQ(GroupOfLevel(c.level), c.group) << c.level;
    }
    // The reverse gives (group − 1) × 5 + 1, so group 10 starts at 46. Groups 11 and 0 give 0.
    for (const Case& c : {Case{1, 1}, Case{2, 6}, Case{10, 46}, Case{11, 0}, Case{0, 0}})
        EXPECT_EQ(FirstLevelOfGroup(c.level), c.group) << c.level;
}

TEST(LevelSetup, DemoLevelsAreSevenDistinctUnmirroredOnes) {
    PlayRig rig;
    // Every fifth level is mirrored, so it must never be chosen for the demo.
    for (int n = 1; n <= 50; ++n) rig.levels.Level(n, {{"Mirrored", N(n % 5 == 0 ? 1 : 0)}});
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        const std::vector<int16_t> chosen = rig.play.ChooseDemoLevels();
        ASSERT_EQ(chosen.size(), 7u);
        EXPECT_EQ(std::set<int16_t>(chosen.begin(), chosen.end()).size(), 7u);
        for (int16_t n : chosen) {
            // Levels 24 and 37 are left out of the demo even though the file holds them.
            EXPECT_NE(n, 24);
            EXPECT_NE(n, 37);
            EXPECT_NE(n % 5, 0) << n;
        }
    }
    LevelFileBuilder few;
    few.Level(24);
    few.Level(3);
    rig.play.LevelFile = &few.file;
    // With only 24 and 3 in the file, the choice is just {3}: fewer than seven levels are returned
    // rather than repeats or an excluded one.
    EXPECT_EQ(rig.play.ChooseDemoLevels(), (std::vector<int16_t>{3}));
}

}  // namespace
}  // namespace quelbrin::testing
