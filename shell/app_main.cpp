#include "shell/app_main.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <memory>

#include "core/random.h"
#include "persistence/atomic_file.h"
#include "persistence/debug_log.h"
#include "persistence/replay_shelf.h"
#include "platform/end_signals.h"
#include "platform/gl_renderer_probe.h"
#include "platform/sdl_graphics_device.h"
#include "platform/sdl_relative_mouse.h"
#include "platform/sdl_render_system.h"
#include "platform/sdl_system.h"
#include "platform/sdl_window.h"
#include "presentation/graphics_globals.h"
#include "presentation/render_device.h"
#include "core/file_reading.h"
#include "level_data/variant.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "core/conventions.h"
#include "shell/command_line.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

const char* const kTitle = "Quelbrin";

bool SettingIsTrue(const settings::Setting& s) {
    const std::string text = settings::Get(g_objDataFile, s);
    return text == "True" || Val(text) != 0;
}

// The start-up's fatal messages: what went wrong; for the display and the window, also what this build
// needs to run.
std::string ProblemLoading(const std::string& cause) {
    return std::string("There was a problem loading ") + kTitle + ".\r\n" + cause;
}
std::string ProblemWithDisplay(const std::string& cause) {
    return std::string("There was a problem loading ") + kTitle + ".\r\n" + kTitle +
           " requires SDL2 and a working display.\r\n" + cause;
}

// Why a file cannot be written in the folder, in the system's words ("" when one can).
std::string WhyNotWritable(const std::string& folder) {
    const std::string probe = folder + "/.quelbrin-write-test";
    errno = 0;
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return std::strerror(errno != 0 ? errno : EACCES);
    const bool written = std::fputs("x", f) >= 0 && std::fflush(f) == 0;
    const int error = errno;
    std::fclose(f);
    std::remove(probe.c_str());
    return written ? std::string() : std::strerror(error != 0 ? error : EIO);
}

// The first file of the game's data that cannot be read, with the reason; empty when all can.
std::string UnreadableData(const std::string& folder) {
    for (const char* file : {"/Levels.dat", "/Images/SplashScreen.jpg"}) {
        // A pipe or a device under the name would block the open for ever: only regular files are opened.
        const FileRead found = CheckFileForReading(folder + file, UINT64_MAX);
        if (found != FileRead::Ok) return folder + file + ": " + DescribeFileRead(found);
    }
    return {};
}

void LogStarted() {
    const std::time_t now = std::time(nullptr);
    const std::tm* t = std::localtime(&now);
    DebugLog().WriteToLog("**** Log Started " +
                          FormatLogTimestamp(t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min,
                                             t->tm_sec) +
                          " ****");
}

}  // namespace

// What the start-up made, torn down in the reverse order: the form, then its window, then the system.
struct StartedGame {
    std::unique_ptr<SdlSystem> system;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<frmMain> form;

    ~StartedGame() {
        form.reset();
        window.reset();
        system.reset();
    }
};

frmMain& GameForm(StartedGame& game) { return *game.form; }

void EndStartedGame::operator()(StartedGame* game) const { delete game; }

