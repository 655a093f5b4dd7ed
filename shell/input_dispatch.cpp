// Pointer input: the window's and the mouse device's events, routed by state, and the hover, press and
// release pattern every menu screen and the message box share.
#include "audio_input/sound_effects.h"
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

const std::vector<int> kCreditsButton{1};

// Where the highlight goes over a region's rectangle.
enum class Placement {
    Exact,     // the rectangle itself
    Inset,     // one pixel in on each side
    MsgButton  // left + 5, top + 4, width - 2, height 16
};

// How one screen runs the common pattern.
struct ScreenPattern {
    int regions;                          // slot of the screen's rectangles
    std::vector<int> hover;               // test order while moving
    std::vector<int> press;               // test order on a press
    std::vector<int> release;             // test order on a release
    int noHoverFirst, noHoverLast;        // regions the highlight does not follow (0, 0: none)
    float hoverFrame, pressedFrame;
    Placement placement;
};

const ScreenPattern kMainMenu{MainMenu, {6, 3, 5, 4, 2, 1}, {6, 3, 5, 4, 2, 1}, {1, 2, 4, 5, 3, 6},
                              0, 0, 0, 1, Placement::Exact};
const ScreenPattern kOptions{Options, {7, 6, 5, 4, 3, 2, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {2, 3, 4, 5, 6, 1, 7},
                             2, 6, 0, 1, Placement::Exact};
const ScreenPattern kPlayers{Players, {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                             {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12}, 1, 5, 4, 5, Placement::Inset};
// Regions 4 and 5 are small boxes with no action; the panel does not draw them, so neither hover nor
// press lights them (a glow over bare panel would beckon for nothing). Releases still test them.
const ScreenPattern kNewPlayer{NewPlayer, {3, 2, 1}, {3, 2, 1}, {5, 4, 3, 2, 1}, 1, 1, 4, 5, Placement::Inset};
const ScreenPattern kLevelSelect{LevelSelect, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                                 {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                 1, 10, 4, 5, Placement::Inset};
// The message box tests only the buttons of the open set, the last one first.
const ScreenPattern kMsgBoxOk{0, {1}, {1}, {1}, 0, 0, 4, 5, Placement::MsgButton};
const ScreenPattern kMsgBoxYesNo{0, {3, 2}, {3, 2}, {3, 2}, 0, 0, 4, 5, Placement::MsgButton};
const ScreenPattern kMsgBoxYesNoCancel{0, {7, 6, 5}, {7, 6, 5}, {7, 6, 5}, 0, 0, 4, 5, Placement::MsgButton};

const ScreenPattern* MenuPattern(int state) {
    switch (state) {
        case MainMenu: return &kMainMenu;
        case Options: return &kOptions;
        case Players: return &kPlayers;
        case NewPlayer: return &kNewPlayer;
        case LevelSelect: return &kLevelSelect;
        default: return nullptr;
    }
}

const ScreenPattern& MessageBoxPattern(int16_t buttons) {
    switch (buttons) {
        case kButtonsYesNo: return kMsgBoxYesNo;
        case kButtonsYesNoCancel: return kMsgBoxYesNoCancel;
        default: return kMsgBoxOk;
    }
}

}  // namespace

// ---- The two sources of pointer events ------------------------------------------------------------

// The window's own pointer events drive the game only in a window, and not while the mouse device is
// held (the device then reports the pointer itself).
void frmMain::OnMouseMove(int, int, float x, float y) {
    if (!g_blnWindowed || MouseDeviceHeld()) return;
    // The pointer put where it already is (the keys' focus warps it there) is no use of the mouse.
    if (NearestInt(x) != PointerX() || NearestInt(y) != PointerY()) m_blnKeysLastUsed = false;
    DispatchMouseMove(static_cast<float>(NearestInt(x)), static_cast<float>(NearestInt(y)));
}

void frmMain::OnMouseDown(int button, int, float x, float y) {
    if (m_blnStarting || y < 0 || !g_blnWindowed || MouseDeviceHeld()) return;
    m_blnKeysLastUsed = false;
    // A press always acts where the window saw it, even when no movement was reported before it.
    if (NearestInt(x) != PointerX() || NearestInt(y) != PointerY()) OnMouseMove(button, 0, x, y);
    DispatchMouseDown(button);
}

void frmMain::OnMouseUp(int button, int, float x, float y) {
    if (m_blnStarting || y < 0 || !g_blnWindowed || MouseDeviceHeld()) return;
    if (NearestInt(x) != PointerX() || NearestInt(y) != PointerY()) OnMouseMove(button, 0, x, y);
    DispatchMouseUp(button);
}

void frmMain::objMouse_MouseMove(int32_t x, int32_t y) {
    if (x != PointerX() || y != PointerY()) m_blnKeysLastUsed = false;
    DispatchMouseMove(static_cast<float>(x), static_cast<float>(y));
}
void frmMain::objMouse_MouseDown(int32_t button) {
    m_blnKeysLastUsed = false;
    DispatchMouseDown(button);
}
void frmMain::objMouse_MouseUp(int32_t button) { DispatchMouseUp(button); }

// ---- The pointer ------------------------------------------------------------------------------------

int32_t frmMain::PointerX() const { return NearestInt(m_objSprites.m_sprPointer ? m_objSprites.m_sprPointer->LocationX : m_sngPointerX); }
int32_t frmMain::PointerY() const { return NearestInt(m_objSprites.m_sprPointer ? m_objSprites.m_sprPointer->LocationY : m_sngPointerY); }

void frmMain::ResetHighlight() {
    m_blnFocusByKeys = false;
    m_intLastFocus = 0;
    if (!m_objSprites.m_sprHighlight) return;
    m_objSprites.m_sprHighlight->Active = false;
    m_objSprites.m_sprHighlight->FrameCurrent = 0;
    m_objSprites.m_sprHighlight->Region_HighLight = 0;
    m_objSprites.m_sprHighlight->Region_MouseDown = 0;
}

bool frmMain::ReleaseActs(int region) const {
    return region != 0 && m_objSprites.m_sprHighlight && m_objSprites.m_sprHighlight->Region_MouseDown == region;
}

// ---- The common pattern -----------------------------------------------------------------------------

namespace {

void PlaceHighlight(cSprite& h, const Rect& r, Placement placement) {
    const float width = static_cast<float>(r.right - r.left), height = static_cast<float>(r.bottom - r.top);
    switch (placement) {
        case Placement::Exact:
            h.LocationX = static_cast<float>(r.left);
            h.LocationY = static_cast<float>(r.top);
            h.Width = width;
            h.Height = height;
            break;
        case Placement::Inset:
            h.LocationX = static_cast<float>(r.left + 1);
            h.LocationY = static_cast<float>(r.top + 1);
            h.Width = width - 2;
            h.Height = height - 2;
            break;
        case Placement::MsgButton:
            h.LocationX = static_cast<float>(r.left + 5);
            h.LocationY = static_cast<float>(r.top + 4);
            h.Width = width - 2;
            h.Height = 16;
            break;
    }
}

}  // namespace

// Hover: the highlight follows the pointer over the screen's buttons, with a beep on each new button.
static void Hover(frmMain& f, const ScreenPattern& p) {
    if (!f.m_objSprites.m_sprHighlight) return;
    cSprite& h = *f.m_objSprites.m_sprHighlight;
    const int region = f.FindRegion(p.regions, p.hover, f.PointerX(), f.PointerY());
    if (region != 0 && region >= p.noHoverFirst && region <= p.noHoverLast) return;
    if (region == 0) {
        // The keys' focus stays put until the pointer is over a control of its own.
        if (f.m_blnFocusByKeys) return;
        h.Active = false;
        h.FrameCurrent = 0;
        h.Region_HighLight = 0;
        return;
    }
    if (h.Active && h.FrameCurrent == p.pressedFrame) {
        // A pressed button keeps its look while the pointer stays on it.
        if (region == h.Region_HighLight) return;
        h.Active = false;
        h.FrameCurrent = 0;
        h.Region_HighLight = 0;
    }
    f.m_blnFocusByKeys = false;
    f.m_intLastFocus = region;
    PlaceHighlight(h, f.RegionRect(p.regions, region), p.placement);
    h.FrameCurrent = p.hoverFrame;
    if (region != h.Region_HighLight) f.PlayEffect(kEffectBeep);
    h.Region_HighLight = region;
    h.Active = true;
    h.SetVertexes();
}

// Press: the highlight shows the pressed look and remembers where the press happened.
static void Press(frmMain& f, const ScreenPattern& p, int region) {
    if (!f.m_objSprites.m_sprHighlight) return;
    cSprite& h = *f.m_objSprites.m_sprHighlight;
    h.FrameCurrent = p.pressedFrame;
    h.Region_MouseDown = region;
    h.SetVertexes();
}

// Release: the region under the pointer, and the highlight reset when that is none.
static int Release(frmMain& f, const ScreenPattern& p) {
    const int region = f.FindRegion(p.regions, p.release, f.PointerX(), f.PointerY());
    if (region == 0) f.ResetHighlight();
    return region;
}

void frmMain::MarkPlayerRow(int row) {
    if (m_objSprites.m_sprPanel) {
        cSprite& m = *m_objSprites.m_sprPanel;
        const Rect& r = RegionRect(Players, row);
        m.FrameCurrent = 2;
        m.LocationX = static_cast<float>(r.left);
        m.LocationY = static_cast<float>(r.top);
        m.Width = static_cast<float>(r.right - r.left);
        m.Height = static_cast<float>(r.bottom - r.top);
        m.Region_MouseDown = row;
        m.Active = true;
        m.SetVertexes();
    }
}

void frmMain::MarkLevelGroup(int group) {
    if (m_objSprites.m_sprPanel) {
        cSprite& m = *m_objSprites.m_sprPanel;
        const Rect& r = RegionRect(LevelSelect, group);
        // A gold frame of its own: the keys' focus and the pointer's highlight are the cyan glow.
        m.FrameCurrent = 6;
        m.Width = 48;
        m.Height = 24;
        m.LocationX = static_cast<float>(r.left) + static_cast<float>(r.right - r.left) / 2 - 24;
        m.LocationY = static_cast<float>(r.top) + static_cast<float>(r.bottom - r.top) / 2 - 12;
        m.Region_MouseDown = group;
        m.Active = true;
        m.SetVertexes();
    }
}

// The options' check boxes and volume sliders are small: their focus takes the whole line of the
// control with its label, as wide a mark as a button's.
static Rect FocusRect(const frmMain& f, int screen, int region) {
    const Rect& r = f.RegionRect(screen, region);
    if (screen != Options || region < 2 || region > 6) return r;
    // Left edge of the label, relative to the control's own left edge.
    constexpr int32_t kLabelLead[7] = {0, 0, 64, 70, 47, 57, 82};
    const int32_t middle = (r.top + r.bottom) / 2;
    return Rect{r.left - kLabelLead[region], middle - 8, r.right + 2, middle + 8};
}

void frmMain::ShowFocusOn(int region) {
    if (!m_objSprites.m_sprHighlight || region == 0) return;
    const ScreenPattern* p = messageBox_.IsOpen() ? &MessageBoxPattern(messageBox_.Buttons()) : MenuPattern(m_intGameState);
    if (!p) return;
    cSprite& h = *m_objSprites.m_sprHighlight;
    m_blnFocusByKeys = true;
    m_intLastFocus = region;
    if (h.Active && h.Region_HighLight == region) return;
    PlaceHighlight(h, FocusRect(*this, p->regions, region), p->placement);
    h.FrameCurrent = p->hoverFrame;
    PlayEffect(kEffectBeep);
    h.Region_HighLight = region;
    h.Active = true;
    h.SetVertexes();
}

void frmMain::ShowDefaultButton(int region) {
    if (!m_objSprites.m_sprHighlight || region == 0) return;
    const ScreenPattern& p = MessageBoxPattern(messageBox_.Buttons());
    cSprite& h = *m_objSprites.m_sprHighlight;
    PlaceHighlight(h, RegionRect(p.regions, region), p.placement);
    h.FrameCurrent = p.hoverFrame;
    h.Region_HighLight = region;
    m_intLastFocus = region;
    h.Active = true;
    h.SetVertexes();
}

// ---- Dispatch by state ------------------------------------------------------------------------------

void frmMain::DispatchMouseMove(float x, float y) {
    if (m_blnStarting || m_blnLoading) return;
    m_sngPointerX = x;
    m_sngPointerY = y;
    if (m_objSprites.m_sprPointer) {
        m_objSprites.m_sprPointer->LocationX = x;
        m_objSprites.m_sprPointer->LocationY = y;
        m_objSprites.m_sprPointer->SetVertexes();
    }
    if (messageBox_.IsOpen()) {
        Hover(*this, MessageBoxPattern(messageBox_.Buttons()));
        return;
    }
    switch (m_intGameState) {
        case Playing:
        case BonusSummary:
        case GetReady:
        case LevelComplete:
            MovePaddles(NearestInt(x), NearestInt(y));
            break;
        case Options:
            DragVolumeSliders();
            Hover(*this, kOptions);
            break;
        case MainMenu:
        case Players:
        case NewPlayer:
        case LevelSelect:
            Hover(*this, *MenuPattern(m_intGameState));
            break;
        default:
            break;
    }
}

void frmMain::DispatchMouseDown(int) {
    if (Watching() && !messageBox_.IsOpen()) return;
    if (messageBox_.IsOpen()) {
        const ScreenPattern& p = MessageBoxPattern(messageBox_.Buttons());
        Press(*this, p, FindRegion(p.regions, p.press, PointerX(), PointerY()));
        return;
    }
    const ScreenPattern* p = MenuPattern(m_intGameState);
    if (m_intGameState == Instructions) {
        if (FindRegion(Instructions, kCreditsButton, PointerX(), PointerY()) == 1 && m_objSprites.m_sprHighlight) {
            m_objSprites.m_sprHighlight->Region_MouseDown = 1;
            m_objSprites.m_sprHighlight->FrameCurrent = 1;
        }
        return;
    }
    if (!p) return;
    const int region = FindRegion(p->regions, p->press, PointerX(), PointerY());
    if (m_intGameState == Players && region >= 1 && region <= 5) {
        MarkPlayerRow(region);
        PlayEffect(kEffectBeep);
        return;
    }
    if (m_intGameState == LevelSelect && region >= 1 && region <= 10) {
        MarkLevelGroup(region);
        PlayEffect(kEffectBeep);
        return;
    }
    if (m_intGameState == Options && (region == 8 || region == 9)) {
        // Holding a volume knob starts dragging it.
        if (auto& knob = m_objSprites.m_asprSliderKnobs[static_cast<size_t>(region - 7)]) knob->Active = true;
    }
    Press(*this, *p, region);
}

void frmMain::DispatchMouseUp(int) {
    if (Watching() && !messageBox_.IsOpen()) {
        WatchKey(kKeyP);  // a click pauses and goes on
        return;
    }
    if (messageBox_.IsOpen()) {
        OnReleaseMessageBox(Release(*this, MessageBoxPattern(messageBox_.Buttons())));
        return;
    }
    if (m_blnShowCongrats) {
        // A click on the congratulations ends the game; the new state handles the click too.
        m_blnShowCongrats = false;
        SetGameState(GameOver);
    }
    switch (m_intGameState) {
        case Playing:
            if (m_blnDemo) EndDemo();
            break;
        case Loading:
            m_blnLoading = false;
            SetGameState(MainMenu);
            break;
        case Demo:
        case HighScoreList:
        case GameOver:
            SetGameState(MainMenu);
            break;
        case Instructions:
            OnReleaseInstructions(FindRegion(Instructions, kCreditsButton, PointerX(), PointerY()));
            break;
        case MainMenu: OnReleaseMainMenu(Release(*this, kMainMenu)); break;
        case Options: OnReleaseOptions(Release(*this, kOptions)); break;
        case Players: OnReleasePlayers(Release(*this, kPlayers)); break;
        case NewPlayer: OnReleaseNewPlayer(Release(*this, kNewPlayer)); break;
        case LevelSelect: OnReleaseLevelSelect(Release(*this, kLevelSelect)); break;
        case BonusSummary:
        case LevelComplete:
        case GetReady:
            AdvanceFromLevelScreen();
            break;
        default:
            break;
    }
}

}  // namespace quelbrin
