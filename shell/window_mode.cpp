// Switching between a window and full screen at run time, and rebuilding what depends on the device.
#include "persistence/debug_log.h"
#include "presentation/graphics_globals.h"
#include "presentation/render_device.h"
#include "core/conventions.h"
#include "shell/frm_main.h"
#include "shell/screens/options_screen.h"

namespace quelbrin {

namespace {
const char* const kTitle = "Quelbrin";
constexpr int kKeyF11 = 122;
}  // namespace

void frmMain::SwitchWindowMode() {
    try {
        m_blnBackBufferHeld = false;
        if (g_blnWindowed) {
            DebugLog().WriteToLog("====== Switching from Windowed To FullScreen =======");
            const bool result = ResetFullScreen();
            g_blnWindowed = false;
            SaveWindowedSetting(false);
            if (result) RestoreDeviceObjects();
            if (!InitMouse()) {
                // The next start is in a window, where the pointer needs no capture.
                SaveWindowedSetting(true);
                m_platform.system->MessageBox(std::string("There is a problem capturing the input device.\r\n") +
                                                  kTitle + " will now shut down.\r\nYou can restart the game in "
                                                  "Windowed Mode.",
                                              kTitle);
                m_intExitCode = 1;
                m_blnClosing = true;
                m_blnRunning = false;
                return;
            }
            screens_.As<OptionsScreen>(Options).InitVolumeSliders();
            screens_.As<OptionsScreen>(Options).SetChecks();
            return;
        }

        DebugLog().WriteToLog("====== Switching from FullScreen To Windowed =======");
        // The reset to a window runs twice: the first one leaves the window where full screen had it.
        for (int pass = 1; pass <= 2; ++pass) {
            const bool result = ResetWindowed();
            if (!result) {
                m_blnShowPaddles = false;
                HidePaddles();
                if (m_objSprites.m_sprClassicBomber) m_objSprites.m_sprClassicBomber->Active = false;
                if (m_objSprites.m_sprPointer) m_objSprites.m_sprPointer->Active = true;
                ShowMessageBox(std::string("Your video card will not support ") + kTitle + " in 'Windowed' mode.",
                               kButtonsOk);
                return;
            }
            g_blnWindowed = true;
            SaveWindowedSetting(true);
            KillMouse();
            RestoreDeviceObjects();
        }
        screens_.As<OptionsScreen>(Options).InitVolumeSliders();
        screens_.As<OptionsScreen>(Options).SetChecks();
    } catch (const GameError& e) {
        DebugLog().WriteError("SwitchWindowMode", e.Number(), e.Description());
    } catch (const std::exception& e) {
        DebugLog().WriteError("SwitchWindowMode", 0, e.what());
    }
}

void frmMain::RestoreDeviceObjects() {
    const AdapterMode mode = g_objD3D ? g_objD3D->AdapterDisplayMode(g_lngAdapter) : AdapterMode{};
    if (g_blnWindowed) ResizeWindowedForm();
    m_lngDisplayFormat = mode.Format;
    InitBackGround(m_intBackground);
    InitGeometry();
    InitSprites();
    screens_.As<OptionsScreen>(Options).InitVolumeSliders();
    screens_.BuildRegions();
}

bool frmMain::WindowModeKey(int keyCode, int shift) {
    const bool altEnter = keyCode == kKeyReturn && (shift & 4) != 0;
    if (!altEnter && keyCode != kKeyF11) return false;
    // Not while the game is starting or loading: the device is still being made.
    if (!m_blnStarting && !m_blnLoading) SwitchWindowMode();
    return true;
}

}  // namespace quelbrin
