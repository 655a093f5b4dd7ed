#pragma once
// The render device: finds out what the display adapters offer, creates the one graphics device in a
// window or full screen at 640 x 480 (the software renderer standing in when the accelerated one
// cannot be made), keeps the window's client area at 640 x 480, switches the device between window
// and full screen, and sets the fixed render states. Every step is written to the debug log.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render_system.h"
#include "platform/window.h"
#include "presentation/presentation_host.h"

namespace quelbrin {

struct D3DFormatRecord {
    int32_t Format = 0;
    int32_t Behavior = 0;
    bool FullScreen = false;
    bool Windowed = false;
};

struct D3DModeRecord {
    int32_t Width = 0, Height = 0, Format = 0;
    int32_t Behavior = 0;  // never filled in: reads 0
};

struct D3DDeviceRecord {
    std::vector<D3DFormatRecord> Formats;
    std::vector<D3DModeRecord> Modes;
    int32_t CurrentMode = 0;
};

struct D3DAdapterRecord {
    int32_t DeviceType = kDeviceTypeHardware;
    DeviceCaps Caps;
    AdapterMode DesktopMode;
    bool Windowed = false;
    bool Reference = false;
    std::array<D3DDeviceRecord, 3> Devices;  // 1 hardware, 2 reference (0 unused)
};

// Module state.
extern std::unique_ptr<RenderSystem> g_objD3D;
extern std::vector<D3DAdapterRecord> g_aAdapters;
extern int32_t g_lngAdapter;
extern int32_t g_lngMode16, g_lngMode32;
extern DeviceCaps g_Caps;
extern int32_t g_lngDeviceType;
extern int32_t g_lngBehavior;
extern Window* g_hWndFocus;
extern PresentParameters g_PresentParams;
extern int32_t g_lngSavedClientWidth, g_lngSavedClientHeight;
extern ScreenRect g_rcSavedWindow;

// Makes the render system the first time one is needed (the start-up sets it for the real window;
// tests set their own).
extern std::function<std::unique_ptr<RenderSystem>()> g_fnCreateRenderSystem;

// The host (the form) beeps, lets messages through and keeps the window setting; null for none.
bool D3DUtil_Init(Window* window, int32_t adapter, int32_t deviceType, PresentationHost* host);
bool BuildAdapterList(PresentationHost* host);
bool InitWindowed(Window* window, int32_t adapter, int32_t deviceType, bool allowReference);
bool InitFullScreen(Window* window, int32_t adapter, int32_t modeIndex, int32_t deviceType, bool allowReference);
void ResizeWindowedForm();
bool ResetWindowed();
bool ResetFullScreen();
void SetRenderStates();
// Releases the texture table, the device and the render system (at unload; nothing fails).
void ReleaseRenderDevice();

}  // namespace quelbrin
