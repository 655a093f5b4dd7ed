/*
 * Learns the name of the OpenGL renderer by spawning a copy of the program, which prints the name
 * on one line, and reading that line through a pipe. The answer depends on the displays, drivers
 * and environment. GlRendererCircumstances folds these into one line, and the answer is kept in a
 * small memory file keyed by that line, so a later start under the same circumstances reads it
 * back instead of spawning. GlRendererQuestion holds the state: Start acts once, either recalling
 * or spawning, and Answer then reads, reaps and remembers. The game uses one shared question
 * through StartGlRendererProbe and GlRendererProbeAnswer.
 */
#include "platform/gl_renderer_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The copy is spawned with the game's own environment, so its driver choice matches the game's.
extern char** environ;

namespace quelbrin {

namespace {

// Reads the copy's whole answer (it ends with the copy), or gives up after the timeout.
std::optional<std::string> ReadAnswer(int fd, pid_t child, std::chrono::milliseconds timeout) {
    std::string text;
    bool ended = false;
    // One deadline covers the whole read, so many small chunks cannot stretch the wait beyond the
    // timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 bytes means every write end is closed, usually because the copy ended. This
        // is the only way ended becomes true.
        if (got <= 0) {
            ended = true;
            break;
        }
        // Output past 4096 bytes is still read but dropped, so the pipe keeps draining and the
        // copy is never stuck writing.
        if (text.size() < 4096) text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    // A copy that has not finished is killed first, so the waitpid below cannot block. The copy is
    // always reaped.
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // An answer counts only when the pipe closed and the copy exited with status 0.
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // "Mesa Intel\n" becomes "Mesa Intel", while "a\nb\n" or a blank output gives no answer.
    if (text.empty() || text.find('\n') != std::string::npos) return std::nullopt;
    return text;
}

// A memory file holds three lines, each ending in a newline: this heading, the circumstances, then
// the answer.
constexpr const char* kMemoryHeading = "quelbrin: OpenGL renderer";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// A file as it is now: another file made at the same path, or the same one rewritten, differs.
std::string FileIdentity(const std::string& path) {
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return "";
    // A display server restarted on the same path makes a new socket with a new inode or time, so
    // the identity, and with it the circumstances, changes.
    return std::to_string(st.st_dev) + "/" + std::to_string(st.st_ino) + "/" + std::to_string(st.st_mtim.tv_sec) +
           "." + std::to_string(st.st_mtim.tv_nsec) + "/" + std::to_string(st.st_size);
}

// The socket file of the X display DISPLAY names on this machine; empty for a display elsewhere.
std::string XSocket(const std::string& display) {
    // ":0.1" gives an empty host and number "0", so "/tmp/.X11-unix/X0". "localhost:10.0" names
    // another host and gives "".
    const auto colon = display.rfind(':');
    if (colon == std::string::npos) return "";
    const std::string host = display.substr(0, colon);
    if (Absolute(host)) return host;  // a launcher's socket path
    if (!host.empty() && host != "unix") return "";
    std::string number = display.substr(colon + 1);
    // The screen number after the dot is dropped: all screens of a display share one socket.
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return "";
    return "/tmp/.X11-unix/X" + number;
}

// The socket file of the Wayland display WAYLAND_DISPLAY names.
std::string WaylandSocket(const std::string& display) {
    // "wayland-0" with XDG_RUNTIME_DIR "/run/user/1000" gives "/run/user/1000/wayland-0". Without
    // an absolute runtime folder it gives "", which makes the circumstances empty.
    if (Absolute(display)) return display;
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    return Absolute(runtime) ? runtime + "/" + display : "";
}

std::string FirstLineOf(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "";
    // At most 127 characters are read, so a longer line is cut.
    char line[128] = {};
    const bool got = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    std::string text = got ? line : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The names in a folder, sorted; empty when it cannot be read.
std::string FolderNames(const std::string& path) {
    DIR* dir = opendir(path.c_str());
    if (!dir) return "";
    std::vector<std::string> names;
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto& n : names) all += n + ",";
    return all;
}

// Control characters and the escape itself written as %XX, so that any value stays on one line.
std::string OnOneLine(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // A newline becomes "%0A" and "%" itself becomes "%25". Escaping the escape keeps two
        // different values from producing the same line.
        if (u < 0x20 || u == 0x7F || c == '%') {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

bool OneLine(const std::string& text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; });
}

// The answer the memory holds for these circumstances.
std::optional<std::string> Recall(const std::string& memory, const std::string& circumstances) {
    std::FILE* f = std::fopen(memory.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buffer[1024];
    size_t got = 0;
    while (text.size() <= 65536 && (got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    std::fclose(f);
    const std::string start = std::string(kMemoryHeading) + "\n" + circumstances + "\n";
    // For an empty file, the prefix compare fails before back() is looked at.
    if (text.size() > 65536 || text.compare(0, start.size(), start) != 0 || text.back() != '\n') return std::nullopt;
    // The answer is whatever lies between the circumstances line and the final newline, and it
    // must be a single non-empty line.
    std::string answer = text.substr(start.size(), text.size() - start.size() - 1);
    if (!OneLine(answer)) return std::nullopt;
    return answer;
}

// Keeps the answer, written whole or not at all. A failure costs only the question next time.
void Remember(const std::string& memory, const std::string& circumstances, const std::string& answer) {
    const auto slash = memory.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        // The cache folder may not be there yet (only the last two levels are made).
        const std::string folder = memory.substr(0, slash);
        // For "/home/u/.cache/quelbrin/gl-renderer" this makes "/home/u/.cache" and then
        // "/home/u/.cache/quelbrin". Errors such as an existing folder are ignored, and a real
        // failure shows up at the fopen.
        const auto above = folder.rfind('/');
        if (above != std::string::npos && above > 0) mkdir(folder.substr(0, above).c_str(), 0700);
        mkdir(folder.c_str(), 0700);
    }
    // The process id keeps two games writing at once from sharing one temporary file.
    const std::string temporary = memory + ".new" + std::to_string(getpid());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return;
    const std::string text = std::string(kMemoryHeading) + "\n" + circumstances + "\n" + answer + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // On any failure the temporary file is removed and the previous memory file, if any, stays as
    // it was.
    if (std::fclose(f) != 0 || !written || std::rename(temporary.c_str(), memory.c_str()) != 0)
        std::remove(temporary.c_str());
}

}  // namespace

std::string GlRendererCircumstances() {
    const std::string x = Variable("DISPLAY"), wayland = Variable("WAYLAND_DISPLAY");
    // Without any display there is nothing to key the memory on. An empty result makes Start skip
    // the memory and always ask a copy.
    if (x.empty() && wayland.empty()) return "";
    // Each display named has to be told apart by its socket file.
    std::string line;
    if (!x.empty()) {
        const std::string identity = FileIdentity(XSocket(x));
        // A named display whose socket cannot be found also gives no circumstances, so nothing is
        // recalled or remembered.
        if (identity.empty()) return "";
        line += "x=" + identity + " ";
    }
    if (!wayland.empty()) {
        const std::string identity = FileIdentity(WaylandSocket(wayland));
        if (identity.empty()) return "";
        line += "wayland=" + identity + " ";
    }
    // The boot id changes with every boot, so a remembered answer lasts one boot at most. The
    // library cache, the DRI device names and folder, and the nvidia control device change the
    // line when they change.
    line += "boot=" + FirstLineOf("/proc/sys/kernel/random/boot_id") + " libraries=" + FileIdentity("/etc/ld.so.cache") +
            " dri=" + FolderNames("/dev/dri") + FileIdentity("/dev/dri") + " nvidia=" + FileIdentity("/dev/nvidiactl");
    // Variables that can sway the driver choice are added as name=value, only when set.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_VIDEO_X11_FORCE_EGL",
                             "SDL_VIDEO_GL_DRIVER", "SDL_OPENGL_LIBRARY", "LIBGL_ALWAYS_SOFTWARE",
                             "LIBGL_ALWAYS_INDIRECT", "LIBGL_DRIVERS_PATH", "GALLIUM_DRIVER",
                             "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME",
                             "__EGL_VENDOR_LIBRARY_FILENAMES", "__NV_PRIME_RENDER_OFFLOAD", "DRI_PRIME",
                             "LD_LIBRARY_PATH", "LD_PRELOAD"})
        if (const char* value = std::getenv(name)) line += std::string(" ") + name + "=" + value;
    // Recall compares the whole second line of the file, so the circumstances must never contain a
    // line break.
    return OnOneLine(line);
}

// The runtime folder is used only when it exists as a folder. Otherwise the memory goes under the
// cache folder, and an empty path makes Start skip the memory.
std::string GlRendererMemoryPath() {
    if (const std::string runtime = Variable("XDG_RUNTIME_DIR"); Absolute(runtime)) {
        struct stat st {};
        if (stat(runtime.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return runtime + "/quelbrin-gl-renderer";
    }
    if (const std::string cache = Variable("XDG_CACHE_HOME"); Absolute(cache)) return cache + "/quelbrin/gl-renderer";
    if (const std::string home = Variable("HOME"); Absolute(home)) return home + "/.cache/quelbrin/gl-renderer";
    return "";
}

GlRendererQuestion::~GlRendererQuestion() {
    // An answer never read: the copy is not left behind.
    if (child_ > 0) {
        // Closing the read end first keeps the copy from waiting on a full pipe, and the kill and
        // waitpid then end and reap it.
        close(pipe_);
        kill(child_, SIGKILL);
        while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

void GlRendererQuestion::Start(const std::string& program, const std::string& memory) {
    std::lock_guard lock(mutex_);
    // Only the first call does anything; a later call, even with another program, returns at once.
    if (asked_) return;
    asked_ = true;
    // A driver the player named is used as it is: nothing to choose.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return;
    // memory_ is set only when both the path and the circumstances exist, and Answer remembers an
    // answer only then.
    if (!memory.empty()) {
        circumstances_ = GlRendererCircumstances();
        if (!circumstances_.empty()) {
            memory_ = memory;
            // A recalled answer marks the question answered, so no copy is spawned and Answer
            // returns it at once.
            if (std::optional<std::string> known = Recall(memory_, circumstances_)) {
                answer_ = std::move(known);
                answered_ = true;
                return;
            }
        }
    }
    int fds[2];
    // Both ends are close-on-exec so other spawned programs do not inherit them. The copy's
    // stdout, made by dup2, does not keep that flag.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy reads nothing from the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // What the driver has to say on the way is of no use to the game.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(kGlRendererProbeArgument), nullptr};
    pid_t child = -1;
    // posix_spawn does not search PATH, so program has to be a path to the executable.
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The game's write end has to be closed here. Otherwise the pipe never reaches end-of-file and
    // ReadAnswer would always wait out the timeout.
    close(fds[1]);
    // On failure child_ and pipe_ are left as they were and nothing is recorded.
    if (failed != 0) {
        close(fds[0]);
        return;
    }
    child_ = child;
    pipe_ = fds[0];
}

// The first call waits up to timeout_ for the copy and then clears child_ and pipe_, so the
// destructor leaves it alone. Later calls return the stored answer without waiting.
std::optional<std::string> GlRendererQuestion::Answer() {
    std::lock_guard lock(mutex_);
    if (!answered_ && child_ > 0) {
        answer_ = ReadAnswer(pipe_, child_, timeout_);
        pipe_ = -1;
        child_ = -1;
        // Only an answer freshly read from a copy is written to memory; a recalled one is already
        // there.
        if (answer_ && !memory_.empty()) Remember(memory_, circumstances_, *answer_);
    }
    answered_ = true;
    return answer_;
}

namespace {
// A function-local static is built on first use. At exit, its destructor ends a copy whose answer
// was never asked for.
GlRendererQuestion& GameQuestion() {
    static GlRendererQuestion question;
    return question;
}
}  // namespace

void StartGlRendererProbe(const std::string& program) { GameQuestion().Start(program, GlRendererMemoryPath()); }

std::optional<std::string> GlRendererProbeAnswer() { return GameQuestion().Answer(); }

// Runs in the spawned copy. It returns 1 on any failure and ends the process with status 0 only
// after the name is printed.
int PrintGlRendererName() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // A GL context needs a window: a hidden 1 x 1 one is enough to ask for the renderer.
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context) {
        using GetString = const unsigned char* (*)(unsigned int);
        // glGetString is looked up through SDL, so the program does not link an OpenGL library
        // itself.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int kGlRenderer = 0x1F01;
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        // The copy exits with 0 only for a non-empty name that was fully printed and flushed,
        // which is what ReadAnswer requires.
        if (name && *name && std::printf("%s\n", reinterpret_cast<const char*>(name)) > 0 && std::fflush(stdout) == 0)
            std::_Exit(0);  // the game waits for the end: tearing the driver down is left to the system
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    // Any failure path ends here with 1, which ReadAnswer treats as no answer.
    return 1;
}

}  // namespace quelbrin
