// The form's settings store and high-score tables.
#include "level_data/variant.h"
#include "persistence/high_scores.h"
#include "persistence/settings_catalogue.h"
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

cDataFileManager g_objDataFile;
bool g_blnScoreRecorded = false;

void frmMain::HighScoreCheck() {
    if (Watching()) return;  // a replay's score is the recorded player's, kept when it was played
    HighScoreGame game{g_intMode, m_session.Progress().Score, m_session.Level(), g_strPlayerSection, g_blnScoreRecorded};
    const bool recordedBefore = g_blnScoreRecorded;
    HighScore_Check(g_objDataFile, game);
    g_blnScoreRecorded = game.blnScoreRecorded;
    // A second check in the same game records nothing and keeps the place of the first.
    if (!recordedBefore) m_intHighScorePlace = game.intPlace;
}

}  // namespace quelbrin
