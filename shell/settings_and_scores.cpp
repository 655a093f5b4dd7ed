// The form's settings store and high-score tables, and the recordings kept with them.
#include <ctime>

#include "level_data/variant.h"
#include "persistence/debug_log.h"
#include "persistence/high_scores.h"
#include "persistence/replay_shelf.h"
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
    // A game played to its end that enters a table keeps its recording there, written before the table
    // points at it: the table never points at a file not yet there.
    const bool keeps = !recordedBefore && !m_strReplaysFolder.empty() && m_recorder.Finished() &&
                       m_recorder.Header().mode == g_intMode && m_recorder.Header().scoreEnd == game.lngScore &&
                       HighScore_Enters(g_objDataFile, g_intMode, game.lngScore);
    if (keeps) {
        std::string why;
        if (!KeepReplay(m_strReplaysFolder, g_intMode, static_cast<int64_t>(std::time(nullptr)), m_recorder.FileBytes(),
                        game.strReplay, why))
            DebugLog().WriteToLog("The high score's recording was not kept: " + why);
    }
    HighScore_Check(g_objDataFile, game);
    g_blnScoreRecorded = game.blnScoreRecorded;
    // A second check in the same game records nothing and keeps the place of the first.
    if (!recordedBefore) m_intHighScorePlace = game.intPlace;
    // The recordings no entry points at any more (the one that dropped out, or this one when the table
    // did not take it) go, once the tables as they are now are on disk. None goes while the game runs on
    // a new settings file because its own was set aside as damaged: that file still points at them.
    if (!recordedBefore && !m_strReplaysFolder.empty() && (keeps || game.blnScoreRecorded) && g_blnDataFileOK &&
        g_objDataFile.SetAsidePath().empty())
        PruneReplays(m_strReplaysFolder, HighScoreReplays(g_objDataFile));
}

}  // namespace quelbrin
