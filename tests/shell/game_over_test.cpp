/*
 * Checks that reaching GameOver records the score in the high-score table once per game. The first
 * entry sets g_blnScoreRecorded and puts Ann's 500000 at level 9 at the top of the five-entry
 * Classic table. Entering GameOver again with a higher score makes no further write to the data
 * file.
 */
#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "persistence/high_scores.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

TEST(GameOver, TheHighScoreCheckRunsOncePerGame) {
    test::TempDir dir;
    g_objDataFile.Init(dir.File(kDataFileName));
    {
        testing::HeadlessGame g;
        frmMain& f = *g.form;
        f.m_objSprites.m_sprGameOver = std::make_unique<cSprite>();
        g_intMode = kModeClassic;
        g_blnWindowed = false;
        g_strPlayerSection = "Ann";
        g_blnScoreRecorded = false;
        f.m_session.Progress().Score = 500000;
        f.m_session.Progress().Level = 9;
        f.SetGameState(GameOver);
        EXPECT_TRUE(g_blnScoreRecorded);
        const int64_t writes = g_objDataFile.Writes();

        // Entering the state again in the same game (the congratulations end in it too) records nothing more.
        f.m_session.Progress().Score = 700000;
        f.SetGameState(GameOver);
        EXPECT_EQ(g_objDataFile.Writes(), writes);
        std::vector<SectionEntry> table;
        g_objDataFile.GetSectionEntries(HighScoreSection(kModeClassic), table);
        ASSERT_EQ(table.size(), 5u);
        EXPECT_EQ(table[0], (SectionEntry{"4Ann", "500000|9"}));
        EXPECT_EQ(table[1][0], "3Crusher");
    }
    g_blnScoreRecorded = false;
    // The flag and the data file are reset so no other test sees this score or file.
    g_objDataFile = cDataFileManager();
}

}  // namespace
}  // namespace quelbrin
