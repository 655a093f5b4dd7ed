// The main form's life and the routing of window events to the input handlers.
#include "shell/frm_main.h"

#include "shell/conventions.h"

namespace quelbrin {

frmMain::frmMain(PlatformServices platform) : m_platform(platform) {
    InitGeometry();
    for (auto& regions : m_aRegions) regions.resize(1);  // numbers count from 1
}

frmMain::~frmMain() = default;

// Window events: the window's own pointer events reach the same handlers as the mouse device's.
void frmMain::OnMouseMove(int, int, float x, float y) {
    DispatchMouseMove(static_cast<float>(NearestInt(x)), static_cast<float>(NearestInt(y)));
}

void frmMain::OnMouseDown(int button, int, float x, float y) {
    if (m_blnStarting || y < 0) return;
    DispatchMouseDown(button, x, y);
}

void frmMain::OnMouseUp(int button, int, float x, float y) {
    if (m_blnStarting || y < 0) return;
    DispatchMouseUp(button, x, y);
}

void frmMain::OnKeyDown(int keyCode, int shift) { DispatchKeyDown(keyCode, shift); }
void frmMain::OnKeyPress(int charCode) { DispatchKeyPress(charCode); }

}  // namespace quelbrin
