// Keyboard input: keys by state (pause, Escape, leaving the text screens); a screen's own keys and
// typed characters go to the screen.
#include "audio_input/sound_effects.h"
#include "platform/system.h"
#include "shell/frm_main.h"

namespace quelbrin {

// The window's keyboard events. While a message box is open the keys are the box's (its focus, see
// shell/keyboard_controls.cpp): nothing under it sees them, and the window mode does not change under
// it either. Otherwise the game's keys by state come first; the keyboard's controls (paddles, menu
// focus) act only on a key that left the screen as it was.
void frmMain::OnKeyDown(int keyCode, int shift) {
    const bool repeat = keyCode >= 0 && keyCode < 256 && m_ablnKeyHeld[static_cast<size_t>(keyCode)];
    if (keyCode >= 0 && keyCode < 256) m_ablnKeyHeld[static_cast<size_t>(keyCode)] = true;
    m_blnKeysLastUsed = true;
    if (messageBox_.IsOpen()) {
        MessageBoxKey(keyCode, shift, repeat);
        return;
    }
    if (WindowModeKey(keyCode, shift)) return;
    if (WatchKey(keyCode)) return;
    const int16_t state = m_intGameState;
    const bool passOn = !m_blnShowCongrats && !m_blnDemo;
    DispatchKeyDown(keyCode, shift);
    if (passOn && m_intGameState == state && !messageBox_.IsOpen()) ControlKey(keyCode, shift, repeat);
}
void frmMain::OnKeyPress(int charCode) { DispatchKeyPress(charCode); }

void frmMain::PauseWhileAway() {
    if (m_intGameState != Playing || m_blnDemo || !m_blnRoundActive || m_blnPaused || messageBox_.IsOpen()) return;
    m_blnPaused = true;
    StopEffect(kEffectFuse);
}

void frmMain::DispatchKeyDown(int keyCode, int shift) {
    if (m_blnStarting || messageBox_.IsOpen()) return;
    if (m_blnShowCongrats) {
        // Any key ends the game after the last level; the play-again question follows.
        m_blnShowCongrats = false;
        SetGameState(GameOver);
        return;
    }
    if (keyCode == kKeyAlt) return;  // swallowed

    switch (m_intGameState) {
        case Playing:
            if (m_blnDemo) {
                EndDemo();
            } else if (keyCode == kKeyP) {
                if (!m_blnRoundActive) break;
                if (!m_blnPaused) {
                    m_blnPaused = true;
                    StopEffect(kEffectFuse);
                } else {
                    m_blnPaused = false;
                    PlayEffect(kEffectFuse);
                }
            } else if (keyCode == kKeyEscape) {
                // Leave the level for the options screen; it waits there, suspended.
                StopEffect(kEffectFuse);
                m_blnSuspended = true;
                m_blnPaused = false;
                if (g_blnWindowed) KillMouse();
                SetGameState(Options);
            }
            break;
        case Loading:
            m_blnLoading = false;
            SetGameState(MainMenu);
            break;
        case Demo:
            SetGameState(MainMenu);
            break;
        case BonusSummary:
        case GetReady:
        case LevelComplete:
            if (keyCode == kKeyEscape) SetGameState(Options);
            break;
        default:
            ActiveScreen().Key(keyCode, shift);
            break;
    }
}

void frmMain::DispatchKeyPress(int charCode) {
    if (m_blnStarting || messageBox_.IsOpen()) return;
    ActiveScreen().Char(charCode);
}

}  // namespace quelbrin
