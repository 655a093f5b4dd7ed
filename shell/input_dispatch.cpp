// Pointer input: the window's and the mouse device's events, routed by state, and the hover, press and
// release pattern every menu screen and the message box share (each screen holds its own orders).
#include "audio_input/sound_effects.h"
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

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
static void Hover(frmMain& f, const Screen& screen) {
    const ScreenPattern* pattern = screen.Pattern();
    if (!f.m_objSprites.m_sprHighlight || !pattern) return;
    const ScreenPattern& p = *pattern;
    cSprite& h = *f.m_objSprites.m_sprHighlight;
    const int region = screen.FindRegion(p.hover, f.PointerX(), f.PointerY());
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
    PlaceHighlight(h, screen.Region(region), p.placement);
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
static int Release(frmMain& f, const Screen& screen) {
    const int region = screen.FindRegion(screen.Pattern()->release, f.PointerX(), f.PointerY());
    if (region == 0) f.ResetHighlight();
    return region;
}

void frmMain::ShowFocusOn(int region) {
    if (!m_objSprites.m_sprHighlight || region == 0) return;
    const Screen& screen = ActiveScreen();
    const ScreenPattern* p = screen.Pattern();
    if (!p) return;
    cSprite& h = *m_objSprites.m_sprHighlight;
    m_blnFocusByKeys = true;
    m_intLastFocus = region;
    if (h.Active && h.Region_HighLight == region) return;
    PlaceHighlight(h, screen.FocusRect(region), p->placement);
    h.FrameCurrent = p->hoverFrame;
    PlayEffect(kEffectBeep);
    h.Region_HighLight = region;
    h.Active = true;
    h.SetVertexes();
}

void frmMain::ShowDefaultButton(int region) {
    if (!m_objSprites.m_sprHighlight || region == 0) return;
    const Screen& box = screens_.At(ScreenRegistry::kMessageBoxSlot);
    const ScreenPattern& p = *box.Pattern();
    cSprite& h = *m_objSprites.m_sprHighlight;
    PlaceHighlight(h, box.Region(region), p.placement);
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
        Hover(*this, ActiveScreen());
        return;
    }
    switch (m_intGameState) {
        case Playing:
        case BonusSummary:
        case GetReady:
        case LevelComplete:
            MovePaddles(NearestInt(x), NearestInt(y));
            break;
        default: {
            Screen& screen = ActiveScreen();
            screen.PointerMoved(NearestInt(x), NearestInt(y));
            Hover(*this, screen);
            break;
        }
    }
}

void frmMain::DispatchMouseDown(int) {
    if (Watching() && !messageBox_.IsOpen()) return;
    Screen& screen = ActiveScreen();
    const ScreenPattern* p = screen.Pattern();
    const int region = p ? screen.FindRegion(p->press, PointerX(), PointerY()) : 0;
    // The screen's own presses (the markers, a text screen's button) take the place of the pressed look.
    if (screen.Press(region) || !p) return;
    Press(*this, *p, region);
}

void frmMain::DispatchMouseUp(int) {
    if (Watching() && !messageBox_.IsOpen()) {
        WatchKey(kKeyP);  // a click pauses and goes on
        return;
    }
    if (messageBox_.IsOpen()) {
        Screen& box = ActiveScreen();
        box.Release(Release(*this, box));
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
        case GameOver:
            SetGameState(MainMenu);
            break;
        case BonusSummary:
        case LevelComplete:
        case GetReady:
            AdvanceFromLevelScreen();
            break;
        default: {
            // A screen with buttons: the one released over after being pressed over acts.
            Screen& screen = ActiveScreen();
            screen.Release(screen.Pattern() ? Release(*this, screen) : 0);
            break;
        }
    }
}

Screen& frmMain::ActiveScreen() const { return screens_.At(messageBox_.IsOpen() ? ScreenRegistry::kMessageBoxSlot : m_intGameState); }

}  // namespace quelbrin
