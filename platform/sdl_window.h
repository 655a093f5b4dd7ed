#pragma once
// The game window on SDL: 640 x 480 client area, or full screen at the desktop's mode with the scene
// scaled up (aspect kept, letterboxed, whole-number scale where the screen allows).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene_scaling.h"
#include "platform/window.h"

struct SDL_Window;

namespace quelbrin {

// Where the scene lies in an SDL window now, as its renderer draws it (whole-number scaling included).
ScenePlacement PlaceSceneIn(SDL_Window* window);

class SdlWindow final : public Window {
public:
    // Null when no window can be made (no display; SDL_GetError() says why). Made hidden: Show() it.
    static std::unique_ptr<SdlWindow> Create(const std::string& caption, bool fullScreen);
    // Starts SDL's video on a real display driver. The headless drivers (offscreen, dummy) are used
    // only when asked for by name in SDL_VIDEODRIVER, as the tests do. False, with SDL's reason for
    // each driver tried, when there is no display.
    static bool OpenDisplay(std::string& error);
    ~SdlWindow() override;

    void SetCaption(const std::string& caption) override;
    bool SetFullScreen(bool fullScreen) override;
    bool FullScreen() const override;
    bool Minimized() const override;
    void ShowSystemCursor(bool show) override;
    void WarpPointer(int sceneX, int sceneY) override;
    DisplayMode DesktopMode() const override;
    std::vector<DisplayMode> DisplayModes() const override;
    ScreenRect ClientRect() const override;
    ScreenRect OuterRect() const override;
    void SetOuterRect(const ScreenRect& rect) override;
    void SetTopmost(bool topmost) override;
    void Show() override;
    // The picture task bars and window lists show for the window (a PNG file). False, with the reason
    // in `why`, when the picture cannot be read; the window then keeps the system's own icon.
    bool SetIcon(const std::string& picturePath, std::string& why);

    SDL_Window* Handle() const { return window_; }
    WindowHandle NativeHandle() const override { return window_; }

    // The display format code of an SDL pixel format (0 for formats the game cannot draw in).
    static int FormatCode(uint32_t sdlPixelFormat);

private:
    SDL_Window* window_ = nullptr;
    bool fullScreen_ = false;
};

}  // namespace quelbrin
