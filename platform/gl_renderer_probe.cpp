#include "platform/gl_renderer_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace quelbrin {

namespace {

// Reads the copy's whole answer (it ends with the copy), or gives up after the timeout.
std::optional<std::string> ReadAnswer(int fd, pid_t child, std::chrono::milliseconds timeout) {
    std::string text;
    bool ended = false;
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
        if (got <= 0) {
            ended = true;
            break;
        }
        if (text.size() < 4096) text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty() || text.find('\n') != std::string::npos) return std::nullopt;
    return text;
}

}  // namespace

GlRendererQuestion::~GlRendererQuestion() {
    // An answer never read: the copy is not left behind.
    if (child_ > 0) {
        close(pipe_);
        kill(child_, SIGKILL);
        while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

void GlRendererQuestion::Start(const std::string& program) {
    std::lock_guard lock(mutex_);
    if (asked_) return;
    asked_ = true;
    // A driver the player named is used as it is: nothing to choose.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // What the driver has to say on the way is of no use to the game.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(kGlRendererProbeArgument), nullptr};
    pid_t child = -1;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        return;
    }
    child_ = child;
    pipe_ = fds[0];
}

std::optional<std::string> GlRendererQuestion::Answer() {
    std::lock_guard lock(mutex_);
    if (!answered_ && child_ > 0) {
        answer_ = ReadAnswer(pipe_, child_, timeout_);
        pipe_ = -1;
        child_ = -1;
    }
    answered_ = true;
    return answer_;
}

namespace {
GlRendererQuestion& GameQuestion() {
    static GlRendererQuestion question;
    return question;
}
}  // namespace

void StartGlRendererProbe(const std::string& program) { GameQuestion().Start(program); }

std::optional<std::string> GlRendererProbeAnswer() { return GameQuestion().Answer(); }

int PrintGlRendererName() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context) {
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int kGlRenderer = 0x1F01;
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        if (name && *name && std::printf("%s\n", reinterpret_cast<const char*>(name)) > 0 && std::fflush(stdout) == 0)
            std::_Exit(0);  // the game waits for the end: tearing the driver down is left to the system
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
}

}  // namespace quelbrin
