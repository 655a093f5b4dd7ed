#pragma once
// The mouse as a source of relative motion and four buttons, captured exclusively while held:
// the system cursor is hidden and the window gets no pointer messages of its own meanwhile.
#include <cstdint>
#include <functional>
#include <memory>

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
};

// Creates the system mouse device for a window. Throws GameError when there is none.
using RelativeMouseFactory = std::function<std::unique_ptr<RelativeMouse>(WindowHandle window)>;

}  // namespace quelbrin
