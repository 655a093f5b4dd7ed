// What the options screen's buttons do when released: the mode check boxes, the window check box,
// back to the main menu and on to play. The volume sliders are dragged (volume_sliders.cpp).
#include <functional>
#include <utility>

#include "persistence/debug_log.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

// What a button does once its question is answered fails as the button itself would: logged.
std::function<void()> Guarded(std::function<void()> action) {
    return [action = std::move(action)] {
        try {
            action();
        } catch (const GameError& e) {
            DebugLog().WriteError("m_MouseUp_frmOptions", e.Number(), e.Description());
        }
    };
}

// Asks whether the game in progress may end, with the pointer on Yes; `ends` runs on Yes.
void EndCurrentGame(frmMain& f, std::function<void()> ends) {
    f.MovePointerToRegionCentre(frmMain::kRegionsMessageBox, 2);
    f.ShowMessageBox("End current game?", kButtonsYesNo, [ends = Guarded(std::move(ends))](int16_t answer) {
        if (answer == kMsgYes) ends();
    });
}

void StoreMode(int16_t mode) {
    g_intMode = mode;
    settings::Save(g_objDataFile, settings::kMode, mode);
}

}  // namespace

void frmMain::OnReleaseOptions(int region) {
    // Any release ends a drag of a volume knob.
    for (int n = 1; n <= 2; ++n)
        if (auto& knob = m_objSprites.m_asprSliderKnobs[static_cast<size_t>(n)]) knob->Active = false;
    try {
        switch (region) {
            case 2:  // Classic
                if (!ReleaseActs(2) || g_intMode == kModeClassic) break;
                if (m_blnGameInProgress) {
                    EndCurrentGame(*this, [this] {
                        HighScoreCheck();
                        SaveGamePrompt(Guarded([this] {
                            StoreMode(kModeClassic);
                            SetChecks();
                            ResetGame();
                            m_blnSuspended = false;
                        }));
                    });
                } else {
                    StoreMode(kModeClassic);
                    SetChecks();
                    ResetGame();
                }
                break;
            case 3:  // Modern (a Classic game cannot be saved: no save question)
                if (!ReleaseActs(3) || g_intMode == kModeModern) break;
                if (m_blnGameInProgress) {
                    EndCurrentGame(*this, [this] {
                        HighScoreCheck();
                        StoreMode(kModeModern);
                        SetChecks();
                        ResetGame();
                        m_blnSuspended = false;
                    });
                } else {
                    StoreMode(kModeModern);
                    SetChecks();
                }
                break;
            case 4:
            case 5:
                break;  // the volume tracks act while dragging
            case 6:  // Windowed
                if (ReleaseActs(6)) SwitchWindowMode();
                break;
            case 1:  // main menu
                if (!ReleaseActs(1)) break;
                if (m_blnGameInProgress) {
                    EndCurrentGame(*this, [this] {
                        HighScoreCheck();
                        SaveGamePrompt(Guarded([this] {
                            ResetGame();
                            SetGameState(MainMenu);
                            m_blnSuspended = false;
                        }));
                    });
                } else {
                    SetGameState(MainMenu);
                }
                break;
            case 7:  // play
                if (!ReleaseActs(7)) break;
                if (m_blnGameInProgress) {
                    SetGameState(m_blnSuspended ? Playing : GetReady);
                } else if (!g_strPlayerSection.empty()) {
                    if (g_intMode == kModeClassic) {
                        BeginGameRecording();
                        SetGameState(GetReady);
                    } else {
                        ResumeSavedGame();
                    }
                } else {
                    SetGameState(Players);
                }
                m_blnSuspended = false;
                break;
            default:
                break;
        }
    } catch (const GameError& e) {
        DebugLog().WriteError("m_MouseUp_frmOptions", e.Number(), e.Description());
    }
}

}  // namespace quelbrin
