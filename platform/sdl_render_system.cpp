#include "platform/sdl_render_system.h"

#include <SDL.h>

#include "platform/sdl_graphics_device.h"

namespace quelbrin {

int32_t SdlRenderSystem::AdapterCount() {
    const int n = SDL_GetNumVideoDisplays();
    return n > 0 ? n : 0;
}

AdapterMode SdlRenderSystem::AdapterDisplayMode(int32_t adapter) {
    SDL_DisplayMode m{};
    if (SDL_GetDesktopDisplayMode(adapter, &m) != 0) return {};
    return AdapterMode{m.w, m.h, m.refresh_rate, SdlWindow::FormatCode(m.format)};
}

const std::vector<AdapterMode>& SdlRenderSystem::Modes(int32_t adapter) {
    if (adapter < 0) adapter = 0;
    if (modes_.size() <= static_cast<size_t>(adapter)) modes_.resize(static_cast<size_t>(adapter) + 1);
    auto& list = modes_[static_cast<size_t>(adapter)];
    if (!list.empty()) return list;
    const int n = SDL_GetNumDisplayModes(adapter);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(adapter, i, &m) == 0)
            list.push_back(AdapterMode{m.w, m.h, m.refresh_rate, SdlWindow::FormatCode(m.format)});
    }
    // Full screen shows the scene scaled on the desktop's own mode, so 640 x 480 in the desktop
    // format is always available, whether or not the display has such a mode of its own.
    const AdapterMode desktop = AdapterDisplayMode(adapter);
    bool has = false;
    for (const auto& m : list)
        if (m.Width == kSceneWidth && m.Height == kSceneHeight && m.Format == desktop.Format) has = true;
    if (!has && desktop.Format != 0)
        list.push_back(AdapterMode{kSceneWidth, kSceneHeight, desktop.RefreshRate, desktop.Format});
    return list;
}

int32_t SdlRenderSystem::AdapterModeCount(int32_t adapter) { return static_cast<int32_t>(Modes(adapter).size()); }

AdapterMode SdlRenderSystem::EnumAdapterMode(int32_t adapter, int32_t index) {
    const auto& list = Modes(adapter);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
    return list[static_cast<size_t>(index)];
}

bool SdlRenderSystem::CheckDeviceType(int32_t adapter, int32_t, int32_t displayFormat, int32_t backBufferFormat,
                                      bool windowed) {
    if (displayFormat == 0 || backBufferFormat == 0) return false;
    // In a window the scene is drawn in the desktop's format.
    if (windowed) return displayFormat == AdapterDisplayMode(adapter).Format;
    return true;
}

DeviceCaps SdlRenderSystem::GetDeviceCaps(int32_t, int32_t deviceType) {
    DeviceCaps caps;
    caps.DeviceType = deviceType;
    // Both renderers blend textures by their own alpha; the accelerated one transforms on the card.
    caps.TextureCaps = kTextureCapsAlpha;
    caps.DevCaps = deviceType == kDeviceTypeHardware ? kDevCapsHwTransformAndLight : 0;
    return caps;
}

std::unique_ptr<GraphicsDevice> SdlRenderSystem::CreateDevice(int32_t, int32_t deviceType, int32_t,
                                                              const PresentParameters& params) {
    if (!window_) return nullptr;
    window_->SetFullScreen(!params.Windowed);
    // One renderer per window: the caller lets go of any earlier device first.
    auto device = SdlGraphicsDevice::CreateForWindow(window_->Handle(), deviceType == kDeviceTypeReference);
    // Making a renderer may remake the system window; place it again.
    if (device && !params.Windowed) window_->SetFullScreen(true);
    if (!device) lastError_ = SDL_GetError();
    if (device) {
        device->SetWindow(window_);
        device->SetIntegerScale(integerScale_);
    }
    return device;
}

bool SdlRenderSystem::Reset(const PresentParameters& params) {
    if (!window_) return false;
    return window_->SetFullScreen(!params.Windowed);
}

}  // namespace quelbrin
