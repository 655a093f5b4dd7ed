// Classic play drawn with the game's own art: a level in play, and the chain explosion after a miss.
// The pictures are written to the test output folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_globals.h"
#include "core/random.h"
#include "presentation/textures.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

TEST(ClassicScreenshot, PlayToAMissAndThroughTheChainExplosion) {
    if (!std::filesystem::exists(std::string(QUELBRIN_GAME_DIR) + "/Images/Fonts.PNG"))
        GTEST_SKIP() << "no generated game pictures in this build";
    const int16_t oldMode = g_intMode;
    const bool oldWindowed = g_blnWindowed;
    {
        testing::HeadlessGame g;
        frmMain& f = *g.form;
        g.system.SetProgramFolder(QUELBRIN_GAME_DIR);
        SeedRandom(5);
        g_intMode = kModeClassic;
        g_blnWindowed = false;
        for (int32_t step = 1; step <= 51; ++step) f.LoadDeviceObjects(step);
        f.screens_.BuildRegions();
        f.ResetGame();
        f.SetClassicScene(5);
        f.m_session.Progress().Level = 4;
        f.SetGameState(GetReady);
        f.SetGameState(Playing);  // level 5
        ASSERT_EQ(f.m_session.Progress().Level, 5);
        f.MovePaddles(15, 0);  // the paddles wait at the left edge: bombs will be missed

        f.BeginMainLoop();
        g.RunFrames(50);
        const std::string dir = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/";
        EXPECT_TRUE(g.device->SaveScreenshot(dir + "classic-level5-in-play.png"));
        EXPECT_GT(f.m_session.Classic().m_colClassicFalling.Count(), 0u) << "state " << f.m_intGameState << " round " << f.m_blnRoundActive
                                                     << " next " << f.m_session.Classic().m_intClassicNextBomb << " bombs "
                                                     << f.m_session.Classic().m_colClassicBombs.Count() << " frames " << f.m_lngFrameNumber
                                                     << " caught " << f.m_session.Classic().m_intClassicCaught << " level " << f.m_session.Progress().Level;

        int frames = 0;
        while (f.m_blnRoundActive && frames++ < 2000) g.RunFrames(1);
        ASSERT_FALSE(f.m_blnRoundActive);
        EXPECT_EQ(f.m_intGameState, GetReady);
        EXPECT_FALSE(f.m_session.Play().Paddles.Paddle(3)->Active);
        const size_t falling = f.m_session.Classic().m_colClassicFalling.Count();
        EXPECT_GT(falling, 1u);
        g.RunFrames(12);
        EXPECT_TRUE(g.device->SaveScreenshot(dir + "classic-chain-explosion.png"));
        EXPECT_LT(f.m_session.Classic().m_colClassicFalling.Count(), falling);  // they explode in turn
        EXPECT_GT(f.m_session.Effects().m_colExplosions.Count(), 0u);
        g.RunFrames(200);
        EXPECT_EQ(f.m_session.Classic().m_colClassicFalling.Count(), 0u);
        EXPECT_EQ(f.m_session.Progress().Level, 3);  // the next click plays level 4 with half its bombs
        f.SetGameState(Playing);
        EXPECT_EQ(f.m_session.Classic().m_colClassicBombs.Count(), 20u);
        g.form.reset();
        ReleaseTextures();
    }
    g_intMode = oldMode;
    g_blnWindowed = oldWindowed;
}

}  // namespace
}  // namespace quelbrin
