// Quelbrin in a web page: the same start-up as the desktop's, with the browser's animation frames as
// the game's loop. Nothing here waits: each frame is one call, and the page gets control back after it.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "persistence/debug_log.h"
#include "persistence/settings_store.h"
#include "platform/web_storage.h"
#include "shell/app_main.h"
#include "shell/frm_main.h"

EM_JS(void, quelbrin_tell_page, (const char* what, const char* text), {
    if (Module.quelbrinTell) Module.quelbrinTell(UTF8ToString(what), UTF8ToString(text));
});

namespace quelbrin {
namespace {

enum class Phase { ReadingStorage, Loading, Running, Ended };

struct WebRun {
    Phase phase = Phase::ReadingStorage;
    StartedGamePtr game;
    int64_t writesKept = 0;
    int screen = -1;
    // The exit code when the game ended before its loop (a start-up problem, a failed loading).
    int earlyExitCode = -1;
};

WebRun g_run;

// Tells the page where the game is, and lines for the player (which it shows under the game).
void TellPage(const char* what, const char* text) { quelbrin_tell_page(what, text); }

// The browser calls once per display frame (60 times a second on most screens), while the game times
// its own frames at 61 a second in whole milliseconds: a frame due a fraction of a millisecond after the
// call would wait a whole display frame, and every fourth or fifth frame would be dropped. A frame due
// within a small part of a display frame is made due now, by moving the game's clock on by the
// difference (the game's time runs ahead of the page's by those fractions of a millisecond).
void BringDueFrameForward(frmMain& form) {
    constexpr double kEarlyMs = 4.0;
    System& system = *form.m_platform.system;
    const uint64_t now = system.PerformanceCounter();
    FrameClock& clock = form.clock_;
    const double early = clock.NextFrameMs() - clock.MsAt(now);
    if (early <= 0 || early > kEarlyMs) return;
    clock.MoveOriginBack(static_cast<uint64_t>(std::ceil(early * static_cast<double>(clock.Frequency()) / 1000.0)));
}

// The game's one call per animation frame: the start-up up to the loading screen on the first, then one
// step of the game's own (a loading step, a pass of the main loop) on each.
bool StepGame(StartedGame& game, Phase& phase) {
    frmMain& form = GameForm(game);
    if (phase == Phase::Loading) {
        form.InitApp();
        phase = Phase::Running;
        return true;
    }
    BringDueFrameForward(form);
    return form.Step();
}

void EndGame() {
    g_run.phase = Phase::Ended;
    emscripten_cancel_main_loop();
    int code = g_run.earlyExitCode;
    // The form's last step has unloaded it.
    if (code < 0 && g_run.game) code = GameExitCode(*g_run.game);
    SyncWebStorage();
    TellPage("ended", code == 0 ? "" : "The game stopped because of an error.");
}

void Frame() {
    if (g_run.phase == Phase::ReadingStorage) {
        if (WebStorage() == WebStorageState::Loading) return;
        if (TakeWebStorageRefusal())
            TellPage("note", "This browser does not let the game keep its data: your progress ends with this page.");
        char name[] = "quelbrin";
        char* argv[] = {name, nullptr};
        int code = 0;
        g_run.game = PrepareGame(1, argv, code);
        if (!g_run.game) {
            g_run.earlyExitCode = code;
            EndGame();
            return;
        }
        g_run.writesKept = g_objDataFile.Writes();
        g_run.phase = Phase::Loading;
        TellPage("loading", "");
    }
    if (g_run.phase == Phase::Ended) return;
    const bool goesOn = StepGame(*g_run.game, g_run.phase);
    // The page (and its test) follows the game's screen.
    if (g_run.phase == Phase::Running && g_run.game && GameForm(*g_run.game).m_intGameState != g_run.screen) {
        g_run.screen = GameForm(*g_run.game).m_intGameState;
        TellPage("screen", std::to_string(g_run.screen).c_str());
    }
    // What the game saved this frame goes to the browser's storage.
    if (g_objDataFile.Writes() != g_run.writesKept) {
        g_run.writesKept = g_objDataFile.Writes();
        SyncWebStorage();
    }
    if (TakeWebStorageRefusal())
        TellPage("note", "The browser stopped keeping the game's data: progress from here on ends with this page.");
    if (!goesOn) EndGame();
}

// A hidden tab gets no frames: a level in play pauses, as the P key pauses it.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden && g_run.phase == Phase::Running && g_run.game) GameForm(*g_run.game).PauseWhileAway();
    return EM_FALSE;
}

}  // namespace
}  // namespace quelbrin

// Brings in the parts of emscripten's JavaScript that SDL calls (web/sdl_needs.js).
extern "C" void quelbrin_sdl_needs();

int main() {
    quelbrin_sdl_needs();
    quelbrin::MountWebStorage();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &quelbrin::OnVisibility);
    // The browser's frame rate; the game times its own frames inside the passes.
    emscripten_set_main_loop(&quelbrin::Frame, 0, 0);
    return 0;
}
