#include "platform/sdl_system.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#ifndef __EMSCRIPTEN__
#include <sys/prctl.h>
#endif
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/data_folder.h"
#include "platform/end_signals.h"
#include "platform/graphics_device.h"
#include "platform/sdl_graphics_device.h"
#include "platform/sdl_relative_mouse.h"
#include "platform/web_storage.h"

namespace quelbrin {

namespace {
// A quit event this soon after a close-box event is SDL's echo of that close.
constexpr uint32_t kCloseEchoMs = 250;
}  // namespace

SdlSystem::SdlSystem() {
    // The close box is the window's close event alone (SDL would add a quit event for the last
    // window), and the end signals are the game's own (platform/end_signals.h), not turned into quit
    // events by SDL.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

SdlSystem::~SdlSystem() {
    if (lockFd_ >= 0) close(lockFd_);
}

uint64_t SdlSystem::PerformanceFrequency() { return SDL_GetPerformanceFrequency(); }
uint64_t SdlSystem::PerformanceCounter() { return SDL_GetPerformanceCounter(); }
int32_t SdlSystem::TickCount() { return static_cast<int32_t>(SDL_GetTicks64() & 0xFFFFFFFFu); }

int KeyCodeFromSdl(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
    switch (k) {
        case SDLK_BACKSPACE: return kKeyBackspace;
        case SDLK_TAB: return 9;
        case SDLK_RETURN: case SDLK_KP_ENTER: return kKeyReturn;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL: case SDLK_RCTRL: return 17;
        case SDLK_LALT: case SDLK_RALT: return kKeyAlt;
        case SDLK_PAUSE: return 19;
        case SDLK_ESCAPE: return kKeyEscape;
        case SDLK_SPACE: return kKeySpace;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        default: return 0;
    }
}

int ShiftMaskFromSdl(int mod) {
    int m = 0;
    if (mod & KMOD_SHIFT) m |= 1;
    if (mod & KMOD_CTRL) m |= 2;
    if (mod & KMOD_ALT) m |= 4;
    return m;
}

namespace {

int ButtonFromSdl(int b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return kButtonLeft;
        case SDL_BUTTON_RIGHT: return kButtonRight;
        case SDL_BUTTON_MIDDLE: return kButtonMiddle;
        default: return 0;
    }
}

int ButtonMaskFromSdl(uint32_t state) {
    int m = 0;
    if (state & SDL_BUTTON_LMASK) m |= kButtonLeft;
    if (state & SDL_BUTTON_RMASK) m |= kButtonRight;
    if (state & SDL_BUTTON_MMASK) m |= kButtonMiddle;
    return m;
}

float Clamp(float v, float hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

// The character code of the first character of a piece of UTF-8 text, in the single-byte code page
// (Latin-1 range); 0 for characters outside it.
int CharCodeFromUtf8(const char* s) {
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    if (u[0] < 0x80) return u[0];
    if ((u[0] & 0xE0) == 0xC0 && (u[1] & 0xC0) == 0x80) {
        int cp = ((u[0] & 0x1F) << 6) | (u[1] & 0x3F);
        return cp < 256 ? cp : 0;
    }
    return 0;
}

}  // namespace

void SdlSystem::PumpEvents() {
    SDL_Event e;
    const float maxX = kSceneWidth - 1, maxY = kSceneHeight - 1;
    if (TakeEndSignal()) QueueEvent({InputEvent::Kind::End});
    // Gamepads once the window's system runs (a pad plugged in already arrives as an added device).
    if (SDL_WasInit(SDL_INIT_VIDEO)) gamepads_.Start();
    const auto queue = [this](const InputEvent& event) { QueueEvent(event); };
    while (SDL_PollEvent(&e)) {
        if (gamepads_.Handle(e, queue)) continue;
        switch (e.type) {
            case SDL_MOUSEMOTION:
                // While the mouse device holds the mouse, the window gets no pointer events.
                if (SdlRelativeMouseHeld()) break;
                QueueEvent({InputEvent::Kind::MouseMove, ButtonMaskFromSdl(e.motion.state),
                            ShiftMaskFromSdl(SDL_GetModState()), Clamp(static_cast<float>(e.motion.x), maxX),
                            Clamp(static_cast<float>(e.motion.y), maxY)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (SdlRelativeMouseHeld()) {
                    // The mouse device reads every press and release, in order, at its next poll.
                    SdlRelativeMouseButtonEvent(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                int b = ButtonFromSdl(e.button.button);
                if (!b) break;
                // A button released above the client area (the mouse is captured while a button is
                // held) keeps its negative y: the game ignores such presses and releases.
                float x = Clamp(static_cast<float>(e.button.x), maxX), y = static_cast<float>(e.button.y);
                if (y > maxY) y = maxY;
                const int shift = ShiftMaskFromSdl(SDL_GetModState());
                QueueEvent({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp,
                            b, shift, x, y});
                break;
            }
            case SDL_KEYDOWN: {
                const int code = KeyCodeFromSdl(e.key.keysym.sym);
                const int shift = ShiftMaskFromSdl(e.key.keysym.mod);
                if (code) QueueEvent({InputEvent::Kind::KeyDown, 0, shift, 0, 0, code});
                // Keys that produce no text still produce a character for the KeyPress handlers.
                if (code == kKeyBackspace || code == kKeyReturn || code == kKeyEscape)
                    QueueEvent({InputEvent::Kind::KeyPress, 0, 0, 0, 0, code});
                break;
            }
            case SDL_KEYUP: {
                const int code = KeyCodeFromSdl(e.key.keysym.sym);
                if (code) QueueEvent({InputEvent::Kind::KeyUp, 0, ShiftMaskFromSdl(e.key.keysym.mod), 0, 0, code});
                break;
            }
            case SDL_TEXTINPUT: {
                const int ch = CharCodeFromUtf8(e.text.text);
                if (ch >= 32) QueueEvent({InputEvent::Kind::KeyPress, 0, 0, 0, 0, ch});
                break;
            }
            case SDL_QUIT:
                // SDL may follow a close-box event with a quit event: one click, one close request.
                // A quit event of its own is the system asking the program to end.
                if (closeSeen_ && e.quit.timestamp - lastCloseMs_ <= kCloseEchoMs) {
                    closeSeen_ = false;
                    break;
                }
                QueueEvent({InputEvent::Kind::End});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    closeSeen_ = true;
                    lastCloseMs_ = e.window.timestamp;
                    QueueEvent({InputEvent::Kind::Close});
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: {
                const bool texturesLost = e.type == SDL_RENDER_DEVICE_RESET;
                QueueEvent({InputEvent::Kind::DeviceReset, 0, 0, 0, 0, texturesLost ? 1 : 0});
                break;
            }
            default:
                break;
        }
    }
}

RelativeMouseFactory SdlSystem::MouseDevices() { return &CreateSdlRelativeMouse; }

void SdlSystem::IdleUntil(uint64_t counter) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now >= counter) return;
    if (!timerSlackSet_) {
#ifndef __EMSCRIPTEN__
        // Wake-ups as close to the deadline as the system can make them (the default slack is 50 us).
        prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
#endif
        timerSlackSet_ = true;
    }
    // One sleep to an absolute deadline on the monotonic clock: no waiting on the counter, and no
    // drift from the time spent between reading the counter and going to sleep.
    const uint64_t remainingNs =
        static_cast<uint64_t>(static_cast<double>(counter - now) * 1e9 / static_cast<double>(freq));
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const uint64_t ns = static_cast<uint64_t>(deadline.tv_nsec) + remainingNs;
    deadline.tv_sec += static_cast<time_t>(ns / 1'000'000'000ull);
    deadline.tv_nsec = static_cast<long>(ns % 1'000'000'000ull);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

void SdlSystem::MessageBox(const std::string& text, const std::string& caption) {
    // Also on standard error, line by line, for a game started from a terminal or without a display.
    std::string lines;
    for (const char c : text)
        if (c != '\r') lines += c;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), lines.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), window_);
}

void SdlSystem::Beep() {
    if (BeepHandler) BeepHandler();
}

bool SdlSystem::AcquireSingleInstance(const std::string& lockPath, std::string& why) {
    why.clear();
    if (lockFd_ >= 0) return true;
    // Opened without waiting (a pipe under the name must not hold the start), and only a regular file
    // is locked: a folder or a device under the name would let any number of copies run.
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        why = errno == EISDIR ? "is a directory, not a file" : std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? "is a directory, not a file" : "not a file (a device, a pipe or a socket)";
        close(fd);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) why = std::strerror(errno);
        close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

std::string SdlSystem::ProgramFolder() {
    if (gameFolder_.empty()) {
        const std::string executable = ExecutableFolder();
        if (!executable.empty()) gameFolder_ = FindGameFolder(executable);
    }
    return gameFolder_;
}

std::string SdlSystem::DataFolder() {
#ifdef __EMSCRIPTEN__
    // In a page the settings live in the browser's storage, mounted by the start-up.
    if (dataFolder_.empty() && FolderWritable(kWebDataFolder)) dataFolder_ = kWebDataFolder;
    return dataFolder_;
#endif
    if (dataFolder_.empty()) {
        const std::string executable = ExecutableFolder();
        if (!executable.empty()) dataFolder_ = PickDataFolder(executable);
    }
    return dataFolder_;
}

std::string ExecutableFolder() {
#ifdef __EMSCRIPTEN__
    // A page has no executable file: its data is packed into the page's folder.
    return kWebGameFolder;
#endif
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    // A path the system cannot give (beyond PATH_MAX) or that fills the buffer (cut short) is no folder
    // at all: the game must not take the current folder for its own.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return {};
    std::string path(buf, static_cast<size_t>(n));
    auto p = path.find_last_of('/');
    return p == std::string::npos || p == 0 ? std::string(p == 0 ? "/" : ".") : path.substr(0, p);
}

}  // namespace quelbrin
