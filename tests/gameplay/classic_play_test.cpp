#include "gameplay/classic_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "audio_input/sound_effects.h"
#include "core/game_globals.h"
#include "gameplay/headless_play_host.h"
#include "core/random.h"
#include "core/conventions.h"

namespace quelbrin {
namespace {

struct ClassicPlayFixture : ::testing::Test {
    HeadlessPlayHost host;
    cPlay modern{host};
    ClassicState state;
    ClassicPlay play{modern, host, state};
    cSprite bomber;

    void SetUp() override {
        SeedRandom(11);
        for (size_t p = 1; p <= 3; ++p) {
            auto s = std::make_unique<cSprite>();
            s->FramesPerRow = 4;
            s->AnimDimensions = 0.25f;
            s->Width = 64;
            s->Height = 16;
            s->ScaleSize = 1;
            s->LocationX = 288;
            modern.Paddles.Sprites[p] = std::move(s);
        }
        modern.Paddles.m_intPaddles = 3;
        modern.SetPaddleOrientation(kModeClassic);
        SetUpClassicBomber(bomber, host);
        play.AttachBomber(&bomber);
        modern.Progress.Score = 0;
    }

    // Starts a level as clicking GetReady does: the level number goes up by one and the bombs are built.
    void Start(int level) {
        modern.Progress.Level = static_cast<int16_t>(level - 1);
        host.roundActive = true;
        modern.Progress.Level = static_cast<int16_t>(modern.Progress.Level + 1);
        play.InitLevel();
    }
    // Releases the next bomb with its left edge at x (the bomber stands still meanwhile).
    cSprite& Release(float x) {
        bomber.LocationX = x - bomber.Width / 2;
        state.m_blnClassicDropDue = true;
        const int16_t n = state.m_intClassicNextBomb;
        play.UpdateBombs();
        return *state.m_colClassicBombs.Get(SpriteKey(n));
    }
    cSprite& Paddle(int p) { return *modern.Paddles.Paddle(p); }
    bool Active(int p) { return Paddle(p).Active; }
    void SetActive(const std::array<bool, 4>& active) {
        for (int p = 1; p <= 3; ++p) Paddle(p).Active = active[static_cast<size_t>(p)];
        modern.Paddles.m_intPaddles = static_cast<int16_t>(std::count(active.begin(), active.end(), true));
    }
    int ActiveCount() { return Active(1) + Active(2) + Active(3); }
};

TEST_F(ClassicPlayFixture, LevelSetUpCountsTheBombsAndHalvesOnce) {
    struct Case { int level; bool halve; size_t bombs; };
    const Case cases[] = {{1, false, 10}, {5, false, 50}, {6, false, 75}, {10, false, 175}, {6, true, 38}, {0, false, 10}};
    for (const Case& c : cases) {
        state.m_blnHalveBombs = c.halve;
        Start(c.level);
        EXPECT_EQ(state.m_colClassicBombs.Count(), c.bombs) << "level " << c.level;
        EXPECT_FALSE(state.m_blnHalveBombs);
        EXPECT_EQ(state.m_intClassicNextBomb, 1);
        EXPECT_GE(modern.Progress.Level, 1);
        const cSprite& first = *state.m_colClassicBombs.Item1(1);
        EXPECT_EQ(first.VelocityY, 6);
        EXPECT_TRUE(first.Dangerous);
        EXPECT_GE(first.FrameCurrent, first.StartFrame);
        EXPECT_LE(first.FrameCurrent, first.EndFrame);
    }
}

TEST_F(ClassicPlayFixture, DropTimerFiresByTheLevelsGap) {
    struct Case { int level; int firingsIn2000Ms; };
    // 1 ms passes: level 1 fires at 0, 450, 900, 1350, 1800; level 5 every 250 ms; level 10 on every pass.
    const Case cases[] = {{1, 5}, {5, 9}, {10, 2001}};
    for (const Case& c : cases) {
        modern.Progress.Level = static_cast<int16_t>(c.level);
        state.m_dblClassicDropMs = 0;
        int fired = 0;
        for (int ms = 0; ms <= 2000; ++ms) {
            state.m_blnClassicDropDue = false;
            play.DropTimer(ms);
            fired += state.m_blnClassicDropDue;
        }
        EXPECT_EQ(fired, c.firingsIn2000Ms) << "level " << c.level;
    }
}

TEST_F(ClassicPlayFixture, ABombTouchingTwoPaddlesGoesToTheLowerNumbered) {
    // Paddles stand at y 352, 373 and 394, 16 high. Each row: the paddles in play, where the bomb's top
    // is after its move, and the paddle that takes it (0: none).
    struct Case { std::array<bool, 4> active; float top; int catcher; };
    const Case cases[] = {
        {{false, true, true, true}, 345, 1},   // 345..377 touches paddles 1 and 2
        {{false, true, true, true}, 365, 1},   // 365..397 touches all three
        {{false, true, true, false}, 380, 2},  // touches 2 and 3, but 3 is gone
        {{false, true, true, true}, 380, 2},
        {{false, true, false, false}, 375, 0}, // only paddle 1 left, and the bomb is below it
    };
    for (const Case& c : cases) {
        Start(3);
        SetActive(c.active);
        cSprite& b = Release(300);
        b.LocationY = c.top - 6;  // the next update moves it 6 down
        play.UpdateBombs();
        EXPECT_EQ(state.m_intClassicCaught, c.catcher ? 1 : 0) << "bomb at " << c.top;
        EXPECT_EQ(modern.m_intCatchPaddle, c.catcher) << "bomb at " << c.top;
        modern.m_intCatchPaddle = 0;
    }
}

TEST_F(ClassicPlayFixture, CatchesScoreByLevelAndRegainAPaddlePast99999) {
    // Each row: the level, the regain points before the catch, which paddles are in play, then the points
    // after, whether a paddle came back (and which count results).
    struct Case { int level; int32_t before; std::array<bool, 4> active; int32_t after; bool regained; int16_t count; };
    const Case cases[] = {
        {20, 0, {false, true, true, true}, 2000, false, 3},
        {12, 5000, {false, true, true, true}, 6200, false, 3},
        {10, 98999, {false, true, true, false}, 99999, false, 2},  // 99,999 is not yet above
        {10, 99000, {false, true, true, false}, 0, true, 3},       // 100,000 gives paddle 3 back
        {10, 99500, {false, true, false, false}, 0, true, 2},      // the lowest-numbered missing one
        {10, 99500, {false, true, true, true}, 0, false, 3},       // all three in play: only the reset
    };
    for (const Case& c : cases) {
        Start(c.level);
        SetActive(c.active);
        modern.m_lngRegainPoints = c.before;
        host.ClearRecord();
        modern.Progress.Score = 1000;
        cSprite& b = Release(300);
        b.LocationY = 340;
        play.UpdateBombs();
        ASSERT_EQ(state.m_intClassicCaught, 1) << "level " << c.level;
        EXPECT_EQ(modern.Progress.Score, 1000 + c.level * 100) << "level " << c.level;
        EXPECT_EQ(modern.m_lngRegainPoints, c.after) << "level " << c.level << " from " << c.before;
        const bool bucket = std::count(host.effectsPlayed.begin(), host.effectsPlayed.end(), kEffectBonusBucket) > 0;
        EXPECT_EQ(bucket, c.regained) << "level " << c.level << " from " << c.before;
        EXPECT_EQ(modern.Paddles.m_intPaddles, c.count) << "level " << c.level << " from " << c.before;
        EXPECT_EQ(ActiveCount(), c.count) << "level " << c.level << " from " << c.before;
    }
}

TEST_F(ClassicPlayFixture, AMissAtLevelFiveDropsBackWithHalfTheBombsAfterAChainExplosion) {
    Start(5);
    modern.m_lngRegainPoints = 4000;
    Release(100);  // falls far from the paddles at 288
    for (int i = 0; i < 10; ++i) play.UpdateBombs();
    Release(500);
    Release(520);
    ASSERT_EQ(state.m_colClassicFalling.Count(), 3u);
    for (int i = 0; i < 200 && host.roundActive; ++i) play.UpdateBombs();

    EXPECT_FALSE(Active(3));
    EXPECT_TRUE(Active(1) && Active(2));
    EXPECT_EQ(modern.Paddles.m_intPaddles, 2);
    EXPECT_EQ(modern.Paddles.m_intPaddlesLeft, 2);
    EXPECT_EQ(modern.m_lngRegainPoints, 0);  // losing paddle 3 starts the regain again
    EXPECT_EQ(host.LastScreen(), HeadlessScreen::GetReady);
    EXPECT_EQ(state.m_intClassicNextBomb, 0);
    EXPECT_TRUE(state.m_blnHalveBombs);
    EXPECT_EQ(modern.Progress.Level, 3);  // the next start adds one: level 4
    EXPECT_EQ(host.zoomsOut, 1);
    ASSERT_FALSE(host.scenes.empty());
    EXPECT_EQ(host.scenes.back(), *ClassicSceneOf(4));

    // The two bombs still falling explode one after the other.
    EXPECT_EQ(state.m_colClassicFalling.Count(), 2u);
    EXPECT_TRUE(state.m_blnChainExplode);
    int firstGone = 0, secondGone = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        play.ChainExplode();
        if (!firstGone && state.m_colClassicFalling.Count() == 1) firstGone = frame;
        if (!secondGone && state.m_colClassicFalling.Empty()) secondGone = frame;
    }
    EXPECT_GT(firstGone, 0);
    EXPECT_GT(secondGone, firstGone + 2);  // in turn, not at once
    EXPECT_GE(modern.Effects.m_colExplosions.Count(), 10u);  // two explosions of five pieces

