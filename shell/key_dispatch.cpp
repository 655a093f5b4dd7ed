// Keyboard input: keys by state (pause, Escape, leaving the text screens) and typing a new player's name.
#include "audio_input/sound_effects.h"
#include "platform/system.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

constexpr size_t kNameTypingLimit = 10;  // a character is added only while the name is this long or shorter

bool IsNameCharacter(int ch) {
    return ch == ' ' || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool OnlyBlanks(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// The window's keyboard events. While a message box is open the keys are the box's (its focus, see
// shell/keyboard_controls.cpp): nothing under it sees them, and the window mode does not change under
// it either. Otherwise the game's keys by state come first; the keyboard's controls (paddles, menu
// focus) act only on a key that left the screen as it was.
void frmMain::OnKeyDown(int keyCode, int shift) {
    const bool repeat = keyCode >= 0 && keyCode < 256 && m_ablnKeyHeld[static_cast<size_t>(keyCode)];
    if (keyCode >= 0 && keyCode < 256) m_ablnKeyHeld[static_cast<size_t>(keyCode)] = true;
    m_blnKeysLastUsed = true;
    if (m_blnMsgBoxOpen) {
        MessageBoxKey(keyCode, shift, repeat);
        return;
    }
    if (WindowModeKey(keyCode, shift)) return;
    const int16_t state = m_intGameState;
    const bool passOn = !m_blnShowCongrats && !m_blnDemo;
    DispatchKeyDown(keyCode, shift);
    if (passOn && m_intGameState == state && !m_blnMsgBoxOpen) ControlKey(keyCode, shift, repeat);
}
void frmMain::OnKeyPress(int charCode) { DispatchKeyPress(charCode); }

void frmMain::PauseWhileAway() {
    if (m_intGameState != Playing || m_blnDemo || !m_blnRoundActive || m_blnPaused || m_blnMsgBoxOpen) return;
    m_blnPaused = true;
    StopEffect(kEffectFuse);
}

void frmMain::DispatchKeyDown(int keyCode, int) {
    if (m_blnStarting || m_blnMsgBoxOpen) return;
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
        case HighScoreList:
            SetGameState(MainMenu);
            break;
        case Instructions:
            // Right (the pad's too) turns to the credits as "Credits >" does; any other key goes back.
            if (keyCode == kKeyRight && !m_blnShowCredits) {
                m_blnShowCredits = true;
                break;
            }
            m_blnShowCredits = false;
            SetGameState(MainMenu);
            break;
        case BonusSummary:
        case GetReady:
        case LevelComplete:
            if (keyCode == kKeyEscape) SetGameState(Options);
            break;
        default:
            break;
    }
}

void frmMain::DispatchKeyPress(int charCode) {
    if (m_blnStarting || m_blnMsgBoxOpen) return;
    if (m_intGameState != NewPlayer) return;
    std::string& name = m_strNewPlayerName;
    if (charCode == kKeyBackspace) {
        if (!name.empty() && !OnlyBlanks(name)) name.pop_back();
    } else if (name.size() <= kNameTypingLimit && IsNameCharacter(charCode)) {
        name.push_back(static_cast<char>(charCode));
    }
}

}  // namespace quelbrin
