#pragma once
// One event of the window, the mouse or the keyboard, as the platform queues it for the game.
namespace quelbrin {

class WindowEvents;

struct InputEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, KeyDown, KeyPress, Close, End, DeviceReset, KeyUp, Stick };
    Kind kind = Kind::MouseMove;
    int button = 0, shift = 0;
    float x = 0, y = 0;  // scene pixels, for the pointer events
    int code = 0;        // the key or character code; for DeviceReset, non-zero when textures were lost
    // For Stick: the deflection of the gamepad's stick, -1 (full left) to 1 (full right), 0 at rest.
};

// Calls the handler the event is for.
void DeliverEvent(const InputEvent& e, WindowEvents& events);

}  // namespace quelbrin
