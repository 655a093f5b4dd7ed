/*
 * Turns SDL game-controller events into the game's input events, handed to the caller's queue.
 * Pads are kept in arrival order, and only events from the first pad in `pads_` produce input.
 * Buttons become key presses whose codes are tracked in `held_`. This lets `Release` send key-ups
 * when the driving pad is unplugged. The left stick's vertical axis becomes Up/Down presses with
 * hysteresis. Its horizontal axis becomes Stick events, sent only when the deflection changes.
 */
#include "platform/sdl_gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/system.h"

namespace quelbrin {

namespace {

int KeyOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return kKeyReturn;
        case SDL_CONTROLLER_BUTTON_B: return kKeyEscape;
        case SDL_CONTROLLER_BUTTON_START: return kKeyP;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kKeyLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kKeyRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return kKeyUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kKeyDown;
        // 0 means the button has no key; Handle skips it.
        default: return 0;
    }
}

SDL_JoystickID IdOf(void* pad) {
    // Pads are stored as void* so the header needs no SDL types. The instance ID matches the
    // `which` field of button, axis and removal events.
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(pad)));
}

}  // namespace

SdlGamepads::~SdlGamepads() {
    for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Start() {
    // After a failure `started_` stays false, so a later call tries again. The destructor quits
    // the subsystem only when this succeeded.
    if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

float SdlGamepads::Deflection(int raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // Example: raw 8000 gives v ≈ 0.244, inside the 0.25 dead zone, so 0.
    if (std::fabs(v) <= kDeadZone) return 0;
    // Rescales so the dead zone's edge is 0. Example: raw 16384 gives v ≈ 0.5, then (0.5 − 0.25) /
    // 0.75 ≈ 0.33, and raw 32767 gives 1.
    return std::copysign((std::fabs(v) - kDeadZone) / (1.0f - kDeadZone), v);
}

void SdlGamepads::Release(const std::function<void(const InputEvent&)>& queue) {
    for (int code : held_) queue({InputEvent::Kind::KeyUp, 0, 0, 0, 0, code});
    held_.clear();
    stickKey_ = 0;
    // A Stick event of 0 goes out only if the stick was not already at rest.
    if (stick_ != 0) queue({InputEvent::Kind::Stick, 0, 0, 0, 0, 0});
    stick_ = 0;
}

void SdlGamepads::Press(int code, bool down, const std::function<void(const InputEvent&)>& queue) {
    const auto it = std::find(held_.begin(), held_.end(), code);
    if (down) {
        // `held_` has no duplicates, but a repeated down still queues KeyDown.
        if (it == held_.end()) held_.push_back(code);
        queue({InputEvent::Kind::KeyDown, 0, 0, 0, 0, code});
    } else {
        if (it != held_.end()) held_.erase(it);
        queue({InputEvent::Kind::KeyUp, 0, 0, 0, 0, code});
    }
}

bool SdlGamepads::Handle(const SDL_Event& e, const std::function<void(const InputEvent&)>& queue) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // On an added event `which` is a device index, not an instance ID.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) pads_.push_back(pad);
                else SDL_GameControllerClose(pad);  // opened twice: keep one reference
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = std::find_if(pads_.begin(), pads_.end(), [&](void* p) { return IdOf(p) == e.cdevice.which; });
            if (it == pads_.end()) return true;
            // The driving pad went: what it held is let go, so nothing drifts; the next pad drives.
            if (it == pads_.begin()) Release(queue);
            SDL_GameControllerClose(static_cast<SDL_GameController*>(*it));
            pads_.erase(it);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Events from other pads are swallowed, still reported as handled.
            if (pads_.empty() || IdOf(pads_.front()) != e.cbutton.which) return true;
            if (const int code = KeyOfButton(e.cbutton.button)) Press(code, e.type == SDL_CONTROLLERBUTTONDOWN, queue);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (pads_.empty() || IdOf(pads_.front()) != e.caxis.which) return true;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // Pushed far enough one way: that key goes down once; back at rest: it comes up. A push
                // held does not repeat, so the focus moves one button a push.
                const float v = Deflection(e.caxis.value);
                // Between the dead zone and kPushed the current key stays. Example: −0.7 presses
                // Up; −0.3 keeps it; back inside the dead zone (0) releases it. Swinging straight
                // past +kPushed releases Up, then presses Down.
                const int want = v <= -kPushed ? kKeyUp : v >= kPushed ? kKeyDown : v == 0 ? 0 : stickKey_;
                if (want != stickKey_) {
                    if (stickKey_) Press(stickKey_, false, queue);
                    stickKey_ = want;
                    if (stickKey_) Press(stickKey_, true, queue);
                }
                return true;
            }
            // Other axes, such as the right stick and the triggers, are consumed without effect.
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
            const float deflection = Deflection(e.caxis.value);
            if (deflection != stick_) {
                stick_ = deflection;
                queue({InputEvent::Kind::Stick, 0, 0, deflection, 0, 0});
            }
            return true;
        }
        default:
            // False lets the caller handle non-controller events itself.
            return false;
    }
}

}  // namespace quelbrin
