// Closing the game on the real frame loop: the close box between levels and at the play-again
// question, a second close while the question waits, and the system's request to end (an end signal,
// --frames), also in the middle of a level.
#include <gtest/gtest.h>

#include <functional>

#include "persistence/high_scores.h"
#include "support/game_run.h"

namespace quelbrin {
namespace {

using testing::GameRun;

class Closing : public testing::GameRunTest {
protected:
    // A Modern game for the player "Guest", at the first level, in play.
    static void StartPlaying(GameRun& run) {
        run.Click(MainMenu, 1);
        ASSERT_TRUE(run.InState(Players));
        run.Click(Players, 12);  // Guest, made by the players screen
        ASSERT_TRUE(run.InState(LevelSelect));
        run.Click(LevelSelect, 11);
        ASSERT_TRUE(run.InState(GetReady));
        run.ClickAt(317, 300);
        ASSERT_TRUE(run.InState(Playing));
        run.Frames(20);
    }
    // The level won: the level-complete box, the level no longer in play.
    static void CompleteLevel(GameRun& run) {
        run.f.SetGameState(LevelComplete);
        run.Frames(2);
        ASSERT_FALSE(run.f.m_blnRoundActive);
    }
    // Answers the boxes from here on by hand: `step` runs after every pump while one is open, with the
    // texts asked so far; a box open for 100 pumps is answered Yes (no test waits for ever).
    void ByHand(GameRun& run, std::function<void(int pumpsOpen)> step) {
        run.g.system.OnPump = nullptr;
        frmMain& f = run.f;
        f.AfterYield = [this, &f, step = std::move(step)] {
            if (!f.messageBox_.IsOpen()) {
                pumpsOpen = 0;
                return;
            }
            if (pumpsOpen++ == 0) asked.push_back(f.messageBox_.Text());
            step(pumpsOpen);
            if (pumpsOpen > 100 && f.messageBox_.Answer() == 0) f.messageBox_.Give(kMsgYes);
        };
    }
    static bool Ended(GameRun& run) { return run.RunUntil([&] { return !run.f.m_blnRunning; }, 400); }
    static std::string SavedLevel() { return settings::Get(g_objDataFile, settings::kSavedGameLevel, "Guest"); }
    int pumpsOpen = 0;
    std::vector<std::string> asked;
};

const std::string kSaveQuestion = "Would you like to save the game in progress?";
const std::string kOverwriteQuestion = "Overwrite your current saved game?";

TEST_F(Closing, OneCloseAtTheLevelCompleteBoxAsksOnceAndSavesOnce) {
    struct Case { bool savedBefore; std::vector<std::string> asked; };
    for (const Case& c : {Case{false, {kSaveQuestion}}, Case{true, {kSaveQuestion, kOverwriteQuestion}}}) {
        SCOPED_TRACE(c.savedBefore ? "with a saved game" : "without a saved game");
        GameRun run;
        StartPlaying(run);
        // A game saved earlier (the resume question was not asked for it, so the test starts the same way).
        if (c.savedBefore) g_objDataFile.SaveSetting("Guest", "SavedGameLevel", Variant::String("7"));
        CompleteLevel(run);
        const int64_t writesBefore = g_objDataFile.Writes();
        run.driver.Answer({kMsgYes, kMsgYes});
        run.g.system.Close();
        ASSERT_TRUE(Ended(run));
        EXPECT_EQ(run.driver.asked, c.asked);
        EXPECT_EQ(SavedLevel(), "2");  // the next level, saved once
        EXPECT_FALSE(run.f.m_blnGameInProgress);
        // The level and the score of the saved game, and the high-score check: nothing written twice.
        EXPECT_LE(g_objDataFile.Writes() - writesBefore, 3);
        g_objDataFile.DeleteSection("Guest");
    }
}

TEST_F(Closing, ASecondCloseWhileTheQuestionWaitsEndsItAsNo) {
    GameRun run;
    StartPlaying(run);
    CompleteLevel(run);
    int endedAfter = 0;
    ByHand(run, [&](int pumps) {
        if (pumps == 3) run.g.system.Close();  // the close box clicked again
        if (pumps > 3) endedAfter = pumps - 3;
    });
    run.g.system.Close();
    ASSERT_TRUE(Ended(run));
    EXPECT_EQ(asked, std::vector<std::string>{kSaveQuestion});
    EXPECT_EQ(endedAfter, 1);                              // at once, not when somebody answers
    EXPECT_EQ(SavedLevel(), "0");  // ended as No: nothing saved
}

TEST_F(Closing, ACloseAtThePlayAgainQuestionEndsTheQuestionAndTheGame) {
    GameRun run;
    StartPlaying(run);
    int endedAfter = 0;
    ByHand(run, [&](int pumps) {
        if (pumps == 3) run.g.system.Close();
        if (pumps > 3) endedAfter = pumps - 3;
    });
    run.f.SetGameState(GameOver);  // the last paddle lost: the main loop asks whether to play again
    ASSERT_TRUE(Ended(run));
    EXPECT_EQ(asked, std::vector<std::string>{""});  // the play-again question alone
    EXPECT_EQ(endedAfter, 1);
    // The question ended as No: the level was not started again.
    EXPECT_EQ(run.f.m_intGameState, MainMenu);
    EXPECT_FALSE(run.f.m_blnRoundActive);
}

TEST_F(Closing, AnEndRequestEndsALevelInPlayAndKeepsTheScore) {
    GameRun run;
    StartPlaying(run);
    ASSERT_TRUE(run.f.m_blnRoundActive);
    run.f.m_session.Progress().Score = 987654;
    // The close box is refused in play...
    run.g.system.Close();
    run.Frames(5);
    EXPECT_TRUE(run.f.m_blnRunning);
    // ...the system's request to end is not, and asks nothing.
    run.g.system.End();
    ASSERT_TRUE(Ended(run));
    EXPECT_TRUE(run.driver.asked.empty());
    std::vector<SectionEntry> table;
    g_objDataFile.GetSectionEntries(HighScoreSection(kModeModern), table);
    bool listed = false;
    for (const SectionEntry& e : table) listed = listed || e[1].rfind("987654|", 0) == 0;
    EXPECT_TRUE(listed) << "the score is in the high-score table";
}

TEST_F(Closing, AnEndRequestAtThePlayAgainQuestionEndsItWithoutFurtherQuestions) {
    GameRun run;
    StartPlaying(run);
    ByHand(run, [&](int pumps) {
        if (pumps == 3) run.g.system.End();
    });
    run.f.SetGameState(GameOver);
    ASSERT_TRUE(Ended(run));
    EXPECT_EQ(asked, std::vector<std::string>{""});
    EXPECT_EQ(run.f.m_intGameState, MainMenu);
}

}  // namespace
}  // namespace quelbrin
