#include "shell/app_main.h"

#include <ctime>
#include <memory>

#include "gameplay/random.h"
#include "persistence/debug_log.h"
#include "platform/sdl_graphics_device.h"
#include "platform/sdl_render_system.h"
#include "platform/sdl_system.h"
#include "platform/sdl_window.h"
#include "presentation/graphics_globals.h"
#include "presentation/render_device.h"
#include "level_data/variant.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {
bool SettingIsTrue(const settings::Setting& s) {
    const std::string text = settings::Get(g_objDataFile, s);
    return text == "True" || Val(text) != 0;
}
}  // namespace

int RunGame(int, char**) {
    SdlSystem system;
    const std::string title = "Quelbrin";
    const std::string folder = system.ProgramFolder();
    // A second copy of the game ends silently.
    if (!system.AcquireSingleInstance(folder + "/Quelbrin.lock")) return 0;
    auto problemLoading = [&] {
        system.MessageBox("There was a problem loading " + title + ".\r\n" + title +
                              " requires Microsoft DirectX Version 8.1 or greater.",
                          title);
        return 1;
    };

    // The settings and the debug log.
    try {
        g_objDataFile.Init(folder + "/Quelbrin.Dat");
    } catch (const GameError&) {
        return problemLoading();
    }
    g_blnLogging = SettingIsTrue(settings::kLogging);
    DebugLog().SetFilePath(folder + "/DebugLog.txt");
    if (!settings::ProbeWriteAccess(g_objDataFile)) {
        system.MessageBox("Can not access datafiles.\r\nPlease make sure the disk is not full and you have read/write "
                          "access to the game directory.\r\nAccess is Denied.",
                          title);
        return 1;
    }
    {
        const std::time_t now = std::time(nullptr);
        const std::tm* t = std::localtime(&now);
        DebugLog().WriteToLog("**** Log Started " +
                              FormatLogTimestamp(t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour,
                                                 t->tm_min, t->tm_sec) +
                              " ****");
    }
    g_blnWindowed = SettingIsTrue(settings::kWindowed);

    // A full-screen window is made full screen from the start, so that it covers the display also where
    // no window manager resizes it.
    auto window = SdlWindow::Create(title, !g_blnWindowed);
    if (!window) return problemLoading();
    auto form = std::make_unique<frmMain>(PlatformServices{&system, nullptr, window.get()});
    form->m_blnStarting = true;
    form->m_blnShowFrameRate = SettingIsTrue(settings::kFrameRate);
    g_intMode = static_cast<int16_t>(Val(settings::Get(g_objDataFile, settings::kMode)));
    form->m_intBackground = 1;

    g_hWndFocus = window.get();
    ResizeWindowedForm();
    SeedRandomFromClock();

    g_fnCreateRenderSystem = [w = window.get()] { return std::make_unique<SdlRenderSystem>(w); };
    system.Attach(window->Handle(), nullptr);
    form->InitApp();
    if (!g_objDevice || form->m_blnClosing) {
        const int code = g_objDevice ? 0 : 1;
        form.reset();
        ReleaseRenderDevice();
        return code;
    }
    system.Attach(window->Handle(), dynamic_cast<SdlGraphicsDevice*>(g_objDevice));

    form->InitVolumeSliders();
    form->PlayMusic(kTrackIntro);
    form->m_intMusicTrack = kTrackIntro;
    form->m_blnStarting = false;
    form->InitVolumeSliders();
    form->m_blnFirstVisit = true;
    form->MainLoop();

    // Unload: the sprites and their textures go before the device.
    form.reset();
    ReleaseRenderDevice();
    return 0;
}

}  // namespace quelbrin
