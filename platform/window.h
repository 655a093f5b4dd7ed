#pragma once
// The game's one window: caption, windowed 640 x 480 client area or full screen with the scene scaled up.
#include <string>
#include <vector>

#include "platform/window_handle.h"

namespace quelbrin {

struct DisplayMode {
    int width = 0, height = 0, refresh = 0;
    int bitsPerPixel = 0;
    int format = 0;  // display format code (see platform/render_system.h); 0 when unknown
};

// A rectangle in screen pixels.
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class Window {
public:
    virtual ~Window() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    // Switches between a 640 x 480 window and full screen (the desktop mode, the scene scaled, letterboxed).
    virtual bool SetFullScreen(bool fullScreen) = 0;
    virtual bool FullScreen() const = 0;
    virtual bool Minimized() const = 0;
    // Shows or hides the system cursor over the window.
    virtual void ShowSystemCursor(bool show) = 0;
    // Moves the system cursor to a scene position (in a window).
    virtual void WarpPointer(int sceneX, int sceneY) = 0;
    virtual DisplayMode DesktopMode() const = 0;
    virtual std::vector<DisplayMode> DisplayModes() const = 0;

    // Placement: the client area (origin 0, 0), the outer frame on the screen, and moving or
    // resizing the frame. Used to keep the client area at 640 x 480 and centred.
    virtual ScreenRect ClientRect() const = 0;
    virtual ScreenRect OuterRect() const = 0;
    virtual void SetOuterRect(const ScreenRect& rect) = 0;
    virtual void SetTopmost(bool topmost) = 0;
    // Shows the window (it is made hidden, and shown once it has something to show).
    virtual void Show() {}
    // The window as the platform's devices know it (for the mouse device); none for a window of tests.
    virtual WindowHandle NativeHandle() const { return nullptr; }
};

}  // namespace quelbrin
