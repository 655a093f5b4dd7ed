#pragma once
// What the render device is built on: the display adapters with their modes and formats, the
// capabilities of each device type, and the creation of the one graphics device on the game window.
// Device type 1 is the accelerated renderer, type 2 the software renderer that stands in when the
// accelerated one cannot be made.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics_device.h"

namespace quelbrin {

inline constexpr int32_t kDeviceTypeHardware = 1;
inline constexpr int32_t kDeviceTypeReference = 2;

// Vertex processing flags handed to device creation.
inline constexpr int32_t kBehaviorSoftwareVertexProcessing = 32;
inline constexpr int32_t kBehaviorHardwareVertexProcessing = 64;

// Display format codes as the adapter report writes them.
inline constexpr int32_t kFormatR8G8B8 = 20;
inline constexpr int32_t kFormatA8R8G8B8 = 21;
inline constexpr int32_t kFormatX8R8G8B8 = 22;
inline constexpr int32_t kFormatR5G6B5 = 23;
inline constexpr int32_t kFormatX1R5G5B5 = 24;
inline constexpr int32_t kFormatA1R5G5B5 = 25;
inline constexpr int32_t kFormatA8R3G3B2 = 29;
inline constexpr int32_t kFormatX4R4G4B4 = 30;
inline constexpr int32_t kFormatDepth16 = 80;

inline constexpr int32_t kSwapEffectFlip = 2;

struct AdapterMode {
    int32_t Width = 0, Height = 0, RefreshRate = 0, Format = 0;
};

// Capability bits the game reads.
inline constexpr uint32_t kDevCapsHwTransformAndLight = 0x10000;
inline constexpr uint32_t kTextureCapsAlpha = 0x4;

struct DeviceCaps {
    int32_t DeviceType = 0;
    uint32_t DevCaps = 0;
    uint32_t TextureCaps = 0;
};

struct PresentParameters {
    int32_t BackBufferWidth = 0, BackBufferHeight = 0, BackBufferFormat = 0, BackBufferCount = 0;
    int32_t MultiSampleType = 0;
    int32_t SwapEffect = 0;
    bool Windowed = false;
    bool EnableAutoDepthStencil = false;
    int32_t AutoDepthStencilFormat = 0;
    int32_t Flags = 0;
};

class RenderSystem {
public:
    virtual ~RenderSystem() = default;

    virtual int32_t AdapterCount() = 0;
    virtual int32_t AdapterModeCount(int32_t adapter) = 0;
    virtual AdapterMode EnumAdapterMode(int32_t adapter, int32_t index) = 0;
    // The desktop's current mode.
    virtual AdapterMode AdapterDisplayMode(int32_t adapter) = 0;
    // Whether a device of the type can draw in the format, full screen or in a window.
    virtual bool CheckDeviceType(int32_t adapter, int32_t deviceType, int32_t displayFormat, int32_t backBufferFormat,
                                 bool windowed) = 0;
    virtual DeviceCaps GetDeviceCaps(int32_t adapter, int32_t deviceType) = 0;
    // Makes the device on the game window (switching the window to full screen or back as the
    // parameters say). Null when a device of this type cannot be made.
    virtual std::unique_ptr<GraphicsDevice> CreateDevice(int32_t adapter, int32_t deviceType, int32_t behavior,
                                                         const PresentParameters& params) = 0;
    // Switches the existing device between a window and full screen; false when it failed.
    virtual bool Reset(const PresentParameters& params) = 0;
    // Why the last device could not be made (empty when unknown).
    virtual std::string LastError() const { return {}; }
};

}  // namespace quelbrin
