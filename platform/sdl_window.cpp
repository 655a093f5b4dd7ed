#include "platform/sdl_window.h"

#include <SDL.h>

#include "platform/graphics_device.h"

namespace quelbrin {

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& caption, bool fullScreen) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_SHOWN | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    w->window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kSceneWidth,
                                  kSceneHeight, flags);
    if (!w->window_) return nullptr;
    return w;
}

SdlWindow::~SdlWindow() {
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::SetCaption(const std::string& caption) { SDL_SetWindowTitle(window_, caption.c_str()); }

bool SdlWindow::SetFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    if (!fullScreen) SDL_SetWindowSize(window_, kSceneWidth, kSceneHeight);
    return true;
}

bool SdlWindow::FullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SdlWindow::Minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void SdlWindow::ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlWindow::WarpPointer(int sceneX, int sceneY) {
    // The scene may be scaled and letterboxed inside the window: map scene pixels to window pixels.
    SDL_Renderer* r = SDL_GetRenderer(window_);
    int wx = sceneX, wy = sceneY;
    if (r) {
        float sx = 1, sy = 1;
        SDL_Rect vp{0, 0, kSceneWidth, kSceneHeight};
        SDL_RenderGetScale(r, &sx, &sy);
        SDL_RenderGetViewport(r, &vp);
        wx = static_cast<int>((static_cast<float>(sceneX + vp.x)) * sx);
        wy = static_cast<int>((static_cast<float>(sceneY + vp.y)) * sy);
    }
    SDL_WarpMouseInWindow(window_, wx, wy);
}

namespace {
DisplayMode FromSdl(const SDL_DisplayMode& m) {
    return DisplayMode{m.w, m.h, m.refresh_rate, static_cast<int>(SDL_BITSPERPIXEL(m.format))};
}
}  // namespace

DisplayMode SdlWindow::DesktopMode() const {
    SDL_DisplayMode m{};
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &m) != 0) return {};
    return FromSdl(m);
}

std::vector<DisplayMode> SdlWindow::DisplayModes() const {
    std::vector<DisplayMode> modes;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (display < 0) display = 0;
    int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) == 0) modes.push_back(FromSdl(m));
    }
    return modes;
}

}  // namespace quelbrin
