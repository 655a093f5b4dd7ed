#include "platform/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/graphics_device.h"
#include "platform/scene_scaling.h"
#include "platform/sdl_relative_mouse.h"

namespace quelbrin {

ScenePlacement PlaceSceneIn(SDL_Window* window) {
    SDL_Renderer* r = SDL_GetRenderer(window);
    int w = kSceneWidth, h = kSceneHeight;
    SDL_GetWindowSize(window, &w, &h);
    return PlaceScene(w, h, r && SDL_RenderGetIntegerScale(r));
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& caption, bool fullScreen) {
    std::string error;
    if (!OpenDisplay(error)) return nullptr;
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kSceneWidth,
                                  kSceneHeight, SDL_WINDOW_HIDDEN);
    if (!w->window_) return nullptr;
    if (fullScreen) w->SetFullScreen(true);
    return w;
}

SdlWindow::~SdlWindow() {
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::SetIcon(const std::string& picturePath, std::string& why) {
    SDL_Surface* picture = IMG_Load(picturePath.c_str());
    if (!picture) {
        why = IMG_GetError();
        return false;
    }
    SDL_SetWindowIcon(window_, picture);
    SDL_FreeSurface(picture);
    return true;
}

void SdlWindow::SetCaption(const std::string& caption) { SDL_SetWindowTitle(window_, caption.c_str()); }

// Full screen is a borderless window covering the whole display at the desktop's own mode, with the
// scene scaled up inside it. Unlike the system's full-screen state this needs no window manager to
// resize the window, and switching back and forth never changes the display mode.
bool SdlWindow::SetFullScreen(bool fullScreen) {
#ifdef __EMSCRIPTEN__
    // In a page, full screen is the browser's: the canvas keeps its 640 x 480 pixels and the browser
    // scales it to the screen at its aspect. The browser grants it during the player's key or click
    // (SDL asks again at the next one when this call came between them).
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN : 0) != 0) return false;
    fullScreen_ = fullScreen;
    return true;
#endif
    if (fullScreen) {
        int display = SDL_GetWindowDisplayIndex(window_);
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return false;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_RaiseWindow(window_);
    } else if (fullScreen_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, kSceneWidth, kSceneHeight);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    fullScreen_ = fullScreen;
    return true;
}

bool SdlWindow::FullScreen() const {
#ifdef __EMSCRIPTEN__
    // The player may leave the browser's full screen by its own keys.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
#endif
    return fullScreen_;
}

bool SdlWindow::Minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void SdlWindow::ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlWindow::WarpPointer(int sceneX, int sceneY) {
    // The scene may be scaled and letterboxed inside the window: map scene pixels to window pixels.
    const ScenePlacement p = PlaceSceneIn(window_);
    SdlRelativeMousePointerWarped();
    SDL_WarpMouseInWindow(window_, p.x + sceneX * p.w / kSceneWidth, p.y + sceneY * p.h / kSceneHeight);
}

int SdlWindow::FormatCode(uint32_t f) {
    switch (f) {
        case SDL_PIXELFORMAT_RGB24:
        case SDL_PIXELFORMAT_BGR24: return 20;     // R8G8B8
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_BGRA8888: return 21;  // A8R8G8B8
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_RGBX8888:
        case SDL_PIXELFORMAT_BGRX8888: return 22;  // X8R8G8B8
        case SDL_PIXELFORMAT_RGB565:
        case SDL_PIXELFORMAT_BGR565: return 23;    // R5G6B5
        case SDL_PIXELFORMAT_RGB555:
        case SDL_PIXELFORMAT_BGR555: return 24;    // X1R5G5B5
        case SDL_PIXELFORMAT_ARGB1555:
        case SDL_PIXELFORMAT_ABGR1555: return 25;  // A1R5G5B5
        case SDL_PIXELFORMAT_RGB444: return 30;    // X4R4G4B4
        default: break;
    }
    // Other deep formats are drawn like their nearest relative.
    if (SDL_BITSPERPIXEL(f) == 32 || SDL_BITSPERPIXEL(f) == 24) return 22;
    if (SDL_BITSPERPIXEL(f) == 16) return 23;
    return 0;
}

namespace {
DisplayMode FromSdl(const SDL_DisplayMode& m) {
    return DisplayMode{m.w, m.h, m.refresh_rate, static_cast<int>(SDL_BITSPERPIXEL(m.format)),
                       SdlWindow::FormatCode(m.format)};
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

namespace quelbrin {

ScreenRect SdlWindow::ClientRect() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return ScreenRect{0, 0, w, h};
}

ScreenRect SdlWindow::OuterRect() const {
    int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    // Without a window manager there is no frame: the outer rectangle is the client area.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    return ScreenRect{x - left, y - top, x + w + right, y + h + bottom};
}

void SdlWindow::SetOuterRect(const ScreenRect& rect) {
    // In full screen the window covers the desktop; its place as a window is kept by SDL.
    if (FullScreen()) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const int w = rect.right - rect.left - left - right, h = rect.bottom - rect.top - top - bottom;
    if (w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, rect.left + left, rect.top + top);
}

void SdlWindow::Show() { SDL_ShowWindow(window_); }

void SdlWindow::SetTopmost(bool topmost) { SDL_SetWindowAlwaysOnTop(window_, topmost ? SDL_TRUE : SDL_FALSE); }

}  // namespace quelbrin

namespace quelbrin {

bool SdlWindow::OpenDisplay(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error = SDL_GetError();
        return false;
    }
    error.clear();
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        // Drivers that show nothing: a game on them would run unseen.
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error += (error.empty() ? "" : "; ") + name + ": " + SDL_GetError();
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (error.empty()) error = "no display driver in this SDL";
    return false;
}

}  // namespace quelbrin
