#pragma once
// The render system on SDL: the displays are the adapters, the accelerated renderer is device type 1
// and the software renderer device type 2. Full screen is the desktop's own mode with the 640 x 480
// scene scaled up, so every display offers a 640 x 480 mode in its desktop format.
#include <vector>

#include "platform/render_system.h"
#include "platform/sdl_window.h"

namespace quelbrin {

class SdlRenderSystem final : public RenderSystem {
public:
    explicit SdlRenderSystem(SdlWindow* window) : window_(window) {}

    int32_t AdapterCount() override;
    int32_t AdapterModeCount(int32_t adapter) override;
    AdapterMode EnumAdapterMode(int32_t adapter, int32_t index) override;
    AdapterMode AdapterDisplayMode(int32_t adapter) override;
    bool CheckDeviceType(int32_t adapter, int32_t deviceType, int32_t displayFormat, int32_t backBufferFormat,
                         bool windowed) override;
    DeviceCaps GetDeviceCaps(int32_t adapter, int32_t deviceType) override;
    std::unique_ptr<GraphicsDevice> CreateDevice(int32_t adapter, int32_t deviceType, int32_t behavior,
                                                 const PresentParameters& params) override;
    bool Reset(const PresentParameters& params) override;
    std::string LastError() const override { return lastError_; }
    // Full screen at whole-number scales only (the devices made from now on, and the current one).
    void SetIntegerScale(bool on) { integerScale_ = on; }

private:
    const std::vector<AdapterMode>& Modes(int32_t adapter);
    SdlWindow* window_;
    bool integerScale_ = false;
    std::string lastError_;
    std::vector<std::vector<AdapterMode>> modes_;
};

}  // namespace quelbrin
