// The two saved-game questions: saving a Modern game that is being left, and resuming the player's
// saved game when a Modern game starts.
#include <algorithm>

#include "level_data/variant.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "core/conventions.h"
#include "shell/frm_main.h"
#include "gameplay/modern_play.h"

namespace quelbrin {

namespace {

// The highest level a save may name, so completing level 50 saves 50 again rather than 51.
constexpr int16_t kLastLevel = 50;

// The saved level as stored text; the callers treat "0" as no saved game.
std::string SavedLevel() { return settings::Get(g_objDataFile, settings::kSavedGameLevel, g_strPlayerSection); }

// Clamped to the int16 range before rounding, so an oversized stored value gives 32767 instead of
// wrapping.
int16_t ToLevel(double value) { return static_cast<int16_t>(NearestInt(std::clamp(value, -32768.0, 32767.0))); }

}  // namespace

void frmMain::SaveGamePrompt(std::function<void()> then) {
    // An empty continuation becomes a no-op, so every path below can call it without a check.
    if (!then) then = [] {};
    // Only a Modern game in progress, with a player and outside the demo, is offered a save.
    if (!m_blnGameInProgress || g_strPlayerSection.empty() || g_intMode == kModeClassic || m_blnDemo) {
        then();
        return;
    }
    int16_t level = 0;
    int32_t score = 0;
    // A suspended game saves the level it is on with the score it had when that level began, so
    // the level is replayed from its start.
    if (m_blnSuspended) {
        level = m_session.Level();
        score = m_session.Play().m_lngLevelStartScore;
    } else if (m_intLastLevelState == LevelComplete) {
        level = std::min<int16_t>(static_cast<int16_t>(m_session.Level() + 1), kLastLevel);
        score = m_session.Progress().Score;
    } else if (m_intLastLevelState == GetReady) {
        level = std::min<int16_t>(m_session.Level(), kLastLevel);
        score = m_session.Progress().Score;
    } else if (m_platform.system) {
        m_platform.system->Beep();
    }

    // Captures level and score by value, writes both under the player's section, marks the game as
    // no longer in progress and only then continues.
    auto save = [this, level, score, then] {
        settings::Save(g_objDataFile, settings::kSavedGameLevel, level, g_strPlayerSection);
        settings::Save(g_objDataFile, settings::kSavedGameScore, score, g_strPlayerSection);
        m_blnGameInProgress = false;
        then();
    };
    MovePointerToRegionCentre(ScreenRegistry::kMessageBoxSlot, 2);
    ShowMessageBox("Would you like to save the game in progress?", kButtonsYesNo, 2, [this, save, then](int16_t answer) {
        // Any answer but Yes continues without saving.
        if (answer != kMsgYes) return then();
        // With no saved game there is nothing to overwrite, so it is saved without the second
        // question.
        if (SavedLevel() == "0") return save();
        MovePointerToRegionCentre(ScreenRegistry::kMessageBoxSlot, 2);
        ShowMessageBox("Overwrite your current saved game?", kButtonsYesNo, 2, [save, then](int16_t overwrite) {
            if (overwrite != kMsgYes) return then();
            save();
        });
    });
}

void frmMain::ResumeSavedGame() {
    // With no saved game there is nothing to ask, so the level choice follows at once.
    if (SavedLevel() == "0") {
        SetGameState(LevelSelect);
        return;
    }
    AskResumeSavedGame();
}

void frmMain::AskResumeSavedGame() {
    MovePointerToRegionCentre(ScreenRegistry::kMessageBoxSlot, 5);
    ShowMessageBox("Resume Saved Game?", kButtonsYesNoCancel, [this](int16_t answer) {
        if (answer == kMsgYes) {
            // Start level, group and start score follow the restored values, so a restart of this
            // level begins from the saved point.
            m_session.Progress().Level = ToLevel(Val(SavedLevel()));
            m_session.Progress().StartLevel = m_session.Level();
            m_session.Progress().LevelGroup = GroupOfLevel(m_session.Level());
            const double score = Val(settings::Get(g_objDataFile, settings::kSavedGameScore, g_strPlayerSection));
            // Clamped to the int32 range before rounding, so an oversized stored score cannot
            // overflow.
            m_session.Progress().Score = NearestInt(std::clamp(score, -2147483648.0, 2147483647.0));
            m_session.Progress().StartScore = m_session.Progress().Score;
            // Recording begins before the level is built, so the recording covers that level from
            // its start.
            BeginGameRecording();
            InitLevel();
            SetGameState(GetReady);
            return;
        }
        if (answer == kMsgNo) {
            SetGameState(LevelSelect);
            return;
        }
        // The box was closed without an answer, or the game is closing: nothing more is asked.
        if (answer != kMsgCancel || ShutdownPending()) return;
        // Cancel offers to delete the saved game rather than leaving the question.
        ShowMessageBox("Are you sure you want to delete your saved game?", kButtonsYesNo, [this](int16_t sure) {
            if (sure == kMsgYes) {
                // Both keys go, so SavedLevel no longer finds a level afterwards.
                g_objDataFile.DeleteSetting(g_strPlayerSection, std::string(settings::kSavedGameLevel.Key));
                g_objDataFile.DeleteSetting(g_strPlayerSection, std::string(settings::kSavedGameScore.Key));
                SetGameState(LevelSelect);
                return;
            }
            // Kept: the first question again (unless a box that could not open answered for it).
            if (!messageBox_.IsOpen()) AskResumeSavedGame();
        });
    });
}

}  // namespace quelbrin
