/*
 * Sets up a hidden SDL window on the dummy video driver and pushes pointer events into SDL's own
 * queue, where a message pump reads them as if they came from the window. Each pushed event is
 * zero-filled, then stamped with the given window's ID.
 */
#include "support/sdl_events.h"

#include <cstdlib>

namespace quelbrin::testing {

HiddenSdlWindow::HiddenSdlWindow() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    // On failure videoUp_ stays false and window_ stays null, so the destructor undoes only what
    // succeeded.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    videoUp_ = true;
    window_ = SDL_CreateWindow("Quelbrin", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
}

HiddenSdlWindow::~HiddenSdlWindow() {
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PushMouseMotion(SDL_Window* window, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushMouseButton(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    // The pressed state follows the event type, so a down always reads as pressed and an up as
    // released.
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

}  // namespace quelbrin::testing
