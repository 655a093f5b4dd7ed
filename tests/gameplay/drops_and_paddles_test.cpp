/*
 * Drives a built play rig through bomber drop timing, bomb release, bomber movement, paddle
 * pointer control, paddle loss, the autopilot and the effect bursts. Most tests build level 1
 * through the Bombers helper, then call one play method directly with hand-set flags and read back
 * sprite positions, counts or velocities. Each table row runs in a fresh rig, so no state carries
 * from one row to the next.
 */
#include <gtest/gtest.h>

#include "audio_input/sound_effects.h"
#include "tests/gameplay/play_fixture.h"

namespace quelbrin::testing {
namespace {

using LB = LevelFileBuilder;

// Adds count bombers named B1, B2 and so on to level 1, each with one colour C whose Number is the
// given value, and passes the extra fields to the bombers and the level. It expects Build(1) to
// succeed and returns the rig so a test can keep using it.
PlayRig& Bombers(PlayRig& rig, int count, double number, const FieldValues& bomber = {}, const FieldValues& level = {}) {
    auto l = rig.levels.Level(1, level);
    for (int i = 1; i <= count; ++i)
        LB::Colour(*LB::Bomber(*l, "B" + std::to_string(i), bomber), "C", {{"Number", N(number)}});
    EXPECT_TRUE(rig.Build(1));
    return rig;
}

TEST(DropSchedule, FirstDropsFollowTheBomberOffsetThenTheInterval) {
    struct Case {
        double offset, interval;
        std::vector<int32_t> firstTimes;  // bombers' first due times after a start at 1000 ms
        int32_t secondOfFirst;
    };
    // Each row gives the level's BomberOffset and the bombers' DropInterval. After a start at 1000
    // the first bomber is due at once, and the second waits until its own first time; an offset of
    // 0 still puts that 250 ms later.
    for (const Case& c : {Case{0, 0, {1000, 1250}, 3000}, Case{100, 100, {1000, 1100}, 1400},
                          Case{250, 130, {1000, 1250}, 920}}) {
        PlayRig rig;
        Bombers(rig, 2, 2, {{"DropInterval", N(c.interval)}}, {{"BomberOffset", N(c.offset)}});
        rig.play.RunDropSchedule(1000);
        EXPECT_TRUE(rig.play.m_ablnDropDue[1]);
        EXPECT_FALSE(rig.play.m_ablnDropDue[2]);
        EXPECT_EQ(rig.play.m_alngNextDropMs[1], c.secondOfFirst);
        EXPECT_EQ(rig.play.m_alngNextDropMs[2], c.firstTimes[1]);
        // NextDropTimeMs should give the earlier of the two pending times when it lies after 1000.
        // In the third row the first bomber's 920 is already past, so the second bomber's 1250 is
        // expected.
        EXPECT_EQ(rig.play.NextDropTimeMs(1000), std::min<double>(c.secondOfFirst, c.firstTimes[1]) > 1000
                                                      ? std::min<double>(c.secondOfFirst, c.firstTimes[1])
                                                      : c.firstTimes[1]);
        // A drop is due exactly at its time and not one millisecond before.
        rig.play.RunDropSchedule(c.firstTimes[1] - 1);
        EXPECT_FALSE(rig.play.m_ablnDropDue[2]);
        rig.play.RunDropSchedule(c.firstTimes[1]);
        EXPECT_TRUE(rig.play.m_ablnDropDue[2]);
    }
}

TEST(DropSchedule, DueDropsAreReleasedOrLost) {
    struct Case {
        const char* what;
        double number, maxActive;
        int inPlay;  // bombs of the bomber already in play
        bool due;
        size_t wantInPlay;
    };
    // A bomber with Number -1 releases without being marked due, but only while it has no bomb in
    // play. MaxActive stops a due drop once that many bombs of the bomber are already falling.
    for (const Case& c : {Case{"due", 5, 0, 0, true, 1}, Case{"not due", 5, 0, 0, false, 0},
                          Case{"MaxActive 1 full", 5, 1, 1, true, 1}, Case{"MaxActive 2", 5, 2, 1, true, 2},
                          Case{"target, none in play", -1, 0, 0, false, 1},
                          Case{"target, one in play", -1, 0, 1, false, 1}}) {
        PlayRig rig;
        // MaxActive is given as the string form of a whole number.
        Bombers(rig, 1, c.number, {{"MaxActive", Variant::String(std::to_string(static_cast<int>(c.maxActive)))}});
        for (int k = 0; k < c.inPlay; ++k) rig.Bomb(100, 200, 0, 0);
        rig.play.m_ablnDropDue[1] = c.due;
        rig.play.ReleaseDueDrops();
        EXPECT_EQ(rig.Dropper().ActiveBombs.Count(), c.wantInPlay) << c.what;
        EXPECT_FALSE(rig.play.m_ablnDropDue[1]) << c.what;  // a drop that could not be released is lost
    }
}

TEST(DropSchedule, ACountedBomberDropsItsTemplatesOnceFromItsCorner) {
    PlayRig rig;
    Bombers(rig, 1, 5);
    cDropper& d = rig.Dropper();
    // Eight due drops against a bomber with Number 5: only five bombs come out, and the other
    // three drops are lost.
    for (int k = 0; k < 8; ++k) {
        rig.play.m_ablnDropDue[1] = true;
        rig.play.ReleaseDueDrops();
    }
    EXPECT_EQ(d.ActiveBombs.Count(), 5u);
    EXPECT_EQ(d.m_lngActiveIndex, 9);  // the lost drops used numbers too
    const cSprite& first = *d.ActiveBombs.Item1(1);
    EXPECT_EQ(first.LocationX, d.Sprite->LocationX);
    EXPECT_EQ(first.LocationY, d.Sprite->LocationY);
    EXPECT_EQ(first.Index, 1);

    // The Number -1 bomber needs no due flag. Its bomb starts 32 to the right of the bomber, sets
    // IsDropping and carries one hit.
    PlayRig target;
    Bombers(target, 1, -1);
    target.play.ReleaseDueDrops();
    const cSprite& t = *target.Dropper().ActiveBombs.Item1(1);
    EXPECT_EQ(t.LocationX, target.Dropper().Sprite->LocationX + 32);
    EXPECT_TRUE(target.Dropper().IsDropping);
    EXPECT_EQ(t.Hits, 1);
}

TEST(Bombers, MovementKeepsWithinLimits) {
    struct Case {
        const char* what;
        bool moving;
        double xMin, xMax, dropSpeed;
    };
    // Rows cover a roaming bomber, one that is still, one pinned by equal limits and one with no
    // drop speed.
    for (const Case& c : {Case{"moving", true, 50, 400, 1}, Case{"still", false, 50, 400, 1},
                          Case{"pinned", true, 200, 200, 1}, Case{"no speed", true, 50, 400, 0}}) {
        PlayRig rig;
        Bombers(rig, 1, 1,
                {{"Moving", Variant::Boolean(c.moving)}, {"XMin", N(c.xMin)}, {"XMax", N(c.xMax)},
                 {"DropSpeed", N(c.dropSpeed)}, {"YMin", N(30)}, {"YMax", N(60)}, {"YSpeed", Variant::String("1")}});
        const cSprite& s = *rig.Dropper().Sprite;
        for (int frame = 0; frame < 600; ++frame) {
            rig.play.MoveBombers(true);
            if (c.xMin == c.xMax) {
                // Limits equal: the bomber sits exactly on XMax. Otherwise its left edge keeps
                // between XMin and XMax less 64.
                ASSERT_EQ(s.LocationX, c.xMax) << c.what;
            } else {
                ASSERT_GE(s.LocationX, c.xMin) << c.what;
                ASSERT_LE(s.LocationX, c.xMax - 64) << c.what;
            }
            if (!c.moving || c.dropSpeed == 0) {
                ASSERT_EQ(s.VelocityX, 0) << c.what;
            }
            // A moving bomber keeps within a pixel of YMin 30 and YMax 60; a still one keeps to a
            // narrower band, 34.5 to 45.5.
            ASSERT_GE(s.LocationY, c.moving ? 29 : 34.5f) << c.what;
            ASSERT_LE(s.LocationY, c.moving ? 61 : 45.5f) << c.what;
        }
    }
}

TEST(Paddles, ThePointerMovesTheStackWithinThePlayfield) {
    struct Case {
        int32_t x;
        bool mirrored, demo, halted;
        float want;
    };
    // The pointer sets the stack's left edge, clamped to 15..555. Mirrored, the field is
    // reflected, so 15 gives 555 and 555 gives 15. In demo or halted play the pointer is ignored
    // and the stack stays at 288.
    for (const Case& c : {Case{0, false, false, false, 15}, Case{600, false, false, false, 555},
                          Case{300, false, false, false, 300}, Case{15, true, false, false, 555},
                          Case{555, true, false, false, 15}, Case{300, false, true, false, 288},
                          Case{300, false, false, true, 288}}) {
        PlayRig rig;
        rig.play.Paddles.m_blnMirrored = c.mirrored;
        rig.play.Paddles.MovePaddles(c.x, kModeModern, c.demo, c.halted);
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(rig.Paddle(p).LocationX, c.want) << c.x;
    }
}

TEST(Paddles, ActivationAndLossFollowTheMode) {
    struct Case {
        int16_t mode, count;
        std::vector<int> active;     // after set-up
        std::vector<int> lossOrder;  // paddles lost one after another; the last ends the game
    };
    // Modern mode fills paddles from 3 downward and loses them from the lowest number up. Classic
    // fills from 1 upward and loses from the highest down.
    for (const Case& c : {Case{kModeModern, 3, {1, 2, 3}, {1, 2, 3}}, Case{kModeModern, 2, {2, 3}, {2, 3}},
                          Case{kModeModern, 1, {3}, {3}}, Case{kModeClassic, 3, {1, 2, 3}, {3, 2, 1}},
                          Case{kModeClassic, 2, {1, 2}, {2, 1}}}) {
        PlayRig rig;
        rig.play.Paddles.m_intPaddles = c.count;
        rig.play.Paddles.SetPaddleOrientation(c.mode, rig.host);
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(rig.Paddle(p).Active, std::find(c.active.begin(), c.active.end(), p) != c.active.end());
        for (size_t k = 0; k < c.lossOrder.size(); ++k) {
            bool last = false;
            EXPECT_EQ(rig.play.Paddles.LosePaddle(c.mode, &last), c.lossOrder[k]);
            // The last-paddle flag is set only on the final loss, and only when that paddle is 3
            // in modern mode or 1 in classic.
            EXPECT_EQ(last, k + 1 == c.lossOrder.size() && c.lossOrder.back() == (c.mode == kModeModern ? 3 : 1));
        }
    }
}

TEST(Paddles, TheAutopilotHeadsForTheBomb) {
    for (bool dangerous : {true, false}) {
        PlayRig rig;
        Bombers(rig, 1, 1);
        // The bomb's left edge is at 100, so the expected centre of 116 is its middle; the
        // paddle's centre is its left edge plus 32.
        cSprite& b = rig.Bomb(100, 100, 0, 4, dangerous);
        // The bomb falls toward paddle 1 (top 352); the stack moves each frame.
        while (b.LocationY + 32 < 352) {
            rig.play.MoveDemoPaddles(true, true);
            b.LocationY += 4;
        }
        const float centre = rig.Paddle(1).LocationX + 32;
        if (dangerous) EXPECT_NEAR(centre, 116, 8);
        else EXPECT_GE(std::fabs(centre - 116), 48);  // the harmless bomb passes beside the stack
        // With the second argument false, the stack is left with no horizontal velocity.
        rig.play.MoveDemoPaddles(true, false);
        EXPECT_EQ(rig.Paddle(1).VelocityX, 0);
    }
}

TEST(Effects, BurstsKeepToTheirCaps) {
    PlayRig rig;
    cEffectBursts& e = rig.play.Effects;
    cSprite bomb;
    bomb.StartFrame = 16;
    bomb.EndFrame = 31;
    struct Case {
        size_t before, after;
    };
    // A splash adds ten droplets only while fewer than 30 exist: 29 grows to 39, 30 stays 30, and
    // 0 becomes 10.
    for (const Case& c : {Case{29, 39}, Case{30, 30}, Case{0, 10}}) {
        e.m_colSplash.Clear();
        for (size_t k = 0; k < c.before; ++k) e.m_colSplash.Add(std::make_shared<cSprite>(), "x" + std::to_string(k));
        e.SpawnSplash(bomb, rig.Paddle(1), 1, 1);
        EXPECT_EQ(e.m_colSplash.Count(), c.after) << c.before;
    }
    // Thirty explosion calls stop at 100 pieces, and thirty spark calls leave 11 sparks.
    for (int k = 0; k < 30; ++k) e.SpawnExplosion(100, 100, 2, rig.host);
    EXPECT_EQ(e.m_colExplosions.Count(), 100u);
    for (int k = 0; k < 30; ++k) e.SpawnSparks(100, 100, 1, rig.host);
    EXPECT_EQ(e.m_colSparks.Count(), 11u);
    // A single splash must last more than ten updates and end within 200, clearing
    // m_blnSplashActive.
    e.m_colSplash.Clear();
    e.SpawnSplash(bomb, rig.Paddle(1), 1, 1);
    int frames = 0;
    while (e.m_blnSplashActive && frames < 200) {
        e.UpdateSplash(1, 1);
        ++frames;
    }
    EXPECT_FALSE(e.m_blnSplashActive);
    EXPECT_GT(frames, 10);
}


// Droplets are made with AnimDirection 0, and any direction but 1 runs the frames backward: down from
// where they start to StartFrame + 1, then round again from EndFrame.
TEST(Effects, SplashDropletsRunTheirFramesBackward) {
    PlayRig rig;
    cEffectBursts& e = rig.play.Effects;
    cSprite bomb;
    bomb.StartFrame = 16;
    bomb.EndFrame = 19;
    bomb.AnimSpeed = 0.5f;  // a step every third update
    e.SpawnSplash(bomb, rig.Paddle(1), 1, 1);
    ASSERT_EQ(e.m_colSplash.Count(), 10u);
    // Every droplet starts on frame 17, so all of them share one expected sequence.
    for (cSprite& s : e.m_colSplash) {
        EXPECT_EQ(s.AnimDirection, 0);
        s.FrameCurrent = 17;
    }
    // From 17, which is already StartFrame + 1, the first step wraps to 19. After that each frame
    // holds for three updates: 19, 18, 17, then 19 again.
    const float expected[] = {17, 17, 19, 19, 19, 18, 18, 18, 17, 17, 17, 19};
    for (float frame : expected) {
        e.UpdateSplash(1, 1);
        ASSERT_EQ(e.m_colSplash.Count(), 10u);
        for (const cSprite& s : e.m_colSplash) EXPECT_EQ(s.FrameCurrent, frame);
    }
}

}  // namespace
}  // namespace quelbrin::testing
