#pragma once
// Gamepads through SDL's game-controller API, turned into the game's own input events: the D-pad as
// the arrow keys, A as Enter (a click), B as Escape, Start as P, and the left stick across as the
// stick's deflection. Pads may come and go at any time; the first one still plugged in drives.
#include <functional>
#include <vector>

#include "platform/input_event.h"

union SDL_Event;

namespace quelbrin {

class SdlGamepads {
public:
    // Stick positions within this share of full deflection count as rest.
    static constexpr float kDeadZone = 0.25f;

    ~SdlGamepads();
    // Starts SDL's game-controller system (once; false when it cannot run).
    bool Start();
    // Handles a gamepad event; false for any other event. What the game is to see goes to `queue`.
    bool Handle(const SDL_Event& e, const std::function<void(const InputEvent&)>& queue);

    // The deflection the game sees for a raw axis value (-32768..32767): 0 inside the dead zone, then
    // rising evenly to 1 at full deflection.
    static float Deflection(int raw);

private:
    void Release(const std::function<void(const InputEvent&)>& queue);
    bool started_ = false;
    std::vector<void*> pads_;  // the open controllers, in the order they came; the first drives
    std::vector<int> held_;    // key codes of the driving pad's buttons now down
    float stick_ = 0;
};

}  // namespace quelbrin
