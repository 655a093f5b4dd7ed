// The start-up of the game's scene: the render device, the splash picture, the loading screen that
// loads one asset per drawn frame while its progress bar grows (a step of the run each), the change to
// the main menu, and what the start-up does once everything is loaded.
#include <malloc.h>

#include "persistence/debug_log.h"
#include "persistence/settings_store.h"
#include "presentation/device_errors.h"
#include "presentation/graphics_globals.h"
#include "presentation/render_device.h"
#include "presentation/textures.h"
#include "core/conventions.h"
#include "shell/frm_main.h"
#include "shell/screens/options_screen.h"

namespace quelbrin {

namespace {
constexpr int32_t kLoadingSteps = 71;
const char* const kTitle = "Quelbrin";
}  // namespace

void frmMain::InitApp() {
    try {
        DebugLog().WriteToLog("In InitApp");
        // A settings file set aside at start-up was moved before the log was switched on: say it now.
        if (!g_objDataFile.SetAsideLine().empty()) DebugLog().WriteToLog(g_objDataFile.SetAsideLine());
        if (m_platform.window) m_platform.window->SetCaption(kTitle);
        clock_.SetFactor(1);

        if (!D3DUtil_Init(m_platform.window, 0, kDeviceTypeHardware, this)) {
            const std::string why = g_objD3D ? g_objD3D->LastError() : std::string();
            m_platform.system->MessageBox(std::string("There was a problem loading ") + kTitle + ".\r\n" + kTitle +
                                              " will now shut down." +
                                              (why.empty() ? "" : "\r\nNo renderer could be made: " + why),
                                          kTitle);
            m_intExitCode = 1;
            m_blnClosing = true;
            phase_ = RunPhase::Loading;  // the next step ends the run
            return;
        }
        m_platform.device = g_objDevice;
        ConnectDebugLog();
        g_rcPlayfield = kPlayfield;
        InitSplashScreenSurface();
        // The splash picture is the window's first content.
        if (m_platform.window) {
            if (m_surfSplash) {
                m_platform.device->CopySurfaceToBackBuffer(*m_surfSplash);
                m_platform.device->Present();
            }
            m_platform.window->Show();
        }
        LoadSplashMusic();

        clock_.Start(m_platform.system->PerformanceFrequency(), m_platform.system->PerformanceCounter());
        InitGeometry();
        m_blnLoading = true;
        SetGameState(Loading);
        InitSplashScreen();
        ResetScrollPositions();

        // The progress bar's picture: when it is missing the bar is drawn untextured.
        try {
            LoadTexture(3, m_platform.system->ProgramFolder());
        } catch (const GameError& e) {
            DebugLog().WriteError("InitApp", e.Number(), e.Description());
        }
        CreateProgressBar();
        m_blnBackBufferHeld = true;

        m_blnLoadDone = false;
        loadingStep_ = 0;
        phase_ = RunPhase::Loading;
    } catch (const GameError& e) {
        DebugLog().WriteError("InitApp", e.Number(), e.Description());
        // The start-up goes on as though loading had ended.
        m_blnLoadDone = true;
        loadingStep_ = -1;
        phase_ = RunPhase::Loading;
    }
}

bool frmMain::LoadingStep() {
    if (m_blnClosing) return false;
    if (loadingStep_ < 0) return false;  // the start-up stopped on an error before its loading
    try {
        if (!m_blnLoadDone) {
            if (DrawLoadingStep(loadingStep_)) loadingStep_ += 1;
            MusicLoopCheck();
            DispatchInput();
            if (AfterYield) AfterYield();
            // The window may be closed while loading.
            if (m_blnClosing || !m_blnLoadDone) return !m_blnClosing;
        }
        // The splash picture shows only behind the loading steps: its memory is given back.
        m_surfSplash.reset();

        if (!g_blnWindowed && !InitMouse()) {
            SaveWindowedSetting(true);
            m_intExitCode = 1;
            m_platform.system->MessageBox(std::string("There is a problem capturing the input device.\r\n") + kTitle +
                                              " will now shut down.\r\nYou can restart the game in Windowed Mode.",
                                          kTitle);
            m_blnClosing = true;
            return false;
        }
        screens_.BuildRegions();
        m_blnLoading = false;
        SetGameState(MainMenu);
    } catch (const GameError& e) {
        DebugLog().WriteError("InitApp", e.Number(), e.Description());
    }
    return false;
}

void frmMain::FinishStartUp() {
    screens_.As<OptionsScreen>(Options).InitVolumeSliders();
    PlayMusic(kTrackIntro);
#ifdef __GLIBC__
    // Loading decoded every picture and sound through passing buffers: give their memory back.
    malloc_trim(0);
#endif
    m_intMusicTrack = kTrackIntro;
    m_blnStarting = false;
    screens_.As<OptionsScreen>(Options).InitVolumeSliders();
    m_blnFirstVisit = true;
}

void frmMain::ConnectDebugLog() {
    // With the device comes its error texts; every append lets the window's pending messages through
    // once (but never from inside an append that is already doing so): they are queued for the loop's
    // input point, not handled here.
    DebugLog().ErrorTextLookup = [](int32_t number) { return g_objDevice ? DeviceErrorText(number) : std::string(); };
    DebugLog().AfterAppend = [host = static_cast<PresentationHost*>(this), busy = false]() mutable {
        if (busy) return;
        busy = true;
        host->PumpMessages();
        busy = false;
    };
}

bool frmMain::DrawLoadingStep(int32_t step) {
    GraphicsDevice* device = m_platform.device;
    if (!device) return false;
    try {
        switch (device->TestCooperativeLevel()) {
            case CooperativeLevel::Lost:
                KillMouse();
                m_blnBackBufferHeld = false;
                return false;
            case CooperativeLevel::NeedsReset:
                m_blnBackBufferHeld = false;
                if (ResetDevice() != kTrue) return false;
                if (m_blnLoading) m_blnBackBufferHeld = true;
                break;
            case CooperativeLevel::Ready:
                break;
        }
        if (m_platform.window && m_platform.window->Minimized()) return false;

        if (m_surfSplash && m_blnBackBufferHeld) device->CopySurfaceToBackBuffer(*m_surfSplash);
        device->BeginScene();
        if (m_objSprites.m_sprProgress) {
            cSprite& bar = *m_objSprites.m_sprProgress;
            bar.LocationX = 406;
            bar.LocationY = 363;
            bar.Width = static_cast<float>(step) / kLoadingSteps * 211;
            bar.Height = 11;
            bar.SetVertexes();
            bar.Render();
        }
        LoadDeviceObjects(step);
        device->EndScene();
        device->Present();
        return true;
    } catch (const GameError&) {
        return false;
    }
}

}  // namespace quelbrin
