// Quelbrin in a web page: the same start-up as the desktop's, with the browser's animation frames as
// the game's loop. Nothing here waits: each frame is one call, and the page gets control back after it.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <string>

#include "persistence/debug_log.h"
#include "persistence/settings_store.h"
#include "platform/web_storage.h"
#include "shell/app_main.h"
#include "shell/frm_main.h"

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

// Tells the page (which shows it under the game) a line for the player.
void TellPage(const char* what, const char* text) {
    EM_ASM({ if (Module.quelbrinTell) Module.quelbrinTell(UTF8ToString($0), UTF8ToString($1)); }, what, text);
}

// The game's one call per animation frame. The loading screen still runs its own loop, so the first
// call loads the whole game (the page shows the loading screen's last picture); every call after it is
// one pass of the main loop. When the form takes its loading and its passes one step per call, this
// function becomes `return form.Step();` (with FinishLoading after the last loading step).
bool StepGame(StartedGame& game, Phase& phase) {
    frmMain& form = GameForm(game);
    if (phase == Phase::Loading) {
        form.InitApp();
        int code = 0;
        if (!FinishLoading(game, code)) {
            g_run.earlyExitCode = code;
            return false;
        }
        form.BeginMainLoop();
        form.NoticeSetAsideSettings();
        phase = Phase::Running;
        return true;
    }
    return form.MainLoopPass();
}

void EndGame() {
    g_run.phase = Phase::Ended;
    emscripten_cancel_main_loop();
    int code = g_run.earlyExitCode;
    if (code < 0 && g_run.game) {
        frmMain& form = GameForm(*g_run.game);
        if (form.m_blnRunning == false && !form.m_blnLoopFailed) {
            DebugLog().CloseFile();
            form.UnloadForm();
        }
        code = GameExitCode(*g_run.game);
    }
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

int main() {
    quelbrin::MountWebStorage();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &quelbrin::OnVisibility);
    // The browser's frame rate; the game times its own frames inside the passes.
    emscripten_set_main_loop(&quelbrin::Frame, 0, 0);
    return 0;
}
