// The mouse wrapper: clamping, event order, the owner moving the pointer, and failures.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "input/mouse_device.h"
#include "platform/headless_relative_mouse.h"
#include "core/conventions.h"

namespace quelbrin {
namespace {

class MouseDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_di.Startup(nullptr);
        m_mouse = std::make_unique<MouseDevice>();
        m_mouse->RelativeMotion = false;  // as the game uses it
        m_mouse->Startup(m_di, nullptr);
        Record(*m_mouse);
    }
    void Record(MouseDevice& mouse) {
        mouse.MouseMove = [this](int32_t x, int32_t y) {
            m_events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        };
        mouse.MouseDown = [this](int32_t b) { m_events.push_back("down " + std::to_string(b)); };
        mouse.MouseUp = [this](int32_t b) { m_events.push_back("up " + std::to_string(b)); };
    }
    std::vector<std::string> Poll(int32_t width = 640, int32_t height = 450) {
        m_events.clear();
        m_mouse->Check_Mouse(width, height);
        return m_events;
    }
    using Events = std::vector<std::string>;

    HeadlessMouse m_hw;
    InputSystem m_di{m_hw.Factory()};
    std::unique_ptr<MouseDevice> m_mouse;
    std::vector<std::string> m_events;
};

TEST_F(MouseDeviceTest, MotionMovesThePositionClampedToTheScreen) {
    const struct {
        int32_t x, y, dx, dy;
        int32_t wantX, wantY;
        bool moves;
    } table[] = {
        {0, 0, 0, 0, 0, 0, false},          // no motion, nothing raised
        {100, 100, 5, -7, 105, 93, true},   // one count is one pixel
        {639, 200, 5, 0, 639, 200, false},  // at the right edge and further right: no move
        {638, 200, 5, 0, 639, 200, true},
        {3, 5, -10, -10, 0, 0, true},
        {10, 449, 0, 30, 10, 449, false},   // the height given (480 less the paddle) bounds y
        {10, 10, 0, 2000000000, 10, 449, true},
    };
    for (const auto& row : table) {
        // Start from a known place that the wrapper has already reported.
        m_mouse->lMouseX = row.x;
        m_mouse->lMouseY = row.y;
        Poll();
        m_hw.Move(row.dx, row.dy);
        const Events events = Poll();
        EXPECT_EQ(m_mouse->lMouseX, row.wantX) << row.x << "+" << row.dx;
        EXPECT_EQ(m_mouse->lMouseY, row.wantY) << row.y << "+" << row.dy;
        EXPECT_EQ(m_mouse->StateX(), row.dx);
        EXPECT_EQ(m_mouse->StateY(), row.dy);
        if (row.moves)
            EXPECT_EQ(events, Events{"move " + std::to_string(row.wantX) + "," + std::to_string(row.wantY)});
        else
            EXPECT_TRUE(events.empty()) << row.x << "+" << row.dx;
    }
}

TEST_F(MouseDeviceTest, FirstPollReportsAPositionTheOwnerSet) {
    EXPECT_TRUE(Poll().empty());  // still at (0, 0), no motion
    m_mouse->lMouseX = 288;
    EXPECT_EQ(Poll(), Events{"move 288,0"});
    EXPECT_TRUE(Poll().empty());
}

TEST_F(MouseDeviceTest, MoveComesFirstThenButtonsInTheOrderPressed) {
    m_hw.Move(4, 2);
    m_hw.ButtonEvent(1, true);  // the right button
    m_hw.ButtonEvent(0, true);
    EXPECT_EQ(Poll(), (Events{"move 4,2", "down 1", "down 0"}));
    EXPECT_TRUE(Poll().empty());  // held buttons are not reported again
    m_hw.ButtonEvent(0, false);
    m_hw.ButtonEvent(3, true);
    EXPECT_EQ(Poll(), (Events{"up 0", "down 3"}));
    m_hw.ButtonEvent(1, false);
    m_hw.ButtonEvent(3, false);
    m_hw.ButtonEvent(2, true);
    m_hw.Move(-1, 0);
    EXPECT_EQ(Poll(), (Events{"move 3,2", "up 1", "up 3", "down 2"}));
}

TEST_F(MouseDeviceTest, EveryPressAndReleaseBetweenTwoPollsIsReportedInOrder) {
    // A click quicker than a frame: pressed and released again before the poll.
    m_hw.ButtonEvent(0, true);
    m_hw.ButtonEvent(0, false);
    EXPECT_EQ(Poll(), (Events{"down 0", "up 0"}));
    EXPECT_TRUE(Poll().empty());
    // The order they happened in, after the move; a double click is two clicks.
    m_hw.Move(3, 1);
    m_hw.ButtonEvent(1, true);
    m_hw.ButtonEvent(0, true);
    m_hw.ButtonEvent(1, false);
    m_hw.ButtonEvent(0, false);
    m_hw.ButtonEvent(0, true);
    m_hw.ButtonEvent(0, false);
    EXPECT_EQ(Poll(), (Events{"move 3,1", "down 1", "down 0", "up 1", "up 0", "down 0", "up 0"}));
    // A button held over a poll is reported pressed once and released once.
    m_hw.ButtonEvent(2, true);
    EXPECT_EQ(Poll(), Events{"down 2"});
    m_hw.ButtonEvent(2, false);
    EXPECT_EQ(Poll(), Events{"up 2"});
    // The buttons come from the presses and releases alone: a state that no event reported (a button
    // already held when the mouse was taken) raises nothing, nor does its release.
    m_hw.SetButton(3, true);
    EXPECT_TRUE(Poll().empty());
    m_hw.ButtonEvent(3, false);
    EXPECT_TRUE(Poll().empty());
}

