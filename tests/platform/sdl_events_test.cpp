// The window's pointer events as the game's handlers receive them from SDL's event queue.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl_system.h"

namespace quelbrin {
namespace {

struct RecordingEvents : WindowEvents {
    struct Event {
        char kind;
        float x, y;
    };
    std::vector<Event> events;
    void OnMouseMove(int, int, float x, float y) override { events.push_back({'m', x, y}); }
    void OnMouseDown(int, int, float x, float y) override { events.push_back({'d', x, y}); }
    void OnMouseUp(int, int, float x, float y) override { events.push_back({'u', x, y}); }
    void OnKeyDown(int, int) override {}
    void OnKeyPress(int) override {}
    void OnCloseRequest() override {}
};

void PushButton(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(SdlEvents, ButtonsAboveTheClientAreaKeepTheirNegativeY) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Quelbrin", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SdlSystem system;
    system.Attach(window, nullptr);
    RecordingEvents received;

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window);
    motion.motion.x = 700;
    motion.motion.y = -3;
    SDL_PushEvent(&motion);
    PushButton(window, SDL_MOUSEBUTTONDOWN, 100, 900);
    PushButton(window, SDL_MOUSEBUTTONUP, 100, -7);  // released after dragging out over the top
    system.PumpMessages(received);

    ASSERT_EQ(received.events.size(), 3u);
    EXPECT_EQ(received.events[0].kind, 'm');  // the pointer stays within the scene
    EXPECT_EQ(received.events[0].x, 639.0f);
    EXPECT_EQ(received.events[0].y, 0.0f);
    EXPECT_EQ(received.events[1].kind, 'd');
    EXPECT_EQ(received.events[1].y, 479.0f);
    EXPECT_EQ(received.events[2].kind, 'u');
    EXPECT_EQ(received.events[2].y, -7.0f);  // so the game can ignore it

    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quelbrin
