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
#include "shell/frm_main.h"

namespace quelbrin {

int RunGame(int, char**) {
    SdlSystem system;
    const std::string title = "Quelbrin";
    DebugLog().SetFilePath(system.ProgramFolder() + "/DebugLog.txt");

    auto window = SdlWindow::Create(title, !g_blnWindowed);
    if (!window) {
        system.MessageBox("There was a problem loading " + title + ".\r\n" + title +
                              " requires Microsoft DirectX Version 8.1 or greater.",
                          title);
        return 1;
    }
    auto form = std::make_unique<frmMain>(PlatformServices{&system, nullptr, window.get()});
    form->m_blnStarting = true;
    form->m_intBackground = 1;

    g_hWndFocus = window.get();
    ResizeWindowedForm();
    SeedRandom(static_cast<uint32_t>(std::time(nullptr)));

    g_fnDirect3DCreate = [w = window.get()] { return std::make_unique<SdlRenderSystem>(w); };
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
