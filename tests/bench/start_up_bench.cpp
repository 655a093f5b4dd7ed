// The whole start on the headless platform: the splash, the loading screen's 71 steps with the intro
// music playing, and the first main-menu frame.
#include <benchmark/benchmark.h>

#include "audio_input/music_player.h"
#include "platform/headless_audio_device.h"
#include "presentation/graphics_globals.h"
#include "presentation/render_device.h"
#include "presentation/textures.h"
#include "support/fake_render_system.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

void BM_StartUpToMainMenu(benchmark::State& state) {
    // Each audio device made during the run is headless, so the intro music plays without sound
    // hardware; the empty factory at the end restores the default.
    SetAudioDeviceFactory([](std::string&) { return std::make_shared<HeadlessAudioDevice>(); });
    const bool oldWindowed = g_blnWindowed;
    // Windowed for the run; the old value comes back after the loop.
    g_blnWindowed = true;
    for (auto _ : state) {
        // Building the game and the fake render system is left out of the time; only the start-up
        // and the first frame are measured.
        state.PauseTiming();
        {
            testing::HeadlessGame g;
            g.system.SetProgramFolder(QUELBRIN_GAME_DIR);
            auto* fake = new testing::FakeRenderSystem();
            // The fake offers one display mode, 640 by 480 at 60 Hz.
            fake->modes = {{640, 480, 60, kFormatX8R8G8B8}};
            // The render system that gets created takes ownership of the fake through the
            // unique_ptr.
            g_fnCreateRenderSystem = [fake] { return std::unique_ptr<RenderSystem>(fake); };
            state.ResumeTiming();
            g.StartUp();
            g.form->BeginMainLoop();
            const bool drawn = g.form->MainLoopPass();
            state.PauseTiming();
            // Checked with timing paused: the first pass must draw and leave the game on the main
            // menu.
            if (!drawn || g.form->m_intGameState != MainMenu) state.SkipWithError("the main menu did not come");
            // Tear-down runs untimed: first the form, then the music player, then the textures.
            g.form.reset();
            g_objMP3Player.reset();
            ReleaseTextures();
        }
        // Cleared so that no later code gets the fake, which this iteration's render system owned.
        g_fnCreateRenderSystem = nullptr;
        state.ResumeTiming();
    }
    g_blnWindowed = oldWindowed;
    SetAudioDeviceFactory({});
}
// Five runs, reported in milliseconds.
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace quelbrin
