// The real mouse device on SDL's dummy video driver: capture, motion, and the window's own pointer
// events held back while the device holds the mouse.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl_relative_mouse.h"
#include "platform/sdl_system.h"

namespace quelbrin {
namespace {

struct CountingEvents : WindowEvents {
    int moves = 0, downs = 0;
    void OnMouseMove(int, int, float, float) override { ++moves; }
    void OnMouseDown(int, int, float, float) override { ++downs; }
    void OnMouseUp(int, int, float, float) override {}
    void OnKeyDown(int, int) override {}
    void OnKeyPress(int) override {}
    void OnCloseRequest() override {}
};

void PushMotion(SDL_Window* window) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = 10;
    e.motion.y = 10;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    SDL_PushEvent(&e);
}

TEST(SdlRelativeMouse, HoldsBackTheWindowsPointerEventsWhileHeld) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Quelbrin", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SdlSystem system;
    system.Attach(window, nullptr);
    CountingEvents events;
    {
        std::unique_ptr<RelativeMouse> mouse = CreateSdlRelativeMouse(window);
        MouseDeviceState state;
        EXPECT_FALSE(mouse->ReadState(state));  // not held yet
        try {
            mouse->Acquire();
        } catch (const std::exception& e) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << "no relative mouse on this video driver: " << e.what();
        }
        EXPECT_TRUE(SdlRelativeMouseHeld());
        PushMotion(window);
        system.PumpMessages(events);
        EXPECT_EQ(events.moves, 0);
        EXPECT_EQ(events.downs, 0);
        EXPECT_TRUE(mouse->ReadState(state));
    }  // dropping the device gives the mouse back
    EXPECT_FALSE(SdlRelativeMouseHeld());
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    PushMotion(window);
    system.PumpMessages(events);
    EXPECT_EQ(events.moves, 1);
    EXPECT_EQ(events.downs, 1);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quelbrin
