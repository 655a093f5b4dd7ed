/*
 * Enumerates each display adapter's formats and modes into g_aAdapters, then creates or resets the
 * single graphics device from those lists. D3DUtil_Init drives start-up: it makes the render
 * system through g_fnCreateRenderSystem and rebuilds the adapter list, which also picks the 640 x
 * 480 mode indices. It then tries a window, falling back to full screen when no windowed device
 * can be made. Creating a device releases the textures and the old device first, while the Reset
 * functions keep the device and change only its present parameters. Errors travel as GameError,
 * and each public function catches them, logs them and returns false.
 */
#include "presentation/render_device.h"

#include <string>

#include "persistence/debug_log.h"
#include "presentation/device_errors.h"
#include "presentation/graphics_globals.h"
#include "presentation/textures.h"
#include "core/conventions.h"
#include "core/game_globals.h"

namespace quelbrin {

// Made on first need by EnsureRenderSystem and dropped only by ReleaseRenderDevice.
std::unique_ptr<RenderSystem> g_objD3D;
// One record per adapter, indexed by adapter number, rebuilt from empty by BuildAdapterList.
std::vector<D3DAdapterRecord> g_aAdapters;
// Adapter chosen by the last Init; the Reset functions look their records up through it.
int32_t g_lngAdapter = 0;
// Indices into adapter 0's hardware mode list of a 640 x 480 mode of each depth, -1 when none was
// found.
int32_t g_lngMode16 = -1, g_lngMode32 = -1;
DeviceCaps g_Caps;
// Device type actually used, switched to the reference type when the fallback ran; ResetFullScreen
// picks its mode list by it.
int32_t g_lngDeviceType = kDeviceTypeHardware;
int32_t g_lngBehavior = 0;
// Window the device draws into, set by each Init and cleared at release.
Window* g_hWndFocus = nullptr;
// Parameters of the current device; its Windowed flag tells InitFullScreen and ResetFullScreen
// whether the window's geometry must be saved before leaving it.
PresentParameters g_PresentParams;
int32_t g_lngSavedClientWidth = 0, g_lngSavedClientHeight = 0;
// Outer rectangle saved on leaving the window, which ResetWindowed puts back.
ScreenRect g_rcSavedWindow;
std::function<std::unique_ptr<RenderSystem>()> g_fnCreateRenderSystem;

namespace {

// The device made by this module; g_objDevice points at it.
std::unique_ptr<GraphicsDevice> g_ownedDevice;
// What asked for the device (kept from BuildAdapterList on).
PresentationHost* g_host = nullptr;

void Log(const std::string& text) { DebugLog().WriteToLog(text); }

// Keeps an existing render system; otherwise asks the factory. With no factory, or a null result,
// it throws, and the caller's catch turns that into false.
void EnsureRenderSystem() {
    if (g_objD3D) return;
    if (g_fnCreateRenderSystem) g_objD3D = g_fnCreateRenderSystem();
    if (!g_objD3D) throw GameError(kErrObjectMissing, "D3DInit", "Object variable or With block variable not set");
}

// Bounds-checked lookup: any index outside the list throws instead of reading past its end,
// including every index before BuildAdapterList has filled the list.
D3DAdapterRecord& Adapter(int32_t adapter) {
    if (adapter < 0 || static_cast<size_t>(adapter) >= g_aAdapters.size())
        throw GameError(kErrSubscript, "D3DInit", "Subscript out of range");
    return g_aAdapters[static_cast<size_t>(adapter)];
}

// Only types 1 and 2 reach Devices, so slot 0 is never touched.
D3DDeviceRecord& DeviceRecord(D3DAdapterRecord& a, int32_t deviceType) {
    if (deviceType < 1 || deviceType > 2) throw GameError(kErrSubscript, "D3DInit", "Subscript out of range");
    return a.Devices[static_cast<size_t>(deviceType)];
}

// Replaces the device with a new one of the given type; true when it was made.
bool CreateDevice(int32_t adapter, int32_t deviceType, int32_t behavior, const PresentParameters& params) {
    // Textures belong to the device they were made on.
    if (g_ownedDevice) ReleaseTextures();
    // Cleared before the old device goes, so g_objDevice never points at a destroyed device; after
    // a failed creation it stays null.
    g_objDevice = nullptr;
    g_ownedDevice.reset();
    // Stored before the attempt, so a failure still leaves these as the last parameters tried.
    g_PresentParams = params;
    g_lngBehavior = behavior;
    g_ownedDevice = g_objD3D->CreateDevice(adapter, deviceType, behavior, params);
    g_objDevice = g_ownedDevice.get();
    return g_ownedDevice != nullptr;
}

void SaveClientAndWindow() {
    if (!g_hWndFocus) return;
    const ScreenRect client = g_hWndFocus->ClientRect();
    g_lngSavedClientWidth = client.right - client.left;
    g_lngSavedClientHeight = client.bottom - client.top;
    g_rcSavedWindow = g_hWndFocus->OuterRect();
}

// Lists each display format found among the adapter's modes that this device type accepts, either
// full screen or in a window. Each format appears once, however many modes share it. Hardware
// vertex processing is chosen only when a host was given and the caps report transform and
// lighting; otherwise software.
void BuildFormatList(int32_t adapter, int32_t deviceType, PresentationHost* host) {
    D3DAdapterRecord& a = Adapter(adapter);
    D3DDeviceRecord& d = DeviceRecord(a, deviceType);
    const int32_t modes = g_objD3D->AdapterModeCount(adapter);
    for (int32_t i = 0; i < modes; ++i) {
        const AdapterMode m = g_objD3D->EnumAdapterMode(adapter, i);
        bool listed = false;
        for (const auto& f : d.Formats) listed = listed || f.Format == m.Format;
        if (listed) continue;
        const bool fullScreen = g_objD3D->CheckDeviceType(adapter, deviceType, m.Format, m.Format, false);
        const bool windowed = g_objD3D->CheckDeviceType(adapter, deviceType, m.Format, m.Format, true);
        if (!fullScreen && !windowed) continue;
        // Caps are read for each accepted format and copied into g_Caps, so after enumeration
        // g_Caps holds the caps of the last listing that accepted a format.
        a.Caps = g_objD3D->GetDeviceCaps(adapter, deviceType);
        g_Caps = a.Caps;
        int32_t behavior = kBehaviorSoftwareVertexProcessing;
        if (host && (a.Caps.DevCaps & kDevCapsHwTransformAndLight) != 0)
            behavior = kBehaviorHardwareVertexProcessing;
        d.Formats.push_back(D3DFormatRecord{m.Format, behavior, fullScreen, windowed});
    }
}

// Lists each distinct width, height and format at or above 640 x 480 whose format BuildFormatList
// accepted, so it must run after BuildFormatList for the same type. Refresh rate is not compared:
// 800 x 600 offered at two rates gives one record.
void BuildModeList(int32_t adapter, int32_t deviceType) {
    D3DAdapterRecord& a = Adapter(adapter);
    D3DDeviceRecord& d = DeviceRecord(a, deviceType);
    a.DesktopMode = g_objD3D->AdapterDisplayMode(adapter);
    const int32_t modes = g_objD3D->AdapterModeCount(adapter);
    for (int32_t i = 0; i < modes; ++i) {
        const AdapterMode m = g_objD3D->EnumAdapterMode(adapter, i);
        // Width above 639 means at least 640: 640 x 480 passes, 640 x 400 does not.
        if (!(m.Width > 639 && m.Height > 479)) continue;
        bool listed = false;
        for (const auto& e : d.Modes) listed = listed || (e.Width == m.Width && e.Height == m.Height && e.Format == m.Format);
        if (listed) continue;
        bool formatOk = false;
        for (const auto& f : d.Formats) formatOk = formatOk || f.Format == m.Format;
        if (!formatOk) continue;
        d.Modes.push_back(D3DModeRecord{m.Width, m.Height, m.Format, 0});
    }
}

// Format codes grouped by depth for picking the 640 x 480 modes; a format in neither group is
// never picked.
bool Is32BitFormat(int32_t f) { return f >= 20 && f <= 22; }
bool Is16BitFormat(int32_t f) { return f == 23 || f == 24 || f == 25 || f == 29 || f == 30; }

}  // namespace

// The loop runs at most twice. A failed windowed attempt clears g_blnWindowed, so the second pass
// goes to full screen, which always returns.
bool D3DUtil_Init(Window* window, int32_t adapter, int32_t deviceType, PresentationHost* host) {
    try {
        Log("In D3DUtil_Init");
        for (;;) {
            EnsureRenderSystem();
            Log("Building Adapter List");
            BuildAdapterList(host);
            if (!g_blnWindowed) {
                // Full screen prefers the 32-bit 640 x 480 mode, then the 16-bit one, and fails
                // with neither.
                if (g_lngMode32 != -1) return InitFullScreen(window, adapter, g_lngMode32, deviceType, true);
                if (g_lngMode16 != -1) return InitFullScreen(window, adapter, g_lngMode16, deviceType, true);
                Log("There was no valid 16 or 32 Bit Mode Index");
                return false;
            }
            if (InitWindowed(window, adapter, deviceType, true)) {
                // The full-screen mode a later switch will use.
                if (!g_aAdapters.empty())
                    g_aAdapters[0].Devices[kDeviceTypeHardware].CurrentMode = g_lngMode32 != -1 ? g_lngMode32 : g_lngMode16;
                return true;
            }
            // No device in a window: full screen from now on, and remembered so.
            g_blnWindowed = false;
            if (host) host->SaveWindowedSetting(false);
        }
    } catch (const GameError& e) {
        DebugLog().WriteError("D3DUtil_Init", e.Number(), e.Description());
        return false;
    }
}

bool BuildAdapterList(PresentationHost* host) {
    try {
        // The host is cleared before the render system is ensured and set only once that
        // succeeded, so a failure leaves no host behind.
        g_host = nullptr;
        g_aAdapters.clear();
        EnsureRenderSystem();
        g_host = host;

        g_aAdapters.resize(static_cast<size_t>(g_objD3D->AdapterCount()));
        for (int32_t i = 0; i < static_cast<int32_t>(g_aAdapters.size()); ++i) {
            BuildFormatList(i, kDeviceTypeHardware, host);
            BuildFormatList(i, kDeviceTypeReference, host);
            BuildModeList(i, kDeviceTypeHardware);
            BuildModeList(i, kDeviceTypeReference);
        }

        Log("DEVICE CAPABILITIES ===================");
        // With no adapters reported this throws, and the function returns false with an empty
        // list.
        const D3DAdapterRecord& a = Adapter(0);
        Log("Desktop Mode:");
        Log("  Format = " + std::to_string(a.DesktopMode.Format));
        Log("  Width = " + std::to_string(a.DesktopMode.Width));
        Log("  Height = " + std::to_string(a.DesktopMode.Height));
        Log("  Refresh = " + std::to_string(a.DesktopMode.RefreshRate));
        Log(" ");
        // Reset before the scan so indices from an earlier list never survive; a later 640 x 480
        // mode of the same depth replaces an earlier one.
        g_lngMode16 = -1;
        g_lngMode32 = -1;
        Log("640 X 480 Modes:");
        const auto& modes = a.Devices[kDeviceTypeHardware].Modes;
        for (int32_t i = 0; i < static_cast<int32_t>(modes.size()); ++i) {
            const D3DModeRecord& m = modes[static_cast<size_t>(i)];
            if (m.Width != 640 || m.Height != 480) continue;
            Log("  ModeIndex= " + std::to_string(i));
            Log("  Format = " + std::to_string(m.Format));
            if (Is32BitFormat(m.Format)) g_lngMode32 = i;
            else if (Is16BitFormat(m.Format)) g_lngMode16 = i;
            Log("  Vertex Behaviour = " + std::to_string(m.Behavior));
        }
        Log("=======================================");
        return true;
    } catch (const GameError& e) {
        DebugLog().WriteError("BuildAdapterList", e.Number(), e.Description());
        return false;
    }
}

bool InitWindowed(Window* window, int32_t adapter, int32_t deviceType, bool allowReference) {
    try {
        Log("In InitWindowed");
        EnsureRenderSystem();
        g_lngAdapter = adapter;
        PresentParameters params;
        params.BackBufferCount = 1;
        params.EnableAutoDepthStencil = true;
        params.AutoDepthStencilFormat = kFormatDepth16;
        g_hWndFocus = window;

        D3DAdapterRecord& a = Adapter(adapter);
        const AdapterMode mode = g_objD3D->AdapterDisplayMode(adapter);
        int32_t behavior = 0;
        // The behaviour comes from the format record matching the desktop's current format; with
        // no match, or a zero one, software processing is used.
        for (const auto& f : DeviceRecord(a, deviceType).Formats)
            if (f.Format == mode.Format) behavior = f.Behavior;
        if (!(behavior > 0)) behavior = kBehaviorSoftwareVertexProcessing;
        Log("Format = " + std::to_string(mode.Format));

        params.BackBufferFormat = mode.Format;
        params.BackBufferWidth = 0;
        params.BackBufferHeight = 0;
        params.Windowed = true;
        params.SwapEffect = kSwapEffectFlip;
        a.Windowed = true;
        a.DeviceType = deviceType;
        g_lngDeviceType = deviceType;

        bool made = CreateDevice(adapter, deviceType, behavior, params);
        if (made) {
            Log("Sucessfully created device!");
            SetRenderStates();
        } else {
            // Without allowReference a failed attempt returns at once. With it, only a hardware
            // request falls back to the reference type, and a failed reference request is not
            // retried.
            if (!allowReference) return false;
            if (deviceType == kDeviceTypeHardware) {
                a.DeviceType = kDeviceTypeReference;
                g_lngDeviceType = kDeviceTypeReference;
                a.Reference = true;
                made = CreateDevice(adapter, kDeviceTypeReference, behavior, params);
                if (made) {
                    Log("Sucessfully created device! (REF)");
                    SetRenderStates();
                }
            }
        }
        if (!made) {
            Log("Could not initialize Windowed in any mode");
            return false;
        }
        // Caps of the type actually made, after any fallback.
        g_Caps = g_objD3D->GetDeviceCaps(adapter, g_lngDeviceType);
        a.Reference = a.DeviceType == kDeviceTypeReference;
        return true;
    } catch (const GameError& e) {
        DebugLog().WriteError("InitWindowed", e.Number(), e.Description());
        return false;
    }
}

bool InitFullScreen(Window* window, int32_t adapter, int32_t modeIndex, int32_t deviceType, bool allowReference) {
    try {
        Log("In InitFullScreen");
        EnsureRenderSystem();
        g_lngAdapter = adapter;
        g_hWndFocus = window;
        // Only a device currently in a window has its window geometry saved, for ResetWindowed to
        // restore later.
        if (g_PresentParams.Windowed) SaveClientAndWindow();

        PresentParameters params;
        params.BackBufferCount = 1;
        params.EnableAutoDepthStencil = true;
        params.AutoDepthStencilFormat = kFormatDepth16;

        D3DAdapterRecord& a = Adapter(adapter);
        D3DDeviceRecord& d = DeviceRecord(a, deviceType);
        // The index counts into this device type's mode list; out of range throws, and the
        // function returns false.
        if (modeIndex < 0 || static_cast<size_t>(modeIndex) >= d.Modes.size())
            throw GameError(kErrSubscript, "D3DInit", "Subscript out of range");
        const D3DModeRecord& mode = d.Modes[static_cast<size_t>(modeIndex)];
        const int32_t behavior = mode.Behavior == 0 ? kBehaviorSoftwareVertexProcessing : mode.Behavior;
        params.BackBufferWidth = mode.Width;
        params.BackBufferHeight = mode.Height;
        params.BackBufferFormat = mode.Format;
        Log("Format = " + std::to_string(mode.Format));
        params.SwapEffect = kSwapEffectFlip;
        params.Windowed = false;
        // Remembered as the mode ResetFullScreen switches to for this device type.
        d.CurrentMode = modeIndex;
        a.Windowed = false;
        a.DeviceType = deviceType;
        g_lngDeviceType = deviceType;

        bool made = CreateDevice(adapter, deviceType, behavior, params);
        if (!made) {
            if (g_host) g_host->Beep();
        } else {
            Log("Sucessfully create device!");
        }
        // Runs whether or not the device was made. With no device, SetRenderStates logs its own
        // error and returns, so the reference fallback below still runs.
        SetRenderStates();

        if (!made) {
            if (!allowReference) return false;
            if (deviceType == kDeviceTypeHardware) {
                Log("No hardware support found. Switching to reference rasterizer.");
                a.DeviceType = kDeviceTypeReference;
                g_lngDeviceType = kDeviceTypeReference;
                made = CreateDevice(adapter, kDeviceTypeReference, behavior, params);
                if (made) {
                    Log("Sucessfully create device! (REF)");
                    SetRenderStates();
                }
            }
        }
        if (!made) {
            Log("Could not Initialize FullScreen in any Mode");
            return false;
        }
        g_Caps = g_objD3D->GetDeviceCaps(adapter, g_lngDeviceType);
        a.Reference = a.DeviceType == kDeviceTypeReference;
        return true;
    } catch (const GameError& e) {
        DebugLog().WriteError("InitFullScreen", e.Number(), e.Description());
        return false;
    }
}

// Sizes the outer window so its client area is 640 x 480, and centres it on the desktop. With an
// outer window of 656 x 519 around a client of 640 x 480, the form stays 656 x 519. On a 1920 x
// 1080 desktop it is placed at left (1920-656)/2 = 632 and top (1080-519)/2 = 280.
void ResizeWindowedForm() {
    try {
        Log("ResizeWindowedForm");
        if (!g_hWndFocus) throw GameError(kErrObjectMissing, "D3DInit", "Object variable or With block variable not set");
        const ScreenRect client = g_hWndFocus->ClientRect();
        const ScreenRect outer = g_hWndFocus->OuterRect();
        const int32_t clientWidth = client.right - client.left, clientHeight = client.bottom - client.top;
        const int32_t windowWidth = outer.right - outer.left, windowHeight = outer.bottom - outer.top;
        Log("lngClientWidth = " + std::to_string(clientWidth));
        Log("lngClientHeight = " + std::to_string(clientHeight));
        Log("lngWindowWidth = " + std::to_string(windowWidth));
        Log("lngWindowHeight = " + std::to_string(windowHeight));
        // The form's units are pixels.
        const int32_t formWidth = 640 + (windowWidth - clientWidth);
        const int32_t formHeight = 480 + (windowHeight - clientHeight);
        Log("frmmain.width = " + std::to_string(formWidth));
        Log("frmmain.height = " + std::to_string(formHeight));
        const DisplayMode screen = g_hWndFocus->DesktopMode();
        const int32_t left = (screen.width - formWidth) / 2, top = (screen.height - formHeight) / 2;
        g_hWndFocus->SetOuterRect(ScreenRect{left, top, left + formWidth, top + formHeight});
    } catch (const GameError& e) {
        DebugLog().WriteError("ResizeWindowedForm", e.Number(), e.Description());
    }
}

// Keeps the device and resets it in a window with the desktop format recorded by BuildAdapterList.
// It reuses the buffer count and depth settings of the current parameters. On success it restores
// the saved window and lets pending messages through once.
bool ResetWindowed() {
    try {
        EnsureRenderSystem();
        D3DAdapterRecord& a = Adapter(g_lngAdapter);
        Log("Format = " + std::to_string(a.DesktopMode.Format));
        PresentParameters params;
        params.BackBufferFormat = a.DesktopMode.Format;
        params.BackBufferWidth = 0;
        params.BackBufferHeight = 0;
        params.BackBufferCount = g_PresentParams.BackBufferCount;
        params.Windowed = true;
        params.SwapEffect = kSwapEffectFlip;
        params.EnableAutoDepthStencil = g_PresentParams.EnableAutoDepthStencil;
        params.AutoDepthStencilFormat = g_PresentParams.AutoDepthStencilFormat;
        // A failed reset throws, leaving g_PresentParams and the adapter's Windowed flag as they
        // were.
        if (!g_objD3D->Reset(params)) throw GameError(kDeviceErrInvalidCall, "D3DInit", "Reset failed");
        g_PresentParams = params;
        a.Windowed = true;
        if (g_hWndFocus) {
            // Back where the window was before full screen, and not kept above other windows.
            if (g_rcSavedWindow.right > g_rcSavedWindow.left) g_hWndFocus->SetOuterRect(g_rcSavedWindow);
            g_hWndFocus->SetTopmost(false);
        }
        SetRenderStates();
        if (g_host) g_host->PumpMessages();
        return true;
    } catch (const GameError& e) {
        DebugLog().WriteError("Reset Windowed", e.Number(), e.Description());
        return false;
    }
}

// Switches the existing device to the CurrentMode of the current adapter and device type. It
// copies every other parameter from the current ones and changes only windowing and the back
// buffer's size and format.
bool ResetFullScreen() {
    try {
        Log("In Reset FullScreen");
        EnsureRenderSystem();
        if (g_PresentParams.Windowed) SaveClientAndWindow();
        D3DAdapterRecord& a = Adapter(g_lngAdapter);
        D3DDeviceRecord& d = DeviceRecord(a, g_lngDeviceType);
        if (d.CurrentMode < 0 || static_cast<size_t>(d.CurrentMode) >= d.Modes.size())
            throw GameError(kErrSubscript, "D3DInit", "Subscript out of range");
        const D3DModeRecord& mode = d.Modes[static_cast<size_t>(d.CurrentMode)];
        PresentParameters params = g_PresentParams;
        params.Windowed = false;
        params.BackBufferWidth = mode.Width;
        params.BackBufferHeight = mode.Height;
        params.BackBufferFormat = mode.Format;
        // On failure g_PresentParams keeps the old values, and the catch below beeps through the
        // host.
        if (!g_objD3D->Reset(params)) throw GameError(kDeviceErrInvalidCall, "D3DInit", "Reset failed");
        g_PresentParams = params;
        a.Windowed = false;
        SetRenderStates();
        return true;
    } catch (const GameError& e) {
        DebugLog().WriteError("ResetFullScreen", e.Number(), e.Description());
        if (g_host) g_host->Beep();
        return false;
    }
}

// Every error, a missing device included, is logged and swallowed here, so callers carry on.
void SetRenderStates() {
    try {
        Log("In SetRenderStates");
        GraphicsDevice* device = g_objDevice;
        if (!device) throw GameError(kErrObjectMissing, "D3DInit", "Object variable or With block variable not set");
        constexpr int32_t kSrcBlend = 19, kDestBlend = 20, kLighting = 137;
        device->SetRenderState(kDestBlend, 3);  // overwritten below
        device->SetVertexShader(kScreenVertexFormat);
        device->SetRenderState(kLighting, 0);
        device->SetRenderState(kSrcBlend, 5);   // source alpha
        device->SetRenderState(kDestBlend, 6);  // inverse source alpha
        // The blend factors are prepared while blending itself is left off.
        device->SetAlphaBlend(false);
    } catch (const GameError& e) {
        DebugLog().WriteError("SetRenderStates", e.Number(), e.Description());
    }
}

// Order matters: the textures go before the device, and the device before the render system that
// made it. The factory is kept, so a later D3DUtil_Init can make a new system through
// EnsureRenderSystem.
void ReleaseRenderDevice() {
    // Textures belong to the device: they go first.
    ReleaseTextures();
    g_host = nullptr;
    g_objDevice = nullptr;
    g_ownedDevice.reset();
    g_objD3D.reset();
    g_Caps = DeviceCaps{};
    g_PresentParams = PresentParameters{};
    g_rcSavedWindow = ScreenRect{};
    g_aAdapters.clear();
    g_hWndFocus = nullptr;
}

}  // namespace quelbrin
