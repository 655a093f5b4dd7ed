// The play session: the one frame of play for both modes, the drop timers and when the loop wakes for
// them, and a new game.
#include "gameplay/play_session.h"

#include <gtest/gtest.h>

#include "gameplay/headless_play_host.h"
#include "tests/gameplay/play_fixture.h"

namespace quelbrin::testing {
namespace {

// Like PlayRig but around a PlaySession on a headless host, which is passed as both of the
// session's host arguments, with a Classic bomber sprite owned by the rig.
struct SessionRig {
    HeadlessPlayHost host;
    PlaySession session{host, host};
    LevelFileBuilder levels;
    cSprite bomber;

    SessionRig() {
        // A fixed seed makes any random draws during a test the same on every run.
        SeedRandom(5);
        // The headless host is pointed at the session's own play.
        host.play = &session.Play();
        session.Play().LevelFile = &levels.file;
        for (size_t p = 1; p <= 3; ++p) {
            auto s = std::make_unique<cSprite>();
            s->Width = 64;
            s->Height = 16;
            s->ScaleSize = 1;
            s->FramesPerRow = 4;
            s->AnimDimensions = 0.25f;
            s->LocationX = 288;
            s->Active = true;
            // Paddles go in at indices 1 to 3, centred at 288 + 32 = 320.
            session.Paddles().Sprites[p] = std::move(s);
        }
        SetUpClassicBomber(bomber, host);
        // The bomber is attached by pointer; the rig keeps the sprite itself.
        session.AttachClassicBomber(&bomber);
    }

