// A player's first evening, on the real frame loop with scripted pointer and keys: a new player
// "Ada" starts a Modern game, leaves it, saves it and quits; the next start resumes it.
#include <gtest/gtest.h>

#include "support/game_run.h"
#include "shell/screens/new_player_screen.h"

namespace quelbrin {
namespace {

using testing::GameRun;
using GameWalk = testing::GameRunTest;

TEST_F(GameWalk, NewPlayerSavesAGameAndResumesItNextTime) {
    {
        GameRun run;
        frmMain& f = run.f;
        run.Click(MainMenu, 1);  // Play
        ASSERT_TRUE(run.InState(Players));
        EXPECT_EQ(g_objDataFile.GetSetting(settings::kPlayers, "Guest"), "Guest");
        run.Click(Players, 11);  // new player
        ASSERT_TRUE(run.InState(NewPlayer));
        run.Type("Ada");
        EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "Ada");
        run.Click(NewPlayer, 2);  // OK
        ASSERT_TRUE(run.InState(Players));
        run.Click(Players, 12);  // OK: Ada is marked, no saved game yet
        ASSERT_TRUE(run.InState(LevelSelect));
        EXPECT_EQ(g_strPlayerSection, "Ada");
        run.Click(LevelSelect, 11);  // Start at the first group
        ASSERT_TRUE(run.InState(GetReady));
        EXPECT_EQ(f.m_session.Progress().Level, 1);
        run.ClickAt(317, 300);  // get ready
        ASSERT_TRUE(run.InState(Playing));
        run.Frames(60);  // play a little
        run.g.system.KeyDown(kKeyEscape);
        ASSERT_TRUE(run.InState(Options));
        EXPECT_TRUE(f.m_blnSuspended);
        run.driver.Answer({kMsgYes, kMsgYes});
        run.Click(Options, 1);  // main menu: end the game, and save it
        ASSERT_TRUE(run.InState(MainMenu));
        EXPECT_EQ(run.driver.asked,
                  (std::vector<std::string>{"End current game?", "Would you like to save the game in progress?"}));
        run.Click(MainMenu, 6);  // Exit
        EXPECT_FALSE(f.m_blnRunning);
    }
    // What the settings file holds now.
    g_objDataFile.Open(dir.File("Quelbrin.Dat"));
    EXPECT_EQ(g_objDataFile.GetSetting(settings::kPlayers, "Ada"), "Ada");
    EXPECT_EQ(g_objDataFile.GetSetting(settings::kOptions, "PlayerIndex"), "2");
    EXPECT_EQ(g_objDataFile.GetSetting("Ada", "SavedGameLevel"), "1");
    EXPECT_EQ(g_objDataFile.GetSetting("Ada", "SavedGameScore"), "0");
    EXPECT_EQ(g_objDataFile.GetSetting(settings::kOptions, "VolMusic"), "-1200");
    EXPECT_EQ(g_objDataFile.GetSetting(settings::kOptions, "VolEffects"), "-2300");

    // The next start: choose Ada, and her game is offered.
    g_strPlayerSection.clear();
    {
        GameRun run;
        run.Click(MainMenu, 1);
        ASSERT_TRUE(run.InState(Players));
        run.driver.Answer({kMsgYes});
        run.Click(Players, 12);
        ASSERT_TRUE(run.InState(GetReady));
        EXPECT_EQ(run.driver.asked, std::vector<std::string>{"Resume Saved Game?"});
        EXPECT_EQ(g_strPlayerSection, "Ada");
        EXPECT_EQ(run.f.m_session.Progress().Level, 1);
        EXPECT_EQ(run.f.m_session.Progress().StartLevel, 1);
    }
}

}  // namespace
}  // namespace quelbrin