StartedGamePtr PrepareGame(int argc, char** argv, int& exitCode) {
    exitCode = 0;
    // A copy of the game asked which OpenGL renderer this display has (see gl_renderer_probe.h).
    if (argc == 2 && std::strcmp(argv[1], kGlRendererProbeArgument) == 0) {
        exitCode = PrintGlRendererName();
        return nullptr;
    }
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (line.action != CommandLine::Action::Run) {
        exitCode = AnswerCommandLine(line);
        return nullptr;
    }
    exitCode = 1;

    // A recording to watch is read first: a file that cannot be watched is refused before the window opens.
    std::unique_ptr<GameRecording> watch;
    if (!line.watchFile.empty()) {
        watch = std::make_unique<GameRecording>();
        std::string why;
        if (!ReadGameRecording(line.watchFile, *watch, why)) {
            std::fprintf(stderr, "quelbrin: %s\n", why.c_str());
            exitCode = 3;
            return nullptr;
        }
    }

    StartedGamePtr game(new StartedGame);
    game->system = std::make_unique<SdlSystem>();
    SdlSystem& system = *game->system;
    const std::string folder = system.ProgramFolder();
    if (folder.empty()) {
        // Its own files would otherwise be looked for, and its settings written, in whatever folder it
        // was started from.
        system.MessageBox(std::string(kTitle) + " cannot tell which folder it runs from (its path is too long or "
                                                "cannot be read).\r\nPlease run it from a shorter path.",
                          kTitle);
        return nullptr;
    }
    const std::string dataFolder = system.DataFolder();
    const std::string accessDenied =
        "Can not access datafiles.\r\nPlease make sure the disk is not full and you have read/write access to the "
        "game directory.\r\nAccess is Denied.";
    if (dataFolder.empty()) {
        system.MessageBox(accessDenied + "\r\nNo folder for the settings could be made or written: not " + folder +
                              ", nor $XDG_DATA_HOME/quelbrin (by default ~/.local/share/quelbrin).",
                          kTitle);
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    // A second copy of the game ends silently; a lock that cannot be taken at all is told.
    const std::string lockFile = dataFolder + "/Quelbrin.lock";
    if (std::string why; !system.AcquireSingleInstance(lockFile, why)) {
        if (why.empty()) {
            // The running copy keeps the window; this one says why it ends, for a terminal's sake.
            std::fprintf(stderr, "quelbrin: a copy of the game is already running (%s is held); this one ends.\n",
                         lockFile.c_str());
            exitCode = 0;
            return nullptr;
        }
        system.MessageBox(std::string(kTitle) + " cannot lock " + lockFile + " (" + why +
                              "), which keeps a second copy from running.\r\nPlease remove what is there.",
                          kTitle);
        return nullptr;
    }

    // Which renderer OpenGL has here is found out beside the start-up, in a copy of the game.
    StartGlRendererProbe("/proc/self/exe");
#endif

    // Saves of the settings cut short (the game killed while writing) leave their temporary files:
    // with the lock held no other copy is saving, and files this old belong to no save going on.
    RemoveStaleTemporaryFiles(dataFolder + "/" + kDataFileName, std::chrono::minutes(10));

    // The settings and the debug log.
    try {
        g_objDataFile.Init(dataFolder + "/Quelbrin.Dat");
    } catch (const GameError& e) {
        system.MessageBox(ProblemLoading("The settings file " + dataFolder + "/Quelbrin.Dat could not be opened: " +
                                         e.Description()),
                          kTitle);
        return nullptr;
    }
    g_blnLogging = SettingIsTrue(settings::kLogging);
    DebugLog().SetFilePath(dataFolder + "/DebugLog.txt");
    if (!settings::ProbeWriteAccess(g_objDataFile)) {
        const std::string why = WhyNotWritable(dataFolder);
        system.MessageBox(accessDenied + "\r\nThe settings file " + dataFolder + "/Quelbrin.Dat cannot be written" +
                              (why.empty() ? std::string(".") : ": " + why + "."),
                          kTitle);
        return nullptr;
    }
    LogStarted();
    if (line.windowed >= 0) settings::Save(g_objDataFile, settings::kWindowed, line.windowed ? kTrue : kFalse);
    g_blnWindowed = SettingIsTrue(settings::kWindowed);
#ifdef __EMSCRIPTEN__
    // A page cannot open in full screen: the browser grants it only at a key or click of the player's.
    // The game starts in the page, and F11, Alt+Enter or the options' check box ask for full screen.
    g_blnWindowed = true;
#endif
    // Where the system moves the pointer by absolute positions only, the captured mouse follows it.
    SdlRelativeMouseFollowsPointer(SettingIsTrue(settings::kAbsolutePointer));

    if (const std::string unreadable = UnreadableData(folder); !unreadable.empty()) {
        system.MessageBox(ProblemLoading("The game's data could not be read: " + unreadable), kTitle);
        return nullptr;
    }
    std::string noDisplay;
    if (!SdlWindow::OpenDisplay(noDisplay)) {
        system.MessageBox(ProblemWithDisplay("No display could be opened: " + noDisplay), kTitle);
        return nullptr;
    }
    // A full-screen window is made full screen from the start, so that it covers the display also where
    // no window manager resizes it.
    game->window = SdlWindow::Create(kTitle, !g_blnWindowed);
    auto& window = game->window;
    if (!window) {
        system.MessageBox(ProblemWithDisplay(std::string("The game's window could not be made: ") + SDL_GetError()),
                          kTitle);
        return nullptr;
    }
    system.Attach(window->Handle());
    // Task bars and window lists show the game's icon; without it the window still plays. Only a
    // regular file is opened (a pipe under the name would block the start).
    const std::string icon = folder + "/Images/Icon.png";
    std::string why;
    if (const FileRead found = CheckFileForReading(icon, 1 << 20); found != FileRead::Ok)
        DebugLog().WriteToLog("No window icon: " + icon + ": " + DescribeFileRead(found));
    else if (!window->SetIcon(icon, why))
        DebugLog().WriteToLog("No window icon: " + icon + ": " + why);
#ifndef __EMSCRIPTEN__
    // From here on an end signal is answered by the game: it keeps the scores and ends, wherever it is.
    CatchEndSignals();
#endif
    game->form = std::make_unique<frmMain>(PlatformServices{&system, nullptr, window.get()});
    auto& form = game->form;
    form->m_blnStarting = true;
    form->frameRate_.SetShown(SettingIsTrue(settings::kFrameRate));
    g_intMode = static_cast<int16_t>(Val(settings::Get(g_objDataFile, settings::kMode)));
    form->m_intBackground = 1;

    g_hWndFocus = window.get();
    ResizeWindowedForm();
    SeedRandomFromClock();

    const bool integerScale = SettingIsTrue(settings::kIntegerScale);
    g_fnCreateRenderSystem = [w = window.get(), integerScale] {
        auto renderSystem = std::make_unique<SdlRenderSystem>(w);
        renderSystem->SetIntegerScale(integerScale);
        return renderSystem;
    };
    if (line.frames > 0) {
        // Ends like an end signal, also while a message box waits.
        frmMain* f = form.get();
        const long frames = line.frames;
        form->AfterYield = [f, frames] {
            if (f->m_lngFramesShown >= frames) f->OnEndRequest();
        };
    }
    // The games in the high-score tables keep their recordings here, and the last game of each mode is
    // kept to be watched again or shared.
    form->m_strReplaysFolder = dataFolder + "/" + kReplaysFolderName;
    form->OnGameRecorded = [dataFolder](const GameRecorder& recording) {
        const std::string replays = dataFolder + "/" + kReplaysFolderName;
        std::error_code error;
        std::filesystem::create_directories(replays, error);
        const std::string file =
            replays + (recording.Header().mode == kModeClassic ? "/last-classic.replay" : "/last-modern.replay");
        std::string problem;
        if (error || !WriteGameRecording(file, recording, problem))
            DebugLog().WriteToLog("The game's recording was not kept: " + (problem.empty() ? "cannot make " + replays : problem));
    };
    if (watch) {
        // The replay's end ends the game: one line says how it ended, the exit status whether it held.
        frmMain* f = form.get();
        form->OnWatchEnded = [f](frmMain::WatchEnd end) {
            const frmMain::WatchResult& r = f->m_watchResult;
            if (end == frmMain::WatchEnd::Departed) {
                std::fprintf(stderr, "quelbrin: %s\n", f->m_strWatchProblem.c_str());
                f->m_intExitCode = 3;
            } else {
                std::printf("replay ended: mode=%s level=%d score=%d frames=%lld\n",
                            r.mode == kModeClassic ? "classic" : "modern", r.level, r.score,
                            static_cast<long long>(r.frames));
                std::fflush(stdout);
                f->m_intExitCode = end == frmMain::WatchEnd::Ended ? 0 : 3;
            }
            f->OnEndRequest();
        };
        form->m_watchOnStart = std::move(watch);
    }
    exitCode = 0;
    return game;
}

int GameExitCode(StartedGame& game) { return game.form ? game.form->m_intExitCode : 1; }

int RunGame(int argc, char** argv) {
    int code = 0;
    StartedGamePtr game = PrepareGame(argc, argv, code);
    if (!game) return code;
    // The start-up up to the loading screen; then one step at a time (loading, the main loop) until the
    // game ends.
    game->form->InitApp();
    game->form->MainLoop();
    return GameExitCode(*game);
}

}  // namespace quelbrin
