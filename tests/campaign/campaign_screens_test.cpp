// Every level of the campaign set up by the game itself from the built level file and played for a few
// seconds through the real frame loop, headless, by a player who follows the nearest dangerous bomb
// with the mouse. A few levels are written as pictures to the test output folder to be looked at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "core/random.h"
#include "presentation/textures.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

class CampaignInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(QUELBRIN_GAME_DIR) + "/Images/OrbSheet.png") ||
            !std::filesystem::exists(std::string(QUELBRIN_GAME_DIR) + "/Levels.dat"))
            GTEST_SKIP() << "no generated game data in this build";
        SeedRandom(7);
        g_blnWindowed = false;
        g.system.SetProgramFolder(QUELBRIN_GAME_DIR);
        for (int32_t step = 1; step <= 71; ++step) f.LoadDeviceObjects(step);
    }
    void TearDown() override {
        g_intMode = kModeClassic;
        f.m_session.Progress().Level = 0;
        f.m_session.Progress().Score = 0;
        g.form.reset();
        ReleaseTextures();
    }
    // One frame with the pointer over the nearest dangerous bomb (the other way round when mirrored).
    void FollowTheNearestBomb() {
        const cPaddleStack& stack = f.m_session.Play().Paddles;
        float target = 288, nearest = -1e9f;
        for (const auto& d : f.m_session.Play().m_colDroppers)
            for (const cSprite& b : d->ActiveBombs) {
                const float closeness = stack.m_intOrientation == 2 ? -b.LocationY : b.LocationY;
                if (b.Dangerous && closeness > nearest) {
                    nearest = closeness;
                    target = b.CenterX() - 32;
                }
            }
        if (stack.m_blnMirrored) target = 570 - target;
        f.MovePaddles(static_cast<int32_t>(target), 300);
        g.RunFrames(1);
    }
    testing::HeadlessGame g;
    frmMain& f = *g.form;
};

TEST_F(CampaignInPlay, EveryLevelSetsUpAndDropsItsBombs) {
    ASSERT_EQ(g_objLevelFile.Levels().Count(), 53);
    // One level of each group of five, the two special levels and the bonus levels.
    const std::set<int> pictures = {3, 8, 14, 19, 23, 24, 27, 33, 37, 40, 42, 50, 51, 52};
    g_intMode = kModeModern;
    for (int16_t n = 1; n <= 53; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        f.m_session.Progress().Level = n;
        f.m_session.Play().m_blnBonusDue = false;
        f.InitLevel();
        EXPECT_FALSE(f.m_session.Play().LevelMissing());
        EXPECT_FALSE(f.m_session.Play().m_colDroppers.empty());
        f.SetGameState(GetReady);
        f.BeginMainLoop();
        if (n == 24) {  // the get-ready screen with the level's caption
            g.RunFrames(30);
            EXPECT_TRUE(g.device->SaveScreenshot(std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/campaign-level24-ready.png"));
        }
        f.SetGameState(Playing);
        for (int frame = 0; frame < (pictures.count(n) ? 420 : 180) && f.m_intGameState == Playing; ++frame)
            FollowTheNearestBomb();
        int32_t released = 0;
        for (const auto& d : f.m_session.Play().m_colDroppers) released += d->m_lngActiveIndex - 1;
        EXPECT_GT(released, 0);
        if (pictures.count(n)) {
            char name[32];
            std::snprintf(name, sizeof name, "/campaign-level%02d.png", n);
            EXPECT_TRUE(g.device->SaveScreenshot(std::string(QUELBRIN_TEST_OUTPUT_DIR) + name));
        }
        f.SetGameState(MainMenu);
    }
}

}  // namespace
}  // namespace quelbrin
