// The keyboard and the gamepad beside the mouse: arrows (and A/D) move the paddles, Space or Enter
// does what a click does during play; in the menus and message boxes the arrows and Tab move a focus
// (the button highlight, with the pointer resting on the focused button) and Enter or Space presses it.
// Everything goes through the same pointer handlers a mouse uses.
#include <algorithm>
#include <vector>

#include "core/conventions.h"
#include "platform/system.h"
#include "presentation/info_text.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

// -1 left, +1 right, 0 for a key that does not steer. Mirrored levels mirror it as they mirror the mouse,
// since the keys move the pointer's place, not the stack itself.
int PaddleDirection(int keyCode) {
    switch (keyCode) {
        case kKeyLeft:
        case kKeyA: return -1;
        case kKeyRight:
        case kKeyD: return 1;
        default: return 0;
    }
}

bool SteersPaddles(int state) {
    return state == Playing || state == GetReady || state == BonusSummary || state == LevelComplete;
}

}  // namespace

// The focus order of the open box's or screen's buttons: top to bottom, left to right, the way back
// before the way on.
static const std::vector<int>& FocusOrder(const frmMain& f) { return f.ActiveScreen().FocusOrder(); }

// ---- The paddles --------------------------------------------------------------------------------------

void frmMain::OnKeyUp(int keyCode, int) {
    if (keyCode >= 0 && keyCode < 256) m_ablnKeyHeld[static_cast<size_t>(keyCode)] = false;
    if (const int direction = PaddleDirection(keyCode)) m_keyDrive.Release(direction);
}

void frmMain::OnStick(float deflection) { m_keyDrive.Stick(deflection); }

void frmMain::DriveKeyPaddles() {
    if (!SteersPaddles(m_intGameState) || m_blnDemo || messageBox_.IsOpen()) {
        // Keys held into a menu or the demo do not steer once play comes back: they are pressed again.
        if (!SteersPaddles(m_intGameState) || m_blnDemo) m_keyDrive.Stop();
        return;
    }
    if (!m_keyDrive.Active() || m_blnPaused || m_blnSuspended || !m_session.Paddles().Sprites[1]) return;
    const float move = m_keyDrive.Step(clock_.Factor());
    const float stackX = m_session.Paddles().PointerXOfStack(g_intMode);
    // The mouse moved the stack since: the keys go on from where it is.
    if (NearestInt(m_sngKeyPaddleX) != NearestInt(stackX)) m_sngKeyPaddleX = stackX;
    const float lowest = static_cast<float>(g_rcPlayfield.left);
    const float highest = static_cast<float>(g_rcPlayfield.right) - m_session.Paddles().Sprites[1]->Width;
    m_sngKeyPaddleX = std::clamp(m_sngKeyPaddleX + move, lowest, std::max(lowest, highest));
    const int32_t x = NearestInt(m_sngKeyPaddleX);
    MovePaddles(x, 0);
    // The mouse goes on from here too (its next move drives from the stack's place, without a jump).
    if (objMouse) objMouse->lMouseX = x;
}

// ---- Keys by screen -------------------------------------------------------------------------------------

void frmMain::ControlKey(int keyCode, int shift, bool repeat) {
    if (m_blnStarting || m_blnLoading) return;
    const int state = m_intGameState;
    if (SteersPaddles(state)) {
        if (const int direction = PaddleDirection(keyCode)) {
            m_keyDrive.Press(direction);
            return;
        }
        // Space or Enter is a click: start the level, leave the level-complete and bonus boxes.
        if ((keyCode == kKeySpace || keyCode == kKeyReturn) && !repeat && state != Playing)
            DispatchMouseUp(kButtonLeft);
        return;
    }
    if (FocusOrder(*this).empty()) return;
    Screen& screen = ActiveScreen();
    switch (keyCode) {
        case kKeyUp: MoveFocus(-1); break;
        case kKeyDown: MoveFocus(1); break;
        case kKeyTab: MoveFocus((shift & 1) ? -1 : 1); break;
        case kKeyLeft:
        case kKeyRight:
            // A control of the screen's own (a volume slider) may take the key; else the focus moves.
            if (!screen.ControlKey(keyCode, FocusedRegion())) MoveFocus(keyCode == kKeyLeft ? -1 : 1);
            break;
        case kKeyDelete:
            // The focused player's delete box.
            screen.ControlKey(keyCode, FocusedRegion());
            break;
        case kKeySpace:
            // On a screen that takes typed text a blank belongs to it.
            if (!screen.SpacePresses() || repeat) break;
            PressFocus();
            break;
        case kKeyReturn:
            if (!repeat && (shift & 4) == 0) PressFocus();
            break;
        default:
            break;
    }
}