TEST_F(MouseDeviceTest, TheSpeedScalesTheMotionCarryingFractions) {
    const struct {
        int32_t percent;
        std::vector<int32_t> motions;
        int32_t wantX;  // where the pointer ends, from 100
    } table[] = {
        {100, {3, 3}, 106}, {200, {3, -1}, 104}, {50, {1, 1, 1}, 101}, {25, {1, 1, 1, 1}, 101}, {400, {-2}, 92},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.percent);
        m_mouse = std::make_unique<MouseDevice>();
        m_mouse->RelativeMotion = false;
        m_mouse->Startup(m_di, nullptr);
        m_mouse->MotionPercent = row.percent;
        m_mouse->lMouseX = 100;
        m_mouse->lMouseY = 100;
        for (int32_t motion : row.motions) {
            m_hw.Move(motion, 0);
            m_mouse->Check_Mouse(640, 450);
        }
        EXPECT_EQ(m_mouse->lMouseX, row.wantX);
    }
}

TEST_F(MouseDeviceTest, RelativeMotionReportsTheMotionInstead) {
    m_mouse->RelativeMotion = true;
    m_mouse->lMouseX = 639;
    Poll();
    m_hw.Move(5, 3);  // x is stuck at the edge, y moves: the motion itself is reported
    EXPECT_EQ(Poll(), Events{"move 5,3"});
}

TEST_F(MouseDeviceTest, HandlersMayMoveThePointerOrDestroyTheWrapper) {
    // A handler that sets the position changes what the next poll starts from.
    m_mouse->MouseDown = [this](int32_t) {
        m_mouse->lMouseX = 300;
        m_mouse->lMouseY = 200;
    };
    m_hw.ButtonEvent(0, true);
    Poll();
    m_hw.Move(1, 1);
    EXPECT_EQ(Poll(), Events{"move 301,201"});

    // A handler that drops the wrapper ends the poll: no more events, nothing touched.
    m_mouse->MouseMove = [this](int32_t, int32_t) {
        m_events.push_back("move");
        m_mouse.reset();
    };
    m_hw.Move(1, 0);
    m_hw.ButtonEvent(0, false);
    m_hw.ButtonEvent(1, true);
    m_events.clear();
    m_mouse->Check_Mouse(640, 450);
    EXPECT_EQ(m_events, Events{"move"});
    EXPECT_EQ(m_mouse, nullptr);
    EXPECT_FALSE(m_hw.Held());
}

TEST_F(MouseDeviceTest, UnreadablePollsEndQuietlyAndShutdownGivesTheMouseBack) {
    EXPECT_TRUE(m_hw.Held());
    m_hw.SetLost(true);
    m_hw.Move(10, 10);
    m_hw.ButtonEvent(0, true);
    EXPECT_TRUE(Poll().empty());
    EXPECT_EQ(m_mouse->lMouseX, 0);
    m_hw.SetLost(false);
    EXPECT_EQ(Poll(), (Events{"move 10,10", "down 0"}));

    m_mouse->Shutdown();
    EXPECT_FALSE(m_hw.Held());
    EXPECT_FALSE(m_mouse->diDev_Mouse());
    m_hw.Move(5, 5);
    EXPECT_TRUE(Poll().empty());
    m_mouse->Shutdown();  // again: nothing
}

TEST(MouseDeviceStartup, FailuresGoToTheCaller) {
    HeadlessMouse hw;
    InputSystem di(hw.Factory());
    MouseDevice mouse;
    EXPECT_THROW(mouse.Startup(di, nullptr), GameError);  // the input system is not started
    InputSystem none;  // a platform without a mouse device: there is no mouse
    none.Startup(nullptr);
    EXPECT_THROW(mouse.Startup(none, nullptr), GameError);

    di.Startup(nullptr);
    hw.SetNoDevice(true);
    EXPECT_THROW(mouse.Startup(di, nullptr), GameError);
    hw.SetNoDevice(false);
    hw.SetCaptureRefused(true);
    EXPECT_THROW(mouse.Startup(di, nullptr), GameError);
    EXPECT_FALSE(mouse.diDev_Mouse());
    EXPECT_FALSE(hw.Held());
    mouse.Check_Mouse(640, 480);  // without a device: nothing

    hw.SetCaptureRefused(false);
    mouse.Startup(di, nullptr);
    EXPECT_TRUE(hw.Held());
    EXPECT_TRUE(mouse.RelativeMotion);  // as constructed
}

TEST(MouseDeviceStartup, RealMouseNeedsTheVideoSystem) {
    InputSystem di;
    di.Startup(nullptr);
    MouseDevice mouse;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        EXPECT_THROW(mouse.Startup(di, nullptr), GameError);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    EXPECT_THROW(mouse.Startup(di, nullptr), GameError);  // no window
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quelbrin
