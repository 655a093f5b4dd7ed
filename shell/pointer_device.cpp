// Who drives the pointer: the mouse device while the game holds it (in full screen from the end of
// loading on, in a window during play), the window's own pointer events otherwise.
#include <algorithm>

#include "input/mouse_device.h"
#include "persistence/debug_log.h"
#include "core/conventions.h"
#include "level_data/variant.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

// The window as the mouse device knows it (none when the game runs without a window).
WindowHandle HandleOf(const Window* window) { return window ? window->NativeHandle() : nullptr; }

}  // namespace

// "Options"/"MouseSpeed": a percentage kept within 25 to 400; anything unreadable is 100.
int32_t frmMain::MouseSpeedSetting() const {
    const double value = Val(settings::Get(g_objDataFile, settings::kMouseSpeed));
    if (!(value > 0)) return 100;
    return std::clamp(NearestInt(value), settings::kMouseSpeedMin, settings::kMouseSpeedMax);
}

bool frmMain::InitMouse() {
    int line = 0;
    try {
        const WindowHandle window = HandleOf(m_platform.window);
        line = 1;
        if (!m_objDI) {
            // The platform makes the mouse device, unless one was put in its place.
            auto di = std::make_unique<InputSystem>(m_fnMouseDevice ? m_fnMouseDevice
                                                                        : m_platform.system->MouseDevices());
            di->Startup(window);
            m_objDI = std::move(di);
        }
        line = 2;
        // A new wrapper replaces (and releases) the previous one.
        objMouse.reset();
        objMouse = std::make_unique<MouseDevice>();
        objMouse->MouseMove = [this](int32_t x, int32_t y) { objMouse_MouseMove(x, y); };
        objMouse->MouseDown = [this](int32_t button) { objMouse_MouseDown(button); };
        objMouse->MouseUp = [this](int32_t button) { objMouse_MouseUp(button); };
        line = 3;
        objMouse->Startup(*m_objDI, window);
        line = 4;
        objMouse->RelativeMotion = false;
        objMouse->MotionPercent = MouseSpeedSetting();
        // The pointer starts over the paddles, so they do not jump.
        if (m_session.Paddles().Sprites[1]) objMouse->lMouseX = NearestInt(m_session.Paddles().Sprites[1]->LocationX);
        m_blnMouseLost = false;
        return true;
    } catch (const GameError& e) {
        DebugLog().WriteError("InitMouse", e.Number(), e.Description(), line);
    } catch (const std::exception& e) {
        DebugLog().WriteError("InitMouse", 0, e.what(), line);
    }
    m_blnMouseLost = true;
    return false;
}

void frmMain::KillMouse() {
    if (!objMouse) return;
    try {
        objMouse->Shutdown();
        objMouse.reset();
        // The system cursor takes over where the paddles are.
        if (m_session.Paddles().Sprites[1] && m_platform.window)
            m_platform.window->WarpPointer(NearestInt(m_session.Paddles().Sprites[1]->LocationX), 216);
    } catch (const GameError& e) {
        DebugLog().WriteError("frmMain.KillMouse", e.Number(), e.Description());
    } catch (const std::exception& e) {
        DebugLog().WriteError("frmMain.KillMouse", 0, e.what());
    }
}

bool frmMain::HasMouseDevice() const { return objMouse != nullptr; }

bool frmMain::MouseDeviceHeld() const { return objMouse && objMouse->diDev_Mouse(); }

void frmMain::CheckMouse(int width, int height) {
    if (objMouse) objMouse->Check_Mouse(width, height);
}

void frmMain::MovePointerTo(const Rect& r) {
    try {
        const int32_t x = NearestInt(r.left + (r.right - r.left) / 2.0);
        const int32_t y = NearestInt(r.top + (r.bottom - r.top) / 2.0);
        if (g_blnWindowed) {
            // The window reports the move of its cursor; without a window it is reported here.
            if (m_platform.window) {
                m_platform.window->WarpPointer(x, y);
            } else {
                DispatchMouseMove(static_cast<float>(x), static_cast<float>(y));
            }
        } else if (objMouse) {
            // The device's position is the pointer: the next poll moves on from the centre. (It is not
            // set back by the motion of the last poll, which would leave the pointer off the button
            // whenever the mouse was moving, as it usually is when a level ends.)
            objMouse->lMouseX = x;
            objMouse->lMouseY = y;
            DispatchMouseMove(static_cast<float>(objMouse->lMouseX), static_cast<float>(objMouse->lMouseY));
        } else {
            DispatchMouseMove(static_cast<float>(x), static_cast<float>(y));
        }
    } catch (const std::exception&) {
        m_platform.system->Beep();
    }
}

}  // namespace quelbrin
