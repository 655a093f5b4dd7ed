#pragma once
// A render system with adapters and modes chosen by the test, whose devices draw headless into memory.
// Creation of either device type, in a window or full screen, can be made to fail.
#include <string>
#include <vector>

#include "platform/render_system.h"
#include "platform/sdl_graphics_device.h"
#include "platform/window.h"

namespace quelbrin::testing {

struct FakeRenderSystem final : RenderSystem {
    std::vector<AdapterMode> modes;
    AdapterMode desktop{1024, 768, 60, kFormatX8R8G8B8};
    bool hardwareFails = false, referenceFails = false, windowedFails = false;
    bool recordDevices = false;  // the devices made record their draws
    bool resetFails = false;     // switching an existing device fails
    // What was asked of it.
    struct Creation { int32_t type, behavior; PresentParameters params; bool made; };
    std::vector<Creation> creations;
    std::vector<PresentParameters> resets;

    int32_t AdapterCount() override { return 1; }
    int32_t AdapterModeCount(int32_t) override { return static_cast<int32_t>(modes.size()); }
    AdapterMode EnumAdapterMode(int32_t, int32_t i) override { return modes[static_cast<size_t>(i)]; }
    AdapterMode AdapterDisplayMode(int32_t) override { return desktop; }
    bool CheckDeviceType(int32_t, int32_t, int32_t display, int32_t, bool windowed) override {
        return windowed ? display == desktop.Format : display != 0;
    }
    DeviceCaps GetDeviceCaps(int32_t, int32_t type) override {
        return DeviceCaps{type, type == kDeviceTypeHardware ? kDevCapsHwTransformAndLight : 0u, kTextureCapsAlpha};
    }
    std::unique_ptr<GraphicsDevice> CreateDevice(int32_t, int32_t type, int32_t behavior,
                                                 const PresentParameters& p) override {
        const bool fails = (type == kDeviceTypeHardware && hardwareFails) ||
                           (type == kDeviceTypeReference && referenceFails) || (p.Windowed && windowedFails);
        creations.push_back({type, behavior, p, !fails});
        if (fails) return nullptr;
        auto device = SdlGraphicsDevice::CreateHeadless();
        if (recordDevices) device->SetRecording(true);
        return device;
    }
    bool Reset(const PresentParameters& p) override {
        resets.push_back(p);
        return !resetFails;
    }
};

// A window that only keeps its placement.
struct FakeWindow final : Window {
    ScreenRect outer{100, 100, 100 + 646, 100 + 505};  // a 3-pixel frame and a 22-pixel title bar
    int frameLeft = 3, frameTop = 22, frameRight = 3, frameBottom = 3;
    bool fullScreen = false, topmost = true, minimized = false;
    std::string caption;
    void SetCaption(const std::string& c) override { caption = c; }
    bool SetFullScreen(bool f) override { fullScreen = f; return true; }
    bool FullScreen() const override { return fullScreen; }
    bool Minimized() const override { return minimized; }
    void ShowSystemCursor(bool) override {}
    void WarpPointer(int, int) override {}
    DisplayMode DesktopMode() const override { return DisplayMode{1024, 768, 60, 32, kFormatX8R8G8B8}; }
    std::vector<DisplayMode> DisplayModes() const override { return {DesktopMode()}; }
    ScreenRect ClientRect() const override {
        return ScreenRect{0, 0, outer.right - outer.left - frameLeft - frameRight,
                          outer.bottom - outer.top - frameTop - frameBottom};
    }
    ScreenRect OuterRect() const override { return outer; }
    void SetOuterRect(const ScreenRect& r) override { outer = r; }
    void SetTopmost(bool t) override { topmost = t; }
};

}  // namespace quelbrin::testing
