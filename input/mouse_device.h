#pragma once
// The mouse device: the input system owner and the mouse wrapper that keeps its own pointer
// position from the mouse's relative motion and turns each poll into pointer events.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/relative_mouse.h"

namespace quelbrin {

// Owns the input system the mouse device is created from (clsDirectInput8 in the game's description).
class InputSystem {
public:
    // `factory` creates the system mouse device (the platform supplies it); empty: there is no mouse.
    explicit InputSystem(RelativeMouseFactory factory = {});

    void Startup(WindowHandle lWindowHandle);

    // The input system: makes the mouse device. Empty before Startup.
    const RelativeMouseFactory& DIObj() const { return m_objDI; }

private:
    RelativeMouseFactory m_factory;
    RelativeMouseFactory m_objDI;
};

// The mouse (clsDIMouse8 in the game's description; its errors are still logged under that name).
class MouseDevice {
public:
    MouseDevice();
    ~MouseDevice();
    MouseDevice(const MouseDevice&) = delete;
    MouseDevice& operator=(const MouseDevice&) = delete;

    // Events, raised inside Check_Mouse in this order: one move, then every press and release since
    // the last poll in the order they happened.
    // A handler may change lMouseX / lMouseY, or even destroy this wrapper (no further events
    // are raised then).
    std::function<void(int32_t x, int32_t y)> MouseMove;
    std::function<void(int32_t lButton)> MouseDown;
    std::function<void(int32_t lButton)> MouseUp;

    // The pointer position kept here, in pixels; the owner may set it.
    int32_t lMouseX = 0;
    int32_t lMouseY = 0;
    // True: MouseMove reports the relative motion; False: the position.
    bool RelativeMotion = true;
    // The mouse's speed: a percentage of the motion it reports (fractions carry over to the next poll).
    int32_t MotionPercent = 100;

    // Creates the mouse device on the input system and captures the mouse exclusively (the
    // system cursor is hidden and the window gets no pointer messages while it is held).
    // Throws GameError when there is no mouse or the capture is refused.
    void Startup(const InputSystem& di, WindowHandle hWindow);
    // One poll: moves the position by the motion, clamped to 0..width-1 and 0..height-1, and
    // raises the events. A poll that cannot read the mouse ends quietly.
    void Check_Mouse(int32_t lScreenWidth, int32_t lScreenHeight);
    // Gives the mouse back and drops the device (nothing when there is none).
    void Shutdown();

    // The motion of the last poll.
    int32_t StateX() const { return m_lngStateX; }
    int32_t StateY() const { return m_lngStateY; }
    // True while the device exists.
    bool diDev_Mouse() const { return m_device != nullptr; }

private:
    std::unique_ptr<RelativeMouse> m_device;
    MouseDeviceState m_state;
    int32_t m_lngStateX = 0;
    int32_t m_lngStateY = 0;
    int32_t m_lngLastX = 0;
    int32_t m_lngLastY = 0;
    int64_t m_lngRestX = 0, m_lngRestY = 0;  // hundredths of a count carried by the speed
    uint8_t m_abytLastButtons[4] = {0, 0, 0, 0};
    // Cleared when the wrapper is destroyed, so a poll knows to stop raising events.
    std::shared_ptr<bool> m_alive;
};

}  // namespace quelbrin
