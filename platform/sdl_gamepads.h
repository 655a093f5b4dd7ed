#pragma once
// Gamepads through SDL's game-controller API, turned into the game's own input events: the D-pad as
// the arrow keys, A as Enter (a click), B as Escape, Start as P, the left stick across as the stick's
// deflection and the left stick pushed up or down as the Up or Down key (one press a push, so it walks a
// menu's buttons one at a time). Pads may come and go at any time; the first one still plugged in drives.
#include <functional>
#include <vector>

#include "platform/input_event.h"

union SDL_Event;

namespace quelbrin {

class SdlGamepads {
public:
    // Stick positions within this share of full deflection count as rest.
    static constexpr float kDeadZone = 0.25f;
    // The stick pushed up or down beyond this share of full deflection presses Up or Down; it lets go
    // once back inside the dead zone.
    static constexpr float kPushed = 0.6f;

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
    void Press(int code, bool down, const std::function<void(const InputEvent&)>& queue);
    bool started_ = false;
    std::vector<void*> pads_;  // the open controllers, in the order they came; the first drives
    std::vector<int> held_;    // key codes of the driving pad's buttons now down
    float stick_ = 0;
    int stickKey_ = 0;  // Up or Down while the stick is pushed that way, else 0
};

}  // namespace quelbrin
