#include "platform/sdl_relative_mouse.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/conventions.h"
#include "platform/graphics_device.h"
#include "platform/sdl_window.h"

namespace quelbrin {

namespace {

constexpr int32_t kErrNoMouse = kObjectErrorBase + 0x62;
constexpr int32_t kErrCaptureRefused = kObjectErrorBase + 0x63;

int g_intHeldDevices = 0;
// The captured mouse follows the system pointer's positions (see SdlRelativeMouseFollowsPointer).
bool g_blnFollowPointer = false;
// The game moved the system pointer itself: the next read starts from where it put it.
bool g_blnPointerWarped = false;
// Presses and releases pumped while the mouse is held, waiting for the device's next poll.
std::vector<MouseButtonChange> g_colButtonChanges;
// The bound on what waits unread (a device that is held but not polled must not grow without end).
constexpr size_t kMaxWaitingChanges = 256;

class SdlRelativeMouse final : public RelativeMouse {
public:
    explicit SdlRelativeMouse(SDL_Window* window) : m_window(window) {}
    ~SdlRelativeMouse() override { Unacquire(); }

    void Acquire() override {
        if (m_held) return;
        if (g_blnFollowPointer) {
            // The pointer's own positions in the window, the cursor hidden and kept inside the window.
            // Nothing is warped back to a centre, so a position reported twice moves nothing and a
            // pointer that jumps from place to place (a tablet, a virtual machine, a remote desktop)
            // moves the paddles by exactly its jump.
            SDL_SetWindowGrab(m_window, SDL_TRUE);
            m_cursorShown = SDL_ShowCursor(SDL_QUERY);
            SDL_ShowCursor(SDL_DISABLE);
            SDL_GetMouseState(&m_lastX, &m_lastY);
            m_restX = m_restY = 0;
            g_blnPointerWarped = false;
        } else {
            if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0)
                throw GameError(kErrCaptureRefused, "clsDIMouse8",
                                std::string("the mouse cannot be captured: ") + SDL_GetError());
            SDL_GetRelativeMouseState(nullptr, nullptr);  // motion from before the capture is not ours
        }
        g_colButtonChanges.clear();
        m_held = true;
        m_following = g_blnFollowPointer;
        ++g_intHeldDevices;
    }

    void Unacquire() override {
        if (!m_held) return;
        m_held = false;
        if (m_following) {
            SDL_SetWindowGrab(m_window, SDL_FALSE);
            SDL_ShowCursor(m_cursorShown);  // as the game had it
        }
        if (--g_intHeldDevices == 0) {
            if (!m_following) SDL_SetRelativeMouseMode(SDL_FALSE);
            g_colButtonChanges.clear();
        }
    }

    bool ReadState(MouseDeviceState& state) override {
        if (!m_held) return false;
        int dx = 0, dy = 0;
        Uint32 buttons = 0;
        if (m_following) {
            buttons = PointerMotion(dx, dy);
        } else {
            buttons = SDL_GetRelativeMouseState(&dx, &dy);
        }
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
    // The pointer's move since the last read, in scene pixels (as the window shows the scene), fractions
    // carried to the next read.
    Uint32 PointerMotion(int& dx, int& dy) {
        int x = 0, y = 0;
        const Uint32 buttons = SDL_GetMouseState(&x, &y);
        if (g_blnPointerWarped) {
            g_blnPointerWarped = false;
            m_lastX = x;
            m_lastY = y;
        }
        const ScenePlacement p = PlaceSceneIn(m_window);
        const double scale = std::max(1e-3, static_cast<double>(p.w) / kSceneWidth);
        const double mx = (x - m_lastX) / scale + m_restX, my = (y - m_lastY) / scale + m_restY;
        dx = static_cast<int>(std::trunc(mx));
        dy = static_cast<int>(std::trunc(my));
        m_restX = mx - dx;
        m_restY = my - dy;
        m_lastX = x;
        m_lastY = y;
        return buttons;
    }

    SDL_Window* m_window;
    bool m_held = false;
    bool m_following = false;  // this hold follows the pointer's positions
    int m_cursorShown = SDL_ENABLE;
    int m_lastX = 0, m_lastY = 0;
    double m_restX = 0, m_restY = 0;
};

}  // namespace

std::unique_ptr<RelativeMouse> CreateSdlRelativeMouse(WindowHandle window) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        throw GameError(kErrNoMouse, "clsDIMouse8", "no mouse: the video system is not running");
    if (window == nullptr) throw GameError(kErrNoMouse, "clsDIMouse8", "no mouse: no window");
    return std::make_unique<SdlRelativeMouse>(static_cast<SDL_Window*>(window));
}

bool SdlRelativeMouseHeld() { return g_intHeldDevices > 0; }

void SdlRelativeMouseFollowsPointer(bool on) { g_blnFollowPointer = on; }

void SdlRelativeMousePointerWarped() { g_blnPointerWarped = true; }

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