void frmMain::MessageBoxKey(int keyCode, int shift, bool repeat) {
    switch (keyCode) {
        case kKeyUp:
        case kKeyLeft: MoveFocus(-1); break;
        case kKeyDown:
        case kKeyRight: MoveFocus(1); break;
        case kKeyTab: MoveFocus((shift & 1) ? -1 : 1); break;
        case kKeySpace:
        case kKeyReturn:
            // A key already held when the box opened repeats: it never answers the box.
            if (!repeat && (shift & 4) == 0) PressFocus();
            break;
        default:
            break;
    }
}

// ---- Focus ----------------------------------------------------------------------------------------------

int frmMain::FocusedRegion() const {
    if (!m_objSprites.m_sprHighlight || !m_objSprites.m_sprHighlight->Active) return 0;
    const std::vector<int>& order = FocusOrder(*this);
    const int region = m_objSprites.m_sprHighlight->Region_HighLight;
    return std::find(order.begin(), order.end(), region) != order.end() ? region : 0;
}

void frmMain::MoveFocus(int step) {
    const std::vector<int>& order = FocusOrder(*this);
    if (order.empty()) return;
    const int n = static_cast<int>(order.size());
    // The highlight gone with the pointer off the controls: the arrows go on from where it was.
    const int current = FocusedRegion() != 0 ? FocusedRegion() : m_intLastFocus;
    const auto at = std::find(order.begin(), order.end(), current);
    int next;
    if (current == 0 || at == order.end()) {
        next = step > 0 ? 0 : n - 1;
    } else {
        next = ((static_cast<int>(at - order.begin()) + step) % n + n) % n;
    }
    FocusOn(order[static_cast<size_t>(next)]);
}

void frmMain::FocusOn(int region) {
    const Rect& r = ActiveScreen().Region(region);
    PointAt(NearestInt(r.left + (r.right - r.left) / 2.0), NearestInt(r.top + (r.bottom - r.top) / 2.0));
    ShowFocusOn(region);
}

std::string frmMain::CallToAction(const std::string& clickText) const {
    using namespace info;
    if (!m_blnKeysLastUsed) return clickText;
    static const std::pair<const char*, const char*> kWords[] = {
        {kClickToMenu, kKeyToMenu},         {kClickToReturn, kKeyToReturn}, {kClickToContinue, kKeyToContinue},
        {kClickToBegin, kKeyToBegin},       {kClickToResume, kKeyToResume},
    };
    for (const auto& [click, key] : kWords)
        if (clickText == click) return key;
    return clickText;
}

void frmMain::ShowDefaultFocus() {
    if (messageBox_.IsOpen()) return;
    if (const int region = ActiveScreen().DefaultFocus()) FocusOn(region);
}

void frmMain::PressFocus() {
    const std::vector<int>& order = FocusOrder(*this);
    if (order.empty()) return;
    // Nothing focused yet: the first button (a box's default button is focused when it opens).
    // The screen may do what the key does itself (the name field), or press another button.
    const int region = ActiveScreen().PressFocus(FocusedRegion() != 0 ? FocusedRegion() : order.front());
    if (region == 0) return;
    FocusOn(region);
    DispatchMouseDown(kButtonLeft);
    DispatchMouseUp(kButtonLeft);
}

void frmMain::PointAt(int32_t x, int32_t y) {
    if (objMouse) {
        objMouse->lMouseX = x;
        objMouse->lMouseY = y;
    }
    if (g_blnWindowed && m_platform.window && !MouseDeviceHeld()) m_platform.window->WarpPointer(x, y);
    DispatchMouseMove(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace quelbrin
