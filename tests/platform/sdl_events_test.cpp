// The window's events as the game's handlers receive them from SDL's event queue, and the end signals.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/end_signals.h"
#include "platform/sdl_system.h"
#include "support/sdl_events.h"

namespace quelbrin {
namespace {

TEST(SdlEvents, ButtonsAboveTheClientAreaKeepTheirNegativeY) {
    testing::HiddenSdlWindow window;
    if (!window.Get()) GTEST_SKIP() << SDL_GetError();
    SdlSystem system;
    system.Attach(window.Get());
    testing::RecordingEvents received;

    testing::PushMouseMotion(window.Get(), 700, -3);
    testing::PushMouseButton(window.Get(), SDL_MOUSEBUTTONDOWN, 100, 900);
    testing::PushMouseButton(window.Get(), SDL_MOUSEBUTTONUP, 100, -7);  // released after dragging out over the top
    system.PumpMessages(received);

    ASSERT_EQ(received.events.size(), 3u);
    EXPECT_EQ(received.events[0].kind, 'm');  // the pointer stays within the scene
    EXPECT_EQ(received.events[0].x, 639.0f);
    EXPECT_EQ(received.events[0].y, 0.0f);
    EXPECT_EQ(received.events[1].kind, 'd');
    EXPECT_EQ(received.events[1].y, 479.0f);
    EXPECT_EQ(received.events[2].kind, 'u');
    EXPECT_EQ(received.events[2].y, -7.0f);  // so the game can ignore it
}

void PushWindowClose(SDL_Window* window) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
}

void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// SDL reports one click on the close box as the window's close event and then a quit event (the last
// window closed): the game hears one close request. A quit event of its own is the system asking the
// program to end.
TEST(SdlEvents, OneClickOnTheCloseBoxIsOneCloseRequest) {
    testing::HiddenSdlWindow window;
    if (!window.Get()) GTEST_SKIP() << SDL_GetError();
    SdlSystem system;
    system.Attach(window.Get());
    testing::RecordingEvents received;
    PushWindowClose(window.Get());
    PushQuit();
    system.PumpMessages(received);
    EXPECT_EQ(received.closeRequests, 1);
    EXPECT_EQ(received.endRequests, 0);

    SdlSystem other;  // no close box clicked here
    other.Attach(window.Get());
    PushQuit();
    other.PumpMessages(received);
    EXPECT_EQ(received.closeRequests, 1);
    EXPECT_EQ(received.endRequests, 1);
}

// SIGTERM and SIGINT reach the game as requests to end, at its next pump.
TEST(SdlEvents, EndSignalsBecomeEndRequests) {
    SdlSystem system;
    testing::RecordingEvents received;
    for (int signal : {SIGTERM, SIGINT}) {
        CatchEndSignals();
        ASSERT_EQ(raise(signal), 0);
        system.PumpMessages(received);
        system.PumpMessages(received);  // once per signal
    }
    ReleaseEndSignals();
    EXPECT_EQ(received.endRequests, 2);
    EXPECT_EQ(received.closeRequests, 0);
}

// A second end signal while the first is being answered ends the program the system's way.
TEST(SdlEvents, ASecondEndSignalEndsTheProgramAtOnce) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CatchEndSignals();
        raise(SIGTERM);
        if (!TakeEndSignal()) _exit(3);
        raise(SIGTERM);
        _exit(0);  // not reached: the second signal ends the program
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
}  // namespace quelbrin