    // Modern level 1 with one bomber, built, and one bomb of it falling in the middle of the field.
    cSprite& ModernBomb() {
        auto level = levels.Level(1);
        auto b = LevelFileBuilder::Bomber(*level, "B1");
        LevelFileBuilder::Colour(*b, "C1", {});
        session.Progress().Level = 1;
        // EXPECT rather than ASSERT, because the ASSERT macros can only be used in functions
        // returning void and this one returns a reference.
        EXPECT_TRUE(session.InitModernLevel(false, 0));
        auto bomb = std::make_shared<cSprite>();
        bomb->Width = bomb->Height = 32;
        bomb->ScaleSize = 1;
        bomb->LocationX = 300;
        bomb->LocationY = 150;
        bomb->VelocityY = 3;
        bomb->Active = true;
        // The bomb is added by hand to the first dropper (index 0 of m_colDroppers) under key 1,
        // on top of what InitModernLevel set up.
        session.Play().m_colDroppers.at(0)->ActiveBombs.Add(bomb, SpriteKey(1));
        return *bomb;
    }
};

TEST(PlaySession, AFramePlaysTheModeInPlayAndNothingWhileSuspended) {
    struct Case {
        int16_t mode;
        bool suspended;
        bool bombFalls, bomberAnimates;
    };
    // Only unsuspended Modern moves the bomb and only unsuspended Classic turns the bomber; a
    // suspended frame does neither, in either mode.
    const Case cases[] = {
        {kModeModern, false, true, false},
        {kModeClassic, false, false, true},
        {kModeModern, true, false, false},
        {kModeClassic, true, false, false},
    };
    for (const Case& c : cases) {
        // A fresh rig per case, so nothing one case moved carries into the next.
        SessionRig rig;
        cSprite& bomb = rig.ModernBomb();
        rig.session.Progress().Level = 3;
        // The round is marked active on the host so the frame has a round to play.
        rig.host.roundActive = true;
        // Positions before the frame; the checks compare by inequality, so any change at all
        // counts as moving.
        const float bombY = bomb.LocationY, theta = rig.bomber.AnimTheta;
        // Only the mode and the suspended flag differ between cases; the other frame fields are
        // the same for all four.
        rig.session.Frame({c.mode, true, false, c.suspended, 1.0f});
        EXPECT_EQ(bomb.LocationY != bombY, c.bombFalls) << "mode " << c.mode << " suspended " << c.suspended;
        EXPECT_EQ(rig.bomber.AnimTheta != theta, c.bomberAnimates) << "mode " << c.mode << " suspended " << c.suspended;
    }
}

TEST(PlaySession, ExplosionPiecesFlyWithTheFrameUnlessLeftStill) {
    for (bool fly : {true, false}) {
        SessionRig rig;
        auto piece = std::make_shared<cSprite>();
        piece->LocationY = 200;
        piece->VelocityY = 2;
        piece->MaxLife = 10;
        // The piece goes straight into the session's explosion collection, with no level built.
        rig.session.Effects().m_colExplosions.Add(piece, SpriteKey(0));
        PlayFrame frame{kModeModern, false, false, false, 1.0f};
        frame.burstsFly = fly;
        rig.session.Frame(frame);
        // With bursts flying, one frame at factor 1.0 takes the piece from 200 to 200 - 2 = 198;
        // left still, it stays at 200.
        EXPECT_EQ(piece->LocationY, fly ? 198 : 200);
    }
}

TEST(PlaySession, TheDropTimersAndWhenTheLoopWakesForThem) {
    struct Case {
        int16_t mode;
        bool roundActive;
        double dropMs, nowMs;
        double wake;   // NextDropMs
        bool dropDue;  // after RunDropTimers at nowMs
    };
    // Classic between levels wakes at its drop time of 500 while that is ahead; once now (600) is
    // past it, nothing is left to wake for and the drop is due; Modern never waits and never marks
    // Classic's drop due.
    const Case cases[] = {
        {kModeClassic, false, 500, 100, 500, false},         // Classic's timer runs between levels too
        {kModeClassic, true, 500, 600, kNoDropDue, true},    // due: it fires
        {kModeModern, false, 500, 100, kNoDropDue, false},   // Modern waits for nothing between levels
        {kModeModern, false, 500, 600, kNoDropDue, false},   // and Classic's timer does not run in it
    };
    for (const Case& c : cases) {
        SessionRig rig;
        rig.session.Progress().Level = 1;
        // The drop time is set directly on the Classic state, bypassing any scheduling.
        rig.session.Classic().m_dblClassicDropMs = c.dropMs;
        // Asked before RunDropTimers, so the wake time reflects the timer before it fires.
        EXPECT_EQ(rig.session.NextDropMs(c.mode, c.roundActive, c.nowMs), c.wake) << "mode " << c.mode;
        rig.session.RunDropTimers(c.mode, c.roundActive, c.nowMs);
        EXPECT_EQ(rig.session.Classic().m_blnClassicDropDue, c.dropDue) << "mode " << c.mode << " at " << c.nowMs;
    }
}

TEST(PlaySession, ANewGameStartsFromNothing) {
    // A paddle count of 0 resets to three paddles; 2 keeps two.
    for (int16_t paddles : {0, 2}) {
        SessionRig rig;
        rig.ModernBomb();
        cPlay& play = rig.session.Play();
        rig.session.Progress().Level = 17;
        rig.session.Progress().Score = 4200;
        // Every counter, flag and collection is set away from its starting value so the reset of
        // each one is visible.
        play.m_lngLevelPoints = play.m_lngRegainPoints = play.m_lngBombsCaught = play.m_lngBombsMissed = 3;
        play.m_lngBonusPoints = play.m_lngPointsMissed = 3;
        play.m_levelFigures.caught = 3;
        play.m_intBombsHandled = 3;
        play.m_blnBonusDue = play.m_blnLevelEnding = true;
        play.m_intEnvEffect = 2;
        play.Paddles.m_intOrientation = 2;
        play.Paddles.m_intPaddleStyle = 3;
        play.Paddles.m_intPaddles = 1;
        // One paddle switched off; after the reset the active count goes back to three, or to the
        // two asked for.
        play.Paddles.Paddle(2)->Active = false;
        play.m_colPegSprites.Add(std::make_shared<cSprite>(), "peg");
        ClassicState& classic = rig.session.Classic();
        classic.m_intClassicCaught = 4;
        classic.m_blnHalveBombs = true;
        classic.m_colClassicBombs.Add(std::make_shared<cSprite>(), "bomb");

        // Reset as a Modern game, with the case's paddle count.
        rig.session.ResetGame(kModeModern, paddles);

        EXPECT_EQ(rig.session.Level(), 0);
        EXPECT_EQ(rig.session.Progress().Score, 0);
        EXPECT_EQ(play.m_lngLevelPoints + play.m_lngRegainPoints + play.m_lngBombsCaught + play.m_lngBombsMissed +
                      play.m_lngBonusPoints + play.m_lngPointsMissed + play.m_levelFigures.caught,
                  0);
        EXPECT_EQ(play.m_intBombsHandled, 0);
        EXPECT_FALSE(play.m_blnBonusDue);
        EXPECT_FALSE(play.m_blnLevelEnding);
        EXPECT_EQ(play.m_intEnvEffect, 0);
        // The droppers made by ModernBomb are gone too.
        EXPECT_TRUE(play.m_colDroppers.empty());
        EXPECT_TRUE(play.m_colPegSprites.Empty());
        EXPECT_EQ(classic.m_intClassicCaught, 0);
        EXPECT_FALSE(classic.m_blnHalveBombs);
        EXPECT_TRUE(classic.m_colClassicBombs.Empty());
        // Orientation and paddle style both return to 1 whatever they were set to.
        EXPECT_EQ(play.Paddles.m_intOrientation, 1);
        EXPECT_EQ(play.Paddles.m_intPaddleStyle, 1);
        EXPECT_EQ(play.Paddles.m_intPaddles, paddles == 0 ? 3 : paddles);
        EXPECT_EQ(play.Paddles.ActiveCount(), paddles == 0 ? 3 : paddles);
    }
}

}  // namespace
}  // namespace quelbrin::testing
