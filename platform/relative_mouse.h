#pragma once
// The mouse as a source of relative motion and four buttons, captured exclusively while held:
// the system cursor is hidden and the window gets no pointer messages of its own meanwhile.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/window_handle.h"

namespace quelbrin {

// One poll of the mouse: motion since the previous poll (mouse counts) and the buttons
// (non-zero = pressed): 0 left, 1 right, 2 middle, 3 the first side button.
struct MouseDeviceState {
    int32_t lX = 0;
    int32_t lY = 0;
    int32_t lZ = 0;
    uint8_t rgbButtons[4] = {0, 0, 0, 0};
};

// A press or release of one button (numbered as in MouseDeviceState).
struct MouseButtonChange {
    int button = 0;
    bool pressed = false;
};

class RelativeMouse {
public:
    virtual ~RelativeMouse() = default;
    // Takes the mouse exclusively. Throws GameError when the capture is refused.
    virtual void Acquire() = 0;
    // Gives the mouse back to the system (nothing happens when it is not held).
    virtual void Unacquire() = 0;
    // Reads the motion accumulated since the last read and the buttons. False when the mouse
    // cannot be read (not held, or lost); `state` is then unchanged.
    virtual bool ReadState(MouseDeviceState& state) = 0;
    // The presses and releases since the last call, in the order they happened, so that a click
    // quicker than the polls is seen too. Empty when the mouse is not held.
    virtual std::vector<MouseButtonChange> TakeButtonChanges() = 0;
};

// Creates the system mouse device for a window. Throws GameError when there is none.
using RelativeMouseFactory = std::function<std::unique_ptr<RelativeMouse>(WindowHandle window)>;

}  // namespace quelbrin
