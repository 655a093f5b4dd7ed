// What the menus show after a demo or a game: their own scene, nothing of the last level.
#include <gtest/gtest.h>

#include "support/game_run.h"

namespace quelbrin {
namespace {

using testing::GameRun;

class MenuScene : public testing::GameRunTest {
protected:
    // The quads the level's layers draw now: its pegs, shields and splitters, its bombs, its bombers.
    static size_t LevelQuads(GameRun& run) {
        run.g.device->ClearRecords();
        run.g.device->SetRecording(true);
        run.f.DrawObstacles();
        run.f.DrawActiveBombs();
        run.f.DrawBombers();
        run.g.device->SetRecording(false);
        const size_t n = run.g.device->Records().size();
        run.g.device->ClearRecords();
        return n;
    }
};

TEST_F(MenuScene, AfterTheDemoTheMainMenuShowsNoLevel) {
    GameRun run;
    run.Click(MainMenu, 3);  // the demo
    ASSERT_TRUE(run.InState(Playing));
    ASSERT_TRUE(run.f.m_blnDemo);
    run.Frames(30);
    ASSERT_GT(LevelQuads(run), 0u);
    run.ClickAt(300, 300);  // a click ends it
    ASSERT_TRUE(run.InState(MainMenu));
    run.Frames(30);
    EXPECT_EQ(LevelQuads(run), 0u);
}

TEST_F(MenuScene, AfterAGameTheMainMenuShowsNoLevel) {
    GameRun run;
    run.Click(MainMenu, 1);
    ASSERT_TRUE(run.InState(Players));
    run.Click(Players, 12);
    ASSERT_TRUE(run.InState(LevelSelect));
    run.Click(LevelSelect, 11);
    ASSERT_TRUE(run.InState(GetReady));
    run.ClickAt(317, 300);
    ASSERT_TRUE(run.InState(Playing));
    run.Frames(30);
    ASSERT_GT(LevelQuads(run), 0u);
    run.driver.Answer({kMsgNo});  // no second game
    run.f.SetGameState(GameOver);
    ASSERT_TRUE(run.InState(MainMenu));
    run.Frames(30);
    EXPECT_EQ(run.driver.asked, std::vector<std::string>{""});
    EXPECT_EQ(LevelQuads(run), 0u);
}

}  // namespace
}  // namespace quelbrin
