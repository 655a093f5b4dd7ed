// The game-over box's summary of the game: its lines, the place named, and the figures the game
// gives it when the play-again question opens.
#include "shell/game_summary.h"

#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "persistence/high_scores.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

TEST(GameSummary, PlacesAreNamedAsOrdinals) {
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},    {4, "4th"},
                                                 {5, "5th"},   {11, "11th"}, {12, "12th"},  {13, "13th"},
                                                 {21, "21st"}, {22, "22nd"}, {111, "111th"}, {103, "103rd"}};
    for (const auto& [place, name] : cases) EXPECT_EQ(PlaceName(place), name) << place;
}

TEST(GameSummary, LinesNameTheModeLevelScoresAndANewPlace) {
    using Lines = std::vector<SummaryLine>;
    EXPECT_EQ(GameOverSummary({kModeClassic, 7, 12400, 15000, 2}),
              (Lines{{"Survival - Level 7"}, {"Final Score: 12400"}, {"Today's Best: 15000"},
                     {"New high score! 2nd place", true}}));
    EXPECT_EQ(GameOverSummary({kModeModern, 23, 900, 900, 0}),
              (Lines{{"Conquest - Level 23"}, {"Final Score: 900"}, {"Today's Best: 900"}}));
}

// The play-again question keeps its empty text and buttons; the summary stands beside it while it is
// open, with the figures of the game just ended, and goes when it is answered.
TEST(GameSummary, ThePlayAgainQuestionShowsTheGameJustEnded) {
    testing::TempDir dir;
    g_objDataFile.Init(dir.File(kDataFileName));
    struct Case {
        int32_t score;
        const char* place;  // the last line, or null when the score entered no table
    };
    const Case cases[] = {{500000, "New high score! 1st place"}, {20, nullptr}};
    for (const Case& c : cases) {
        testing::HeadlessGame g;
        frmMain& f = *g.form;
        f.m_objSprites.m_sprGameOver = std::make_unique<cSprite>();
        g_intMode = kModeClassic;
        g_blnWindowed = false;
        g_strPlayerSection = "Ann";
        g_blnScoreRecorded = false;
        f.m_session.Progress().Score = c.score;
        f.m_session.Progress().Level = 9;
        f.BeginMainLoop();  // the question waits on the loop's clock, as in the game
        f.SetGameState(GameOver);
        std::vector<SummaryLine> shown;
        std::string question = "unset";
        int16_t buttons = 0;
        f.AfterYield = [&] {
            if (!f.messageBox_.IsOpen()) return;
            shown = f.messageBox_.Summary();
            question = f.messageBox_.Text();
            buttons = f.messageBox_.Buttons();
            f.messageBox_.Give(kMsgNo);
        };
        f.AskPlayAgain();
        g.SettleBoxes();
        EXPECT_EQ(question, "");
        EXPECT_EQ(buttons, kButtonsYesNo);
        ASSERT_GE(shown.size(), 3u) << c.score;
        EXPECT_EQ(shown[0].text, "Survival - Level 9");
        EXPECT_EQ(shown[1].text, "Final Score: " + std::to_string(c.score));
        EXPECT_EQ(shown[2].text, "Today's Best: 500000") << "the best of the day, this game's or earlier";
        if (c.place) {
            ASSERT_EQ(shown.size(), 4u);
            EXPECT_EQ(shown[3].text, c.place);
        } else {
            EXPECT_EQ(shown.size(), 3u);
        }
        EXPECT_TRUE(f.messageBox_.Summary().empty());
        EXPECT_EQ(f.m_intGameState, MainMenu);
    }
    g_blnScoreRecorded = false;
    g_objDataFile = cDataFileManager();
}

}  // namespace
}  // namespace quelbrin
