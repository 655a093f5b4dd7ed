// The real mouse device on SDL's dummy video driver: capture, motion, and the window's own pointer
// events held back while the device holds the mouse.
#include <gtest/gtest.h>

#include "platform/sdl_relative_mouse.h"
#include "platform/sdl_system.h"
#include "support/sdl_events.h"

namespace quelbrin {
namespace {

void PushMoveAndPress(SDL_Window* window) {
    testing::PushMouseMotion(window, 10, 10);
    testing::PushMouseButton(window, SDL_MOUSEBUTTONDOWN, 10, 10);
}

TEST(SdlRelativeMouse, HoldsBackTheWindowsPointerEventsWhileHeld) {
    testing::HiddenSdlWindow window;
    if (!window.Get()) GTEST_SKIP() << SDL_GetError();
    SdlSystem system;
    system.Attach(window.Get());
    testing::RecordingEvents events;
    {
        std::unique_ptr<RelativeMouse> mouse = CreateSdlRelativeMouse(window.Get());
        MouseDeviceState state;
        EXPECT_FALSE(mouse->ReadState(state));  // not held yet
        try {
            mouse->Acquire();
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no relative mouse on this video driver: " << e.what();
        }
        EXPECT_TRUE(SdlRelativeMouseHeld());
        PushMoveAndPress(window.Get());
        system.PumpMessages(events);
        EXPECT_EQ(events.Count('m'), 0);
        EXPECT_EQ(events.Count('d'), 0);
        EXPECT_TRUE(mouse->ReadState(state));
    }  // dropping the device gives the mouse back
    EXPECT_FALSE(SdlRelativeMouseHeld());
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    PushMoveAndPress(window.Get());
    system.PumpMessages(events);
    EXPECT_EQ(events.Count('m'), 1);
    EXPECT_EQ(events.Count('d'), 1);
}

// While the device holds the mouse, the window's button events go to it, every one in order: a press
// and release pumped before the next poll are both read.
TEST(SdlRelativeMouse, ReadsEveryPressAndReleaseInOrder) {
    testing::HiddenSdlWindow window;
    if (!window.Get()) GTEST_SKIP() << SDL_GetError();
    SdlSystem system;
    system.Attach(window.Get());
    testing::RecordingEvents events;
    std::unique_ptr<RelativeMouse> mouse = CreateSdlRelativeMouse(window.Get());
    try {
        mouse->Acquire();
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no relative mouse on this video driver: " << e.what();
    }
    testing::PushMouseButton(window.Get(), SDL_MOUSEBUTTONDOWN, 10, 10);
    testing::PushMouseButton(window.Get(), SDL_MOUSEBUTTONUP, 10, 10);
    system.PumpMessages(events);
    EXPECT_EQ(events.Count('d') + events.Count('u'), 0);
    MouseDeviceState state;
    ASSERT_TRUE(mouse->ReadState(state));
    const std::vector<MouseButtonChange> changes = mouse->TakeButtonChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].button, 0);
    EXPECT_TRUE(changes[0].pressed);
    EXPECT_EQ(changes[1].button, 0);
    EXPECT_FALSE(changes[1].pressed);
    EXPECT_EQ(state.rgbButtons[0], 0);  // released by now
    EXPECT_TRUE(mouse->TakeButtonChanges().empty());  // each change is read once

    // Given back, the device reads nothing more; the window has its events again.
    mouse->Unacquire();
    testing::PushMouseButton(window.Get(), SDL_MOUSEBUTTONDOWN, 10, 10);
    system.PumpMessages(events);
    EXPECT_TRUE(mouse->TakeButtonChanges().empty());
    EXPECT_EQ(events.Count('d'), 1);
}

// Following a pointer that moves by absolute positions: the device reports how far the pointer went,
// in scene pixels, from one read to the next; a position reported again moves nothing, and a move the
// game makes itself does not count.
TEST(SdlRelativeMouse, FollowingThePointerReadsItsMovesAndNothingWhenItStays) {
    testing::HiddenSdlWindow window;
    if (!window.Get()) GTEST_SKIP() << SDL_GetError();
    SdlRelativeMouseFollowsPointer(true);
    struct Row {
        int windowWidth, windowHeight;
        int fromX, toX, toY;
        int dx, dy;
    };
    const Row rows[] = {
        {640, 480, 100, 150, 200, 50, 0},    // the scene at its own size
        {640, 480, 300, 300, 200, 0, 0},     // the same position again
        {640, 480, 400, 250, 260, -150, 60},
        {1280, 960, 200, 300, 200, 50, 0},   // twice the size: half as many scene pixels
        {1280, 960, 600, 600, 200, 0, 0},
    };
    for (const Row& r : rows) {
        SDL_SetWindowSize(window.Get(), r.windowWidth, r.windowHeight);
        SDL_WarpMouseInWindow(window.Get(), r.fromX, 200);
        std::unique_ptr<RelativeMouse> mouse = CreateSdlRelativeMouse(window.Get());
        mouse->Acquire();
        MouseDeviceState state;
        ASSERT_TRUE(mouse->ReadState(state));
        EXPECT_EQ(state.lX, 0);
        SDL_WarpMouseInWindow(window.Get(), r.toX, r.toY);  // the system moves the pointer
        ASSERT_TRUE(mouse->ReadState(state));
        EXPECT_EQ(state.lX, r.dx) << r.windowWidth << " from " << r.fromX << " to " << r.toX;
        EXPECT_EQ(state.lY, r.dy) << r.windowWidth << " from " << r.fromX << " to " << r.toX;
        ASSERT_TRUE(mouse->ReadState(state));  // nothing moved since
        EXPECT_EQ(state.lX, 0);
        EXPECT_EQ(state.lY, 0);
        SdlRelativeMousePointerWarped();  // the game puts the pointer somewhere itself
        SDL_WarpMouseInWindow(window.Get(), 20, 20);
        ASSERT_TRUE(mouse->ReadState(state));
        EXPECT_EQ(state.lX, 0);
        EXPECT_EQ(state.lY, 0);
        EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
        mouse->Unacquire();
    }
    // Given back, the cursor is shown or hidden as the game had it.
    for (const int shown : {SDL_DISABLE, SDL_ENABLE}) {
        SDL_ShowCursor(shown);
        std::unique_ptr<RelativeMouse> mouse = CreateSdlRelativeMouse(window.Get());
        mouse->Acquire();
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
        mouse->Unacquire();
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), shown);
    }
    SdlRelativeMouseFollowsPointer(false);
    SDL_SetWindowSize(window.Get(), 640, 480);
}

}  // namespace
}  // namespace quelbrin
