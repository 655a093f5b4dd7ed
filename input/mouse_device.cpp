#include "input/mouse_device.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/conventions.h"

namespace quelbrin {

// --- InputSystem ---

InputSystem::InputSystem(RelativeMouseFactory factory) : m_factory(std::move(factory)) {}

void InputSystem::Startup(WindowHandle) { m_objDI = m_factory; }

// --- MouseDevice ---

MouseDevice::MouseDevice() : m_alive(std::make_shared<bool>(true)) {}

MouseDevice::~MouseDevice() {
    *m_alive = false;
    Shutdown();
}

void MouseDevice::Startup(const InputSystem& di, WindowHandle hWindow) {
    if (!di.DIObj()) throw GameError(kErrObjectMissing, "clsDIMouse8", "Object variable not set (no mouse device)");
    Shutdown();
    std::unique_ptr<RelativeMouse> device = di.DIObj()(hWindow);
    if (!device) throw GameError(kErrObjectMissing, "clsDIMouse8", "no mouse device");
    device->Acquire();  // a refused capture goes to the caller; the device is dropped
    m_device = std::move(device);
}

void MouseDevice::Shutdown() {
    if (!m_device) return;
    m_device->Unacquire();
    m_device.reset();
}

namespace {

int32_t ClampToScreen(int32_t position, int32_t motion, int32_t size) {
    int64_t value = static_cast<int64_t>(position) + motion;
    if (value < 0) value = 0;
    if (value >= size) value = static_cast<int64_t>(size) - 1;
    return static_cast<int32_t>(value);
}

}  // namespace

void MouseDevice::Check_Mouse(int32_t lScreenWidth, int32_t lScreenHeight) {
    if (!m_device || !m_device->ReadState(m_state)) return;
    // Every press and release since the last poll, in order: a click between two polls is not lost.
    const std::vector<MouseButtonChange> changes = m_device->TakeButtonChanges();
    // The speed scales the motion; what a poll cannot move by (a fraction of a count) waits for the next.
    auto scaled = [this](int32_t motion, int64_t& rest) {
        if (MotionPercent == 100 && rest == 0) return motion;
        const int64_t hundredths = static_cast<int64_t>(motion) * MotionPercent + rest;
        const int64_t whole = hundredths / 100;
        rest = hundredths - whole * 100;
        return static_cast<int32_t>(std::clamp<int64_t>(whole, INT32_MIN, INT32_MAX));
    };
    m_lngStateX = scaled(m_state.lX, m_lngRestX);
    m_lngStateY = scaled(m_state.lY, m_lngRestY);
    lMouseX = ClampToScreen(lMouseX, m_lngStateX, lScreenWidth);
    lMouseY = ClampToScreen(lMouseY, m_lngStateY, lScreenHeight);

    // The handlers run right here; one of them may destroy this wrapper.
    const std::shared_ptr<bool> alive = m_alive;

    if (lMouseX != m_lngLastX || lMouseY != m_lngLastY) {
        const int32_t x = RelativeMotion ? m_lngStateX : lMouseX;
        const int32_t y = RelativeMotion ? m_lngStateY : lMouseY;
        if (auto handler = MouseMove) {
            handler(x, y);
            if (!*alive) return;
        }
        // Taken after the handler: a handler that moved the pointer has reported that place.
        m_lngLastX = lMouseX;
        m_lngLastY = lMouseY;
    }
    // The buttons come from the presses and releases alone, never from the state read now: a click
    // quicker than the polls is a press and a release. One that repeats the last one reported of its
    // button (a release of a button held when the mouse was taken) changes nothing.
    auto report = [&](int32_t button, uint8_t byte) {
        const uint8_t now = byte != 0 ? 0x80 : 0;
        if (button < 0 || button >= 4 || now == m_abytLastButtons[button]) return true;
        m_abytLastButtons[button] = now;
        if (auto handler = now != 0 ? MouseDown : MouseUp) {
            handler(button);
            if (!*alive) return false;
        }
        return true;
    };
    for (const MouseButtonChange& c : changes)
        if (!report(c.button, c.pressed ? 0x80 : 0)) return;
}

}  // namespace quelbrin
