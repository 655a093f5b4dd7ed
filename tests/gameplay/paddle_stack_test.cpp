/*
 * Checks cPaddleStack on its own with a headless play host: which paddle is lost in each mode,
 * which one comes back, and how the autopilot steers the stack. The fixture fills sprite slots 1
 * to 3 with 64×16 paddles before each test. ActiveSet lists the active paddle numbers as a string
 * such as "12", so each row can compare the whole stack at once. The autopilot test moves a bomb
 * by hand each frame and feeds the pilot's x back into MovePaddles until the bomb reaches paddle
 * 1.
 */
#include "gameplay/paddle_stack.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/game_globals.h"
#include "gameplay/autopilot.h"
#include "gameplay/headless_play_host.h"

namespace quelbrin {
namespace {

struct PaddleStackFixture : ::testing::Test {
    cPaddleStack stack;
    HeadlessPlayHost host;
    void SetUp() override {
        for (size_t p = 1; p <= 3; ++p) {
            auto s = std::make_unique<cSprite>();
            s->FramesPerRow = 4;
            s->AnimDimensions = 0.25f;
            s->Width = 64;
            s->Height = 16;
            s->ScaleSize = 1;
            stack.Sprites[p] = std::move(s);
        }
    }
    std::string ActiveSet() const {
        std::string s;
        for (int p = 1; p <= 3; ++p)
            if (stack.Paddle(p)->Active) s += std::to_string(p);
        return s;
    }
};

TEST_F(PaddleStackFixture, LosingFollowsTheModesOrderAndRegainingTheLowestMissing) {
    // Each row: the mode, then the paddle lost by three losses in a row, and the counts after each.
    struct Case { int16_t mode; std::array<int, 3> lost; std::array<int16_t, 3> left; std::array<int16_t, 3> paddles; };
    const Case cases[] = {
        {kModeClassic, {3, 2, 1}, {2, 1, 0}, {2, 1, 0}},
        {kModeModern, {1, 2, 3}, {2, 1, 0}, {3, 3, 3}},  // Modern keeps the level's count for the next level
    };
    for (const Case& c : cases) {
        stack.m_intPaddles = 3;
        stack.SetPaddleOrientation(c.mode, host);
        for (size_t k = 0; k < 3; ++k) {
            bool last = false;
            EXPECT_EQ(stack.LosePaddle(c.mode, &last), c.lost[k]) << "mode " << c.mode << " loss " << k + 1;
            EXPECT_EQ(last, k == 2);
            EXPECT_EQ(stack.m_intPaddlesLeft, c.left[k]);
            EXPECT_EQ(stack.m_intPaddles, c.paddles[k]);
        }
    }
    struct Regain { std::array<bool, 4> active; bool regained; const char* after; int16_t count; };
    const Regain regains[] = {
        {{false, true, true, false}, true, "123", 3},
        {{false, true, false, false}, true, "12", 2},
        {{false, true, false, true}, true, "123", 2},
        {{false, true, true, true}, false, "123", 3},
    };
    for (const Regain& r : regains) {
        // Entry 0 of the active array is unused, so entries 1 to 3 line up with paddle numbers.
        for (size_t p = 1; p <= 3; ++p) stack.Paddle(static_cast<int>(p))->Active = r.active[p];
        stack.m_intPaddles = 3;
        EXPECT_EQ(stack.RegainPaddle(host), r.regained);
        EXPECT_EQ(ActiveSet(), r.after);
        EXPECT_EQ(stack.m_intPaddles, r.count);
    }
}

TEST_F(PaddleStackFixture, TheAutopilotMeetsTheNearestBomb) {
    stack.m_intPaddles = 3;
    stack.m_intOrientation = 1;
    stack.SetPaddleOrientation(kModeClassic, host);
    // Each row: a bomb (left edge x, top y, speeds, dangerous), and where its centre is when it arrives.
    struct Case { float x, y, vx, vy; bool dangerous; float arrivesAt; };
    // Straight down keeps the centre at 400 + 16 = 416. The drifting bomb starts with its centre
    // at 216, so arriving at 310 means 94 px at 2 px per frame, which is 47 frames.
    const Case cases[] = {
        {400, 40, 0, 6, true, 416},   // straight down
        {200, 40, 2, 6, true, 310},   // drifting right: met where it will be
        {400, 40, 0, 6, false, 416},  // harmless: the stack keeps a paddle's width beside it
        {300, 60, -3, 5, false, 160},
    };
    for (const Case& c : cases) {
        // Each case first puts the stack back at x 100, so one case's final position does not
        // carry into the next.
        stack.MovePaddles(100, kModeClassic, false, false);
        Autopilot pilot;
        cSprite bomb, farther;
        bomb.LocationX = c.x;
        bomb.LocationY = c.y;
        bomb.Width = bomb.Height = 32;
        bomb.VelocityX = c.vx;
        bomb.VelocityY = c.vy;
        bomb.Dangerous = c.dangerous;
        farther = bomb;
        // A second bomb 100 px higher and far left tests that the pilot follows the nearer bomb.
        farther.LocationY = c.y - 100;
        farther.LocationX = 20;
        const std::vector<const cSprite*> bombs{&farther, &bomb};
        // Stops when the bomb's bottom edge reaches paddle 1, or after 100 frames.
        for (int frame = 0; frame < 100 && bomb.LocationY + 32 < stack.Paddle(1)->LocationY; ++frame) {
            stack.MovePaddles(static_cast<int32_t>(pilot.Step(stack, bombs, 1.0f)), kModeClassic, false, false);
            bomb.LocationX += bomb.VelocityX;
            bomb.LocationY += bomb.VelocityY;
        }
        ASSERT_NEAR(bomb.CenterX(), c.arrivesAt, 3) << "bomb at " << c.x;
        // A dangerous bomb must be met within 8 px of paddle 1's centre. A harmless one must miss
        // both paddles 1 and 3.
        if (c.dangerous) EXPECT_NEAR(stack.Paddle(1)->CenterX(), c.arrivesAt, 8) << "bomb at " << c.x;
        else EXPECT_FALSE(bomb.Collided(*stack.Paddle(1)) || bomb.Collided(*stack.Paddle(3))) << "bomb at " << c.x;
    }
}

}  // namespace
}  // namespace quelbrin
