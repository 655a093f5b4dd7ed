#include "gameplay/paddle_stack.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gameplay/autopilot.h"

namespace quelbrin {
namespace {

struct PaddleStackFixture : ::testing::Test {
    std::array<cSprite, 4> sprites{};
    PaddleStack stack;
    void SetUp() override {
        for (size_t p = 1; p <= 3; ++p) {
            sprites[p].FramesPerRow = 4;
            sprites[p].AnimDimensions = 0.25f;
            sprites[p].Width = 64;
            sprites[p].Height = 16;
            sprites[p].ScaleSize = 1;
            stack.sprite[p] = &sprites[p];
        }
    }
    std::string ActiveSet() const {
        std::string s;
        for (int p = 1; p <= 3; ++p)
            if (stack.IsActive(p)) s += std::to_string(p);
        return s;
    }
};

TEST_F(PaddleStackFixture, PlacingActivatesByModeAndCount) {
    struct Case { int16_t mode, count, orientation; const char* active; float y3; bool flip; };
    const Case cases[] = {
        {kPaddleModeClassic, 1, 1, "1", 394, false},  {kPaddleModeClassic, 2, 1, "12", 394, false},
        {kPaddleModeClassic, 3, 1, "123", 394, false}, {kPaddleModeModern, 1, 1, "3", 394, false},
        {kPaddleModeModern, 2, 2, "23", 33, true},     {kPaddleModeModern, 3, 2, "123", 33, true},
    };
    for (const Case& c : cases) {
        stack.paddles = c.count;
        stack.orientation = c.orientation;
        stack.style = 2;
        PlacePaddles(stack, c.mode);
        EXPECT_EQ(ActiveSet(), c.active) << "mode " << c.mode << " count " << c.count;
        EXPECT_EQ(sprites[3].LocationY, c.y3);
        EXPECT_EQ(sprites[3].Flip, c.flip);
        EXPECT_EQ(sprites[1].StartFrame, 16);
        EXPECT_GE(sprites[1].FrameCurrent, 16);
        EXPECT_LE(sprites[1].FrameCurrent, 31);
    }
}

TEST_F(PaddleStackFixture, LosingFollowsTheModesOrder) {
    // Each row: the mode, then the paddle lost by three losses in a row, and the count after each.
    struct Case { int16_t mode; std::array<int, 3> lost; std::array<int16_t, 3> left; std::array<int16_t, 3> paddles; };
    const Case cases[] = {
        {kPaddleModeClassic, {3, 2, 1}, {2, 1, 0}, {2, 1, 0}},
        {kPaddleModeModern, {1, 2, 3}, {2, 1, 0}, {3, 3, 3}},  // Modern keeps the level's count
    };
    for (const Case& c : cases) {
        stack.paddles = 3;
        PlacePaddles(stack, c.mode);
        for (size_t k = 0; k < 3; ++k) {
            stack.regainPoints = 500;
            EXPECT_EQ(LosePaddle(stack, c.mode), c.lost[k]) << "mode " << c.mode << " loss " << k + 1;
            EXPECT_EQ(stack.paddlesLeft, c.left[k]);
            EXPECT_EQ(stack.paddles, c.paddles[k]);
            EXPECT_EQ(stack.regainPoints, k == 0 ? 0 : 500) << "only the first of the order resets the points";
        }
        EXPECT_EQ(LosePaddle(stack, c.mode), 0);
    }
}

TEST_F(PaddleStackFixture, RegainGivesBackTheLowestMissing) {
    struct Case { std::array<bool, 4> active; int regained; const char* after; };
    const Case cases[] = {
        {{false, true, true, false}, 3, "123"},
        {{false, true, false, false}, 2, "12"},
        {{false, true, false, true}, 2, "123"},
        {{false, true, true, true}, 0, "123"},
    };
    for (const Case& c : cases) {
        for (size_t p = 1; p <= 3; ++p) sprites[p].Active = c.active[p];
        EXPECT_EQ(RegainPaddle(stack), c.regained);
        EXPECT_EQ(ActiveSet(), c.after);
    }
}

TEST(PaddlePointer, LimitsAndMirroring) {
    struct Case { float pointer; bool mirrored; float x; };
    const Case cases[] = {{0, false, 15}, {600, false, 555}, {555, false, 555}, {300, false, 300},
                          {15, true, 555}, {555, true, 15},  {300, true, 270}};
    for (const Case& c : cases)
        EXPECT_EQ(PaddleXForPointer(c.pointer, c.mirrored), c.x) << "pointer " << c.pointer << " mirrored " << c.mirrored;
}

TEST_F(PaddleStackFixture, TheAutopilotMeetsTheNearestBomb) {
    stack.paddles = 3;
    stack.orientation = 1;
    PlacePaddles(stack, kPaddleModeClassic);
    MovePaddlesTo(stack, 100);
    // Each row: a bomb (left edge x, top y, speeds, dangerous), where paddle 1's centre ends up when it arrives.
    struct Case { float x, y, vx, vy; bool dangerous; float arrivesNear; };
    const Case cases[] = {
        {400, 40, 0, 6, true, 416},    // straight down: under the bomb's centre
        {200, 40, 2, 6, true, 310},    // drifting right: where it will be
        {400, 40, 0, 6, false, 480},   // harmless: a paddle's width beside it
    };
    for (const Case& c : cases) {
        MovePaddlesTo(stack, 100);
        Autopilot pilot;
        cSprite bomb, farther;
        bomb.LocationX = c.x;
        bomb.LocationY = c.y;
        bomb.Width = bomb.Height = 32;
        bomb.VelocityX = c.vx;
        bomb.VelocityY = c.vy;
        bomb.Dangerous = c.dangerous;
        farther = bomb;
        farther.LocationY = c.y - 100;
        farther.LocationX = 20;
        const std::vector<const cSprite*> bombs{&farther, &bomb};
        for (int frame = 0; frame < 60 && bomb.LocationY + 32 < sprites[1].LocationY; ++frame) {
            MovePaddlesTo(stack, PaddleXForPointer(pilot.Step(stack, bombs, 1.0f), false));
            bomb.LocationX += bomb.VelocityX;
            bomb.LocationY += bomb.VelocityY;
        }
        EXPECT_NEAR(sprites[1].CenterX(), c.arrivesNear, 8) << "bomb at " << c.x;
    }
}

}  // namespace
}  // namespace quelbrin
