/*
 * Checks the Modern-mode bomb rules one at a time on a PlayRig. Each test builds a small level in
 * memory, builds play from it, places bombs by hand with rig.Bomb and steps UpdateModerBombs. It
 * then reads positions, velocities, score, paddles, sounds and the ends the fake host records.
 * rig.Bomb takes x, y, sideways speed and falling speed, then whether the bomb is dangerous,
 * whether it reverses, and which dropper owns it. Bombs are 32 pixels wide, which the coordinates
 * below rely on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio_input/sound_effects.h"
#include "tests/gameplay/play_fixture.h"

namespace quelbrin::testing {
namespace {

using LB = LevelFileBuilder;

// A level with one bomber at (100, 40); counted unless a colour has Number -1.
PlayRig& OneBomber(PlayRig& rig, const std::vector<std::pair<double, bool>>& colours, const FieldValues& bomber = {},
                   const FieldValues& level = {}) {
    // The level's own fields, such as BonusLevel, go on level 1; the bomber's fields go on B1.
    auto l = rig.levels.Level(1, level);
    auto b = LB::Bomber(*l, "B1", bomber);
    int k = 0;
    // Colours are named C1, C2 and so on; Number sets how many bombs of that colour count and
    // Active whether they are dangerous.
    for (const auto& [number, dangerous] : colours)
        LB::Colour(*b, "C" + std::to_string(++k), {{"Number", N(number)}, {"Active", Variant::Boolean(dangerous)}});
    // A failed build is reported but the rig is still returned, so the test goes on and fails on
    // its own checks.
    EXPECT_TRUE(rig.Build(1));
    return rig;
}

TEST(ModernBombs, ACountedBomberIsWonWhenEachBombIsResolvedOnce) {
    // Three dangerous and two harmless bombs, resolved each way; the level ends with the last one.
    struct Case {
        const char* how;
        bool dangerous;
        float x;  // over the paddles (288) or beside them
        // Paddles lost so far over the whole plan, not for this bomb alone.
        int paddlesLost;
    };
    const Case plan[5] = {{"caught", true, 300, 0},
                          {"missed", true, 500, 1},
                          {"caught", true, 300, 1},
                          {"let through", false, 500, 1},
                          {"caught harmless", false, 300, 2}};
    PlayRig rig;
    OneBomber(rig, {{3, true}, {2, false}});
    cDropper& d = rig.Dropper();
    d.Sprite->Active = true;
    rig.play.m_aintNextBomb[1] = 99;  // no template drops: the bombs come from the plan
    for (const Case& c : plan) {
        ASSERT_TRUE(rig.host.ends.empty()) << c.how;
        // Starts at y 330 and falls 4 pixels a frame.
        rig.Bomb(c.x, 330, 0, 4, c.dangerous);
        // Forty frames move the bomb up to 160 pixels, far enough for it to be caught at the
        // paddles or leave the field; the loop stops as soon as it is gone.
        for (int frame = 0; frame < 40 && d.ActiveBombs.Count() > 0; ++frame) rig.play.UpdateModerBombs(false);
        EXPECT_EQ(d.ActiveBombs.Count(), 0u) << c.how;
        int lost = 0;
        // Counts paddles 1 to 3 that are no longer active.
        for (int p = 1; p <= 3; ++p) lost += !rig.Paddle(p).Active;
        EXPECT_EQ(lost, c.paddlesLost) << c.how;
    }
    // These counts start at the colours' numbers, 3 and 2, and each resolved bomb takes one off.
    EXPECT_EQ(d.BombsToCatch, 0);
    EXPECT_EQ(d.BombsToAvoid, 0);
    // Exactly one end: the level completes with the fifth bomb, not before and not twice.
    ASSERT_EQ(rig.host.ends.size(), 1u);
    EXPECT_EQ(rig.host.ends[0], PlayEnd::LevelComplete);
    EXPECT_EQ(rig.play.Progress.Score, 30);  // two catches and one let through, 10 each
    // The figures the level-complete box shows: a harmless bomb caught is a miss like a dangerous one let past.
    EXPECT_EQ(rig.play.m_levelFigures.caught, 2);
    EXPECT_EQ(rig.play.m_levelFigures.letThrough, 1);
    // The missed dangerous bomb and the caught harmless one.
    EXPECT_EQ(rig.play.m_levelFigures.missed, 2);
}

TEST(ModernBombs, BonusLevelMissesCostNothingAndTheBonusIsPlayedOnce) {
    PlayRig rig;
    OneBomber(rig, {{1, true}}, {}, {{"BonusLevel", N(1)}});
    rig.play.m_blnBonusDue = true;
    rig.play.Progress.Level = 16;
    rig.play.m_aintNextBomb[1] = 99;
    // Beside the paddles at y 413, so one frame of 4 pixels takes it past them.
    rig.Bomb(500, 413, 0, 4, true);
    rig.play.UpdateModerBombs(false);
    EXPECT_EQ(rig.play.m_lngBombsMissed, 1);
    EXPECT_EQ(rig.play.m_lngPointsMissed, 10);
    EXPECT_EQ(rig.play.m_intBombsHandled, 1);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(rig.Paddle(p).Active);
    ASSERT_EQ(rig.host.ends.size(), 1u);
    EXPECT_EQ(rig.host.ends[0], PlayEnd::BonusSummary);
    // The bonus summary puts the level number back by one, here from 16 to 15, and clears the due
    // flag so the bonus is not played again.
    EXPECT_EQ(rig.play.Progress.Level, 15);
    EXPECT_FALSE(rig.play.m_blnBonusDue);
}

TEST(ModernBombs, ReversingBombsBounceTowardTheSideOfThePaddleTheyHit) {
    struct Case {
        float offset;  // bomb centre left of the paddle centre
        float startVx;
        float wantVx;
    };
    // Offset 24 gives -3 whatever the sign of the start speed, -24 gives 3, no offset gives 0 and
    // offset 40 gives -2.5.
    for (const Case& c : {Case{0, 2, 0}, Case{24, 2, -3}, Case{24, -2, -3}, Case{-24, 2, 3}, Case{40, 1, -2.5f}}) {
        PlayRig rig;
        OneBomber(rig, {{-1, true}});
        cDropper& d = rig.Dropper();
        cSprite& b = rig.Bomb(0, 0, 0, 4, true, true);
        d.IsDropping = false;
        b.StartVelocityX = c.startVx;
        // Paddle 1 at x 288 (centre 320): after the move of 4 pixels the bomb overlaps it.
        b.LocationX = 320 - c.offset - 16;
        // Gives 318: the bomb's bottom is at 350, 2 pixels above y 352, so one 4-pixel move makes
        // it overlap by 2.
        b.LocationY = 352 - 32 - 2;
        rig.play.UpdateModerBombs(false);
        EXPECT_FLOAT_EQ(b.VelocityX, c.wantVx) << c.offset;
        // The fall of 4 turns into a climb of 4.
        EXPECT_FLOAT_EQ(b.VelocityY, -4) << c.offset;
        EXPECT_EQ(rig.play.m_intBounceCount, 1);
        EXPECT_EQ(rig.host.Count(kEffectSplash), 1);
        // One splash sound and ten splash particles for the bounce.
        EXPECT_EQ(rig.play.Effects.m_colSplash.Count(), 10u);
    }
}

TEST(ModernBombs, TargetBomberTakesHitsPlusOneCountedHits) {
    PlayRig rig;
    // Hits is 2, so the bomber goes down on the third hit; each hit is worth its Score of 100.
    OneBomber(rig, {{-1, true}}, {{"Hits", Variant::String("2")}, {"Score", Variant::String("100")}});
    cDropper& d = rig.Dropper();
    const cSprite& bomber = *d.Sprite;
    d.IsDropping = false;
    for (int hit = 1; hit <= 3; ++hit) {
        ASSERT_TRUE(bomber.Active) << hit;
        // A bomb inside the bomber, moving up 4 a frame.
        cSprite& b = rig.Bomb(bomber.LocationX + 16, bomber.LocationY + 30, 0, -4);
        rig.play.UpdateModerBombs(false);
        // The bomb records which bomber it touched.
        EXPECT_EQ(b.Bomber, bomber.Index) << hit;
        EXPECT_EQ(rig.play.Progress.Score, 100 * hit) << hit;
        // Cleared so that each hit comes from a fresh bomb.
        d.ActiveBombs.Clear();
    }
    EXPECT_FALSE(bomber.Active);
    EXPECT_EQ(d.HitCount, 2);
    EXPECT_EQ(rig.host.Count(kEffectBigExplode), 3);
    // With the bomber gone, the next update ends the level once.
    rig.play.UpdateModerBombs(false);
    ASSERT_EQ(rig.host.ends.size(), 1u);
}

TEST(ModernBombs, BomberHitsNeedAFreshContactAndNoBombLeaving) {
    struct Case {
        const char* what;
        int orientation;
        bool dropping;
        int16_t alreadyTouching;
        bool counts;
    };
    for (const Case& c : {Case{"fresh hit", 1, false, 0, true}, Case{"bomb still leaving", 1, true, 0, false},
                          Case{"same contact", 1, false, 1, false}, Case{"upside down", 2, false, 0, false}}) {
        PlayRig rig;
        OneBomber(rig, {{-1, true}}, {{"Score", Variant::String("50")}}, {{"Orientation", N(c.orientation)}});
        cDropper& d = rig.Dropper();
        d.IsDropping = c.dropping;
        const cSprite& bomber = *d.Sprite;
        // Moves toward the bomber: up in orientation 1, down when upside down in orientation 2.
        cSprite& b = rig.Bomb(bomber.LocationX + 16, bomber.LocationY + 20, 0, c.orientation == 2 ? 1 : -1);
        // Bomber 1 stands for a bomb already in contact with this bomber, so touching it again
        // does not count.
        b.Bomber = c.alreadyTouching;
        // No drop is due, so the dropper releases no bomb this frame.
        rig.play.m_ablnDropDue[1] = false;
        rig.play.UpdateModerBombs(false);
        // Only a fresh contact, right side up, with no bomb leaving, scores the bomber's 50.
        EXPECT_EQ(rig.play.Progress.Score, c.counts ? 50 : 0) << c.what;
    }
}

TEST(ModernBombs, SplittersMakeOneCopyThatNeverSplitsAgain) {
    struct Case {
        int level;
        float copyVy;
    };
    // The copy's falling speed depends on the level: 2 on level 3 and 3 on level 20.
    for (const Case& c : {Case{3, 2}, Case{20, 3}}) {
        PlayRig rig;
        auto level = rig.levels.Level(c.level);
        LB::Colour(*LB::Bomber(*level, "B1"), "C", {{"Number", N(1)}});
        auto s = level->Splitters().Add("X1");
        SetFields(*s, {{"LocationX", N(300)}, {"LocationY", N(200)}});
        ASSERT_TRUE(rig.Build(c.level));
        cDropper& d = rig.Dropper();
        rig.play.m_aintNextBomb[1] = 99;
        // Falls at 3, moving 1 sideways, from x 310, just right of the splitter at 300.
        cSprite& b = rig.Bomb(310, 170, 1, 3);
        rig.play.UpdateModerBombs(false);
        ASSERT_EQ(d.ActiveBombs.Count(), 2u) << c.level;
        const cSprite& copy = *d.ActiveBombs.Item1(2);
        EXPECT_FLOAT_EQ(b.VelocityX, 3);  // right of the splitter's centre: it goes right, the copy left
        EXPECT_FLOAT_EQ(copy.VelocityX, -3);
        EXPECT_FLOAT_EQ(copy.VelocityY, c.copyVy);
        EXPECT_TRUE(b.Split && copy.Split);
        // The copy adds one to the single bomb to catch.
        EXPECT_EQ(d.BombsToCatch, 2);
        // Five more frames over the splitter make no third bomb, since both bombs carry Split.
        for (int frame = 0; frame < 5; ++frame) rig.play.UpdateModerBombs(false);
        EXPECT_EQ(d.ActiveBombs.Count(), 2u);
    }
}

TEST(ModernBombs, ShieldsActOnlyOnBouncedBombsAndBreakAfterTheirHits) {
    struct Case {
        double hits;
        int16_t bounces;
        int contacts;
        bool wantStanding;
        int32_t wantScore;
    };
    // A shield breaks on contact Hits plus one and scores 7 on each contact. Hits 0 breaks at once
    // for 7; Hits 2 stands after two contacts for 14 and breaks on the third for 21. With no
    // bounce yet, the shield is not touched and scores nothing.
    for (const Case& c : {Case{0, 1, 1, false, 7}, Case{0, 0, 1, true, 0}, Case{2, 1, 2, true, 14},
                          Case{2, 1, 3, false, 21}}) {
        PlayRig rig;
        auto level = rig.levels.Level(1);
        LB::Colour(*LB::Bomber(*level, "B1"), "C", {{"Number", N(1)}});
        auto s = level->Shields().Add("S1");
        SetFields(*s, {{"LocationX", N(300)}, {"LocationY", N(200)}, {"Hits", N(c.hits)}, {"Score", N(7)}});
        ASSERT_TRUE(rig.Build(1));
        rig.play.m_aintNextBomb[1] = 99;
        for (int k = 0; k < c.contacts; ++k) {
            // Set before each contact, so the bomb counts as bounced or not.
            rig.play.m_intBounceCount = c.bounces;
            // Each contact uses a fresh bomb.
            rig.Dropper().ActiveBombs.Clear();
            rig.Bomb(310, 185, 0, 2);
            rig.play.UpdateModerBombs(false);
        }
        EXPECT_EQ(rig.play.m_colShieldSprites.Count(), c.wantStanding ? 1u : 0u) << c.hits << " " << c.contacts;
        EXPECT_EQ(rig.play.Progress.Score, c.wantScore) << c.hits << " " << c.contacts;
    }
}

TEST(ModernBombs, PegsDeflectSidewaysAndStyleOneSendsBack) {
    struct Case {
        double style;
        float x;  // bomb left edge; the peg's centre is at 316
        bool wantLeft, wantUp;
    };
    // The peg's centre is at 316. At x 310 the bomb's centre is at 326, right of the peg, so it
    // goes right; x 290 (centre 306) goes left; style 1 sends the bomb back up; x 300 is dead
    // centre.
    for (const Case& c : {Case{0, 310, false, false}, Case{0, 290, true, false}, Case{1, 320, false, true},
                          Case{0, 300, false, false}}) {
        // Deflection draws on the random generator, so ten seeds are tried.
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            SeedRandom(seed);
            PlayRig rig;
            auto level = rig.levels.Level(1);
            LB::Colour(*LB::Bomber(*level, "B1"), "C", {{"Number", N(1)}});
            auto p = level->Pegs().Add("P1");
            SetFields(*p, {{"LocationX", N(300)}, {"LocationY", N(200)}, {"Style", Variant::String(c.style ? "1" : "0")}});
            ASSERT_TRUE(rig.Build(1));
            rig.play.m_aintNextBomb[1] = 99;
            cSprite& b = rig.Bomb(c.x, 170, 0, 3);
            rig.play.UpdateModerBombs(false);
            const float centreOffset = 316 - (c.x + 16);
            // At dead centre either side may be chosen, so only a nonzero speed is checked.
            if (centreOffset != 0) {
                EXPECT_EQ(b.VelocityX < 0, c.wantLeft) << c.x;
            }
            EXPECT_NE(b.VelocityX, 0) << c.x;
            // The sideways speed is at most twice the offset over 32, times 5, with an offset of 0
            // counted as 5: for x 310 that is 2 × 10 / 32 × 5 = 3.125.
            EXPECT_LE(std::fabs(b.VelocityX), 2 * (centreOffset == 0 ? 5 : std::fabs(centreOffset)) / 32 * 5 + 0.001f);
            EXPECT_EQ(b.VelocityY < 0, c.wantUp);
            // The bomb remembers peg 1 as the one it touched.
            EXPECT_EQ(b.Peg, 1);
        }
    }
}

// A reversing bomb falls through the pegs until the level's first bounce off a paddle; from then on
// pegs deflect it as any other bomb.
TEST(ModernBombs, ReversingBombsPassPegsUntilTheFirstPaddleBounce) {
    struct Case {
        bool reverse;
        int16_t bounces;
        bool deflected;
    };
    for (const Case& c : {Case{false, 0, true}, Case{true, 0, false}, Case{true, 1, true}, Case{false, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.reverse) + " after " + std::to_string(c.bounces) + " bounces");
        PlayRig rig;
        auto level = rig.levels.Level(1);
        LB::Colour(*LB::Bomber(*level, "B1"), "C", {{"Number", N(1)}});
        SetFields(*level->Pegs().Add("P1"), {{"LocationX", N(300)}, {"LocationY", N(200)}});
        ASSERT_TRUE(rig.Build(1));
        rig.play.m_aintNextBomb[1] = 99;
        // The number of bounces off paddles so far in this level.
        rig.play.m_intBounceCount = c.bounces;
        cSprite& b = rig.Bomb(290, 170, 0, 3, true, c.reverse);
        rig.play.UpdateModerBombs(false);
        // Deflected means a sideways speed, the peg recorded and one peg sound.
        EXPECT_EQ(b.VelocityX != 0, c.deflected);
        EXPECT_EQ(b.Peg, c.deflected ? 1 : 0);
        EXPECT_EQ(rig.host.Count(kEffectPeg), c.deflected ? 1 : 0);
    }
}

// A harmless bomb let through past the paddles ends that dropper's turn: its other bombs move on the
// next frame; other droppers' bombs move as usual.
TEST(ModernBombs, AfterAHarmlessBombIsLetThroughTheDroppersOtherBombsWait) {
    PlayRig rig;
    auto level = rig.levels.Level(1);
    for (const char* id : {"B1", "B2"}) LB::Colour(*LB::Bomber(*level, id), "C", {{"Number", N(2)}});
    ASSERT_TRUE(rig.Build(1));
    rig.play.m_aintNextBomb[1] = rig.play.m_aintNextBomb[2] = 99;
    // Harmless, owned by dropper 1, at y 414: past the paddles this frame.
    rig.Bomb(500, 414, 0, 4, false, false, 1);  // let through this frame
    cSprite& waiting = rig.Bomb(500, 100, 0, 4, true, false, 1);
    cSprite& other = rig.Bomb(500, 100, 0, 4, true, false, 2);
    rig.play.UpdateModerBombs(false);
    // The let-through bomb is gone.
    EXPECT_EQ(rig.Dropper(1).ActiveBombs.Count(), 1u);
    // Dropper 1's other bomb stayed put this frame, while dropper 2's bomb fell 4.
    EXPECT_EQ(waiting.LocationY, 100);
    EXPECT_EQ(other.LocationY, 104);
    // 10 points for letting the harmless bomb through.
    EXPECT_EQ(rig.play.Progress.Score, 10);
    rig.play.UpdateModerBombs(false);
    EXPECT_EQ(waiting.LocationY, 104);
    EXPECT_EQ(other.LocationY, 108);
}

TEST(ModernBombs, LeftoverBombsShrinkAwayInTheirWidthInFrames) {
    PlayRig rig;
    OneBomber(rig, {{1, true}});
    rig.Bomb(100, 100, 0, 3);
    int frames = 0;
    while (rig.play.ShrinkLeftoverBombs()) ++frames;
    // 32 frames for a bomb 32 wide.
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(rig.Dropper().ActiveBombs.Count(), 0u);
}

TEST(ModernBombs, WinningLevelFiftyShowsTheCongratulationsOnce) {
    PlayRig rig;
    auto level = rig.levels.Level(50);
    LB::Colour(*LB::Bomber(*level, "B1"), "C", {{"Number", N(1)}});
    ASSERT_TRUE(rig.Build(50));
    // Nothing is left to catch, so the first update wins level 50.
    rig.Dropper().BombsToCatch = 0;
    rig.play.UpdateModerBombs(false);
    // A second update must not show the congratulations again.
    rig.play.UpdateModerBombs(false);
    EXPECT_EQ(rig.host.congratulations, 1);
    EXPECT_TRUE(rig.host.ends.empty());
    // All three paddles are taken off, and at least five explosions are left playing.
    for (int p = 1; p <= 3; ++p) EXPECT_FALSE(rig.Paddle(p).Active);
    EXPECT_GE(rig.play.Effects.m_colExplosions.Count(), 5u);
}

TEST(ModernBombs, InTheDemoTheLevelNeverEndsAndNoPaddleLossEndsTheGame) {
    PlayRig rig;
    // Three dangerous bombs, each missed beside the paddles.
    OneBomber(rig, {{3, true}});
    rig.play.m_aintNextBomb[1] = 99;
    for (int k = 0; k < 3; ++k) {
        rig.Bomb(500, 400, 0, 4);
        // true marks the demo.
        rig.play.UpdateModerBombs(true);
    }
    EXPECT_TRUE(rig.host.ends.empty());
    EXPECT_EQ(rig.host.congratulations, 0);
}

}  // namespace
}  // namespace quelbrin::testing
