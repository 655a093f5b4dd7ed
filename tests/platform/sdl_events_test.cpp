// The window's pointer events as the game's handlers receive them from SDL's event queue.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quelbrin
