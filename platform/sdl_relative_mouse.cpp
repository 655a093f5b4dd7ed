#include "platform/sdl_relative_mouse.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "core/conventions.h"

namespace quelbrin {

namespace {

constexpr int32_t kErrNoMouse = kObjectErrorBase + 0x62;
constexpr int32_t kErrCaptureRefused = kObjectErrorBase + 0x63;

int g_intHeldDevices = 0;
// Presses and releases pumped while the mouse is held, waiting for the device's next poll.
std::vector<MouseButtonChange> g_colButtonChanges;
// The bound on what waits unread (a device that is held but not polled must not grow without end).
constexpr size_t kMaxWaitingChanges = 256;

class SdlRelativeMouse final : public RelativeMouse {
public:
    SdlRelativeMouse() = default;
    ~SdlRelativeMouse() override { Unacquire(); }

    void Acquire() override {
        if (m_held) return;
        if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0)
            throw GameError(kErrCaptureRefused, "clsDIMouse8",
                            std::string("the mouse cannot be captured: ") + SDL_GetError());
        SDL_GetRelativeMouseState(nullptr, nullptr);  // motion from before the capture is not ours
        g_colButtonChanges.clear();
        m_held = true;
        ++g_intHeldDevices;
    }

    void Unacquire() override {
        if (!m_held) return;
        m_held = false;
        if (--g_intHeldDevices == 0) {
            SDL_SetRelativeMouseMode(SDL_FALSE);
            g_colButtonChanges.clear();
        }
    }

    bool ReadState(MouseDeviceState& state) override {
        if (!m_held) return false;
        int dx = 0, dy = 0;
        const Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
        state.lX = dx;
        state.lY = dy;
        state.lZ = 0;
        state.rgbButtons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
        state.rgbButtons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
        state.rgbButtons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
        state.rgbButtons[3] = (buttons & SDL_BUTTON_X1MASK) ? 0x80 : 0;
        return true;
    }

    std::vector<MouseButtonChange> TakeButtonChanges() override {
        if (!m_held) return {};
        return std::exchange(g_colButtonChanges, {});
    }

private:
    bool m_held = false;
};

}  // namespace

std::unique_ptr<RelativeMouse> CreateSdlRelativeMouse(WindowHandle window) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        throw GameError(kErrNoMouse, "clsDIMouse8", "no mouse: the video system is not running");
    if (window == nullptr) throw GameError(kErrNoMouse, "clsDIMouse8", "no mouse: no window");
    return std::make_unique<SdlRelativeMouse>();
}

bool SdlRelativeMouseHeld() { return g_intHeldDevices > 0; }

void SdlRelativeMouseFollowsPointer(bool on) { SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, on ? "1" : "0"); }

void SdlRelativeMouseButtonEvent(int sdlButton, bool pressed) {
    int button = -1;
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: button = 0; break;
        case SDL_BUTTON_RIGHT: button = 1; break;
        case SDL_BUTTON_MIDDLE: button = 2; break;
        case SDL_BUTTON_X1: button = 3; break;
        default: return;
    }
    if (g_intHeldDevices == 0 || g_colButtonChanges.size() >= kMaxWaitingChanges) return;
    g_colButtonChanges.push_back({button, pressed});
}

}  // namespace quelbrin