    Start(modern.Progress.Level + 1);
    EXPECT_EQ(modern.Progress.Level, 4);
    EXPECT_EQ(state.m_colClassicBombs.Count(), 20u);
    EXPECT_FALSE(state.m_blnChainExplode);
}

TEST_F(ClassicPlayFixture, LosingTheLastPaddleEndsTheGame) {
    struct Case { int level; std::array<bool, 4> active; HeadlessScreen screen; int16_t levelAfter; };
    const Case cases[] = {
        {1, {false, true, false, false}, HeadlessScreen::GameOver, 1},
        {1, {false, true, true, false}, HeadlessScreen::GetReady, -1},  // level 1 again: the next start raises it
    };
    for (const Case& c : cases) {
        Start(c.level);
        SetActive(c.active);
        host.ClearRecord();
        Release(100);
        for (int i = 0; i < 200 && host.roundActive; ++i) play.UpdateBombs();
        EXPECT_EQ(host.LastScreen(), c.screen);
        EXPECT_EQ(modern.Progress.Level, c.levelAfter);
        EXPECT_FALSE(host.roundActive);
    }
    Start(0);
    EXPECT_EQ(modern.Progress.Level, 1);
    EXPECT_EQ(state.m_colClassicBombs.Count(), 5u);  // a miss at level 1 replays it with 5 bombs
}

TEST_F(ClassicPlayFixture, ALevelIsCompleteOnlyWhenItsLastBombIsCaught) {
    Start(1);
    bomber.LocationX = 288;  // bombs fall onto the paddles
    int caughtAtEnd = -1;
    for (int frame = 0; frame < 2000 && host.roundActive; ++frame) {
        host.elapsedMs = frame * 1000.0 / 61.0;
        const int caughtBefore = state.m_intClassicCaught;
        play.UpdateBombs();
        if (!host.roundActive) caughtAtEnd = caughtBefore + 1;
        play.DropTimer(host.elapsedMs);
    }
    EXPECT_EQ(caughtAtEnd, 10);
    EXPECT_EQ(state.m_intClassicCaught, 10);
    EXPECT_EQ(modern.Progress.Score, 1000);
    EXPECT_EQ(host.LastScreen(), HeadlessScreen::GetReady);
    EXPECT_EQ(host.zoomsIn, 1);
    EXPECT_EQ(host.scenes.back(), *ClassicSceneOf(2));
    EXPECT_EQ(modern.Progress.Level, 1);  // the next click adds one
}

TEST_F(ClassicPlayFixture, TheBomberRoamsFasterAtHigherLevels) {
    struct Case { int level; };
    for (const Case c : {Case{1}, Case{4}, Case{12}}) {
        Start(c.level);
        state.m_sngClassicMoveTimer = 0;  // a new speed at once
        for (int frame = 0; frame < 500; ++frame) {
            play.MoveBomber();
            EXPECT_GE(bomber.LocationX, 15);
            EXPECT_LE(bomber.LocationX, 619 - 64);
            const float speed = std::fabs(bomber.VelocityX);
            EXPECT_GE(speed, 2.0f * c.level) << "level " << c.level;
            EXPECT_LE(speed, 10.0f * c.level) << "level " << c.level;
        }
    }
}

}  // namespace
}  // namespace quelbrin
