// Every level of the campaign set up by the game itself from the built level file and played for a few
// seconds by the attract demo's autopilot, headless. A few levels are written as pictures to the test
// output folder to be looked at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "gameplay/random.h"
#include "presentation/textures.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

class CampaignInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(QUELBRIN_GAME_DIR) + "/Images/Fonts.PNG") ||
            !std::filesystem::exists(std::string(QUELBRIN_GAME_DIR) + "/Levels.dat"))
            GTEST_SKIP() << "no generated game data in this build";
        g.system.SetProgramFolder(QUELBRIN_GAME_DIR);
        SeedRandom(2024);
        g_sngFrameFactor = 1;
        oldMode = g_intMode;
        g_intMode = kModeModern;
    }
    void TearDown() override {
        g_intMode = oldMode;
        g_intLevel = 0;
        g_lngScore = 0;
        g.form.reset();
        ReleaseTextures();
    }
    const cLevel* LevelNumbered(int n) const {
        for (const auto& l : g_objLevelFile.Levels())
            if (l.item->Fields().Item("LevelNumber")->Value().ToDouble() == n) return l.item.get();
        return nullptr;
    }
    testing::HeadlessGame g;
    frmMain& f = *g.form;
    int16_t oldMode = 0;
};

TEST_F(CampaignInPlay, EveryLevelSetsUpAndDropsItsBombs) {
    for (int32_t step = 1; step <= 51; ++step) f.LoadDeviceObjects(step);
    // One level of each group of five, the two special levels and a bonus level.
    const std::set<int> pictures = {3, 8, 14, 19, 23, 24, 27, 33, 37, 40, 42, 50, 51};
    for (int16_t n = 1; n <= 53; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const cLevel* level = LevelNumbered(n);
        ASSERT_NE(level, nullptr);
        // Set up as the demo does (no progress is saved), but under the level's own caption.
        f.m_blnDemo = true;
        f.m_intDemoIndex = 0;
        f.m_play.m_blnBonusDue = false;
        g_intLevel = n;
        f.InitLevel();
        EXPECT_EQ(f.m_play.m_colDroppers.size(), static_cast<size_t>(level->Bombers().Count()));
        f.m_strLevelCaption = level->Fields().Item("Instructions")->Value().ToText();
        f.SetGameState(Playing);
        f.m_lngDemoLevelStart = f.m_lngFrameNumber + 1000000;  // no move to another demo level
        g.RunFrames(pictures.count(n) ? 400 : 150);
        size_t released = 0;
        for (const auto& d : f.m_play.m_colDroppers) released += static_cast<size_t>(d->m_lngActiveIndex - 1);
        EXPECT_GT(released, 0u);
        if (pictures.count(n)) {
            char name[64];
            std::snprintf(name, sizeof name, "%s/campaign-level%02d.png", QUELBRIN_TEST_OUTPUT_DIR, n);
            EXPECT_TRUE(g.device->SaveScreenshot(name));
        }
        f.m_blnRoundActive = false;
    }
    f.m_blnDemo = false;
}

}  // namespace
}  // namespace quelbrin
