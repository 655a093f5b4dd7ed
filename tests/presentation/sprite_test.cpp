/*
 * Tests for cSprite. SetVertexes turns position, size and frame into four vertices: 0 bottom-left,
 * 1 top-left, 2 bottom-right, 3 top-right. It clips them to the playfield unless Clip is off.
 * Collided compares rounded pixel rectangles. AnimateSprite advances FrameCurrent through a phase,
 * and Render draws through g_objDevice, logging a failed draw.
 */
#include <gtest/gtest.h>

#include "presentation/sprite.h"
#include "support/failing_device.h"
#include "support/headless_game.h"
#include "support/log_capture.h"

namespace quelbrin {
namespace {

// Each frame covers a quarter of the texture each way, so frame n starts at u = (n % 4) * 0.25 and
// v = (n / 4) * 0.25.
cSprite Sheet4x4(float x, float y, float w, float h) {
    cSprite s;
    s.Init(nullptr);
    s.FramesPerRow = 4;
    s.FramesTotal = 16;
    s.AnimDimensions = 0.25f;
    s.Width = w;
    s.Height = h;
    s.LocationX = x;
    s.LocationY = y;
    s.Color = 0x00FFFFFF;
    s.RHW = 1;
    s.ScaleSize = 1;
    return s;
}

// Frame 6 is column 2, row 1, so u runs 0.5 to 0.75 and v runs 0.25 to 0.5; the bottom-left corner
// is at (100, 50 + 64).
TEST(Sprite, WorkedExampleFrameSixOfAFourByFourSheet) {
    cSprite s = Sheet4x4(100, 50, 64, 64);
    s.Clip = false;
    s.FrameCurrent = 6;
    s.SetVertexes();
    const ScreenVertex* v = s.Vertices();
    EXPECT_FLOAT_EQ(v[0].x, 100);
    EXPECT_FLOAT_EQ(v[0].y, 114);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[3].x, 164);
    EXPECT_FLOAT_EQ(v[3].y, 50);
    EXPECT_FLOAT_EQ(v[3].u, 0.75f);
    EXPECT_FLOAT_EQ(v[3].v, 0.25f);
    EXPECT_EQ(v[1].diffuse, 0x00FFFFFFu);
    EXPECT_FLOAT_EQ(v[2].rhw, 1.0f);
    // The frame height left at 0 takes the frame width, and keeps it.
    EXPECT_FLOAT_EQ(s.AnimDimensionsY, 0.25f);
}

// FrameCurrent is rounded half to even before the cell is picked. 2.5 gives 2 (u 0.5), 3.5 gives
// 4, the first cell of row 1 (v 0.25), and 1.4 gives 1 (u 0.25).
TEST(Sprite, FramesRoundHalfToEven) {
    struct Case { float frame; float uLeft; float vTop; };
    for (Case c : {Case{2.5f, 0.5f, 0.0f}, Case{3.5f, 0.0f, 0.25f}, Case{1.4f, 0.25f, 0.0f}}) {
        cSprite s = Sheet4x4(100, 50, 64, 64);
        s.FrameCurrent = c.frame;
        s.SetVertexes();
        EXPECT_FLOAT_EQ(s.Vertices()[1].u, c.uLeft) << c.frame;
        EXPECT_FLOAT_EQ(s.Vertices()[1].v, c.vTop) << c.frame;
    }
}

// With Width 0, SetVertexes leaves the old vertices, so the move to x 300 does not show.
TEST(Sprite, ZeroWidthKeepsThePreviousVertices) {
    cSprite s = Sheet4x4(100, 50, 64, 64);
    s.SetVertexes();
    s.Width = 0;
    s.LocationX = 300;
    s.SetVertexes();
    EXPECT_FLOAT_EQ(s.Vertices()[0].x, 100);
}

// The playfield's right edge is at x 619, so a 64-wide frame at x 600 keeps 19 pixels and its
// right u is 19/64.
TEST(Sprite, ClipsToThePlayfield) {
    cSprite s;
    s.Init(nullptr);
    s.FramesPerRow = 1;
    s.AnimDimensions = 1;
    s.Width = 64;
    s.Height = 16;
    s.LocationX = 600;
    s.LocationY = 100;
    s.SetVertexes();
    EXPECT_FLOAT_EQ(s.Vertices()[2].x, 619);
    EXPECT_FLOAT_EQ(s.Vertices()[2].u, 19.0f / 64.0f);
    EXPECT_FLOAT_EQ(s.Vertices()[0].u, 0);

    s.Clip = false;
    s.SetVertexes();
    EXPECT_FLOAT_EQ(s.Vertices()[2].x, 664);
    EXPECT_FLOAT_EQ(s.Vertices()[2].u, 1);

    // Cut at the left and the top: the kept part of the frame starts where the playfield does.
    s.Clip = true;
    // The left edge is x 15 and the top is y 17. At x -1, 16 pixels are cut (u from 16/64); at y
    // 9, 8 of 16 rows are cut (v from 0.5).
    s.LocationX = -1;
    s.LocationY = 9;
    s.SetVertexes();
    EXPECT_FLOAT_EQ(s.Vertices()[1].x, 15);
    EXPECT_FLOAT_EQ(s.Vertices()[1].u, 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(s.Vertices()[1].y, 17);
    EXPECT_FLOAT_EQ(s.Vertices()[1].v, 0.5f);
    EXPECT_FLOAT_EQ(s.Vertices()[0].y, 25);
}

// FramesPerRow 0 is caught and logged inside SetVertexes, and the old vertices stay.
TEST(Sprite, ZeroFramesPerRowIsCaughtAndKeepsTheVertices) {
    cSprite s = Sheet4x4(100, 200, 16, 16);
    s.SetVertexes();
    s.FramesPerRow = 0;
    s.LocationX = 300;
    s.SetVertexes();  // logged, not thrown
    EXPECT_FLOAT_EQ(s.Vertices()[0].x, 100);
}

// Positions round to whole pixels, and rectangles that only touch do not collide: 9.6 rounds to 10
// and meets a's edge, while 9.4 rounds to 9 and overlaps it by one pixel.
TEST(Sprite, CollisionUsesRoundedWholePixelRectangles) {
    struct Case { float x2; bool hit; };
    for (Case c : {Case{10.0f, false}, Case{9.6f, false}, Case{9.4f, true}, Case{-9.4f, true}, Case{-10.0f, false}}) {
        cSprite a = Sheet4x4(0, 5, 10, 10), b = Sheet4x4(c.x2, 5, 10, 10);
        EXPECT_EQ(a.Collided(b), c.hit) << c.x2;
        EXPECT_EQ(b.Collided(a), c.hit) << c.x2;
    }
    cSprite a = Sheet4x4(0, 0, 10, 10), below = Sheet4x4(0, 10, 10, 10);
    EXPECT_FALSE(a.Collided(below));
}

// Active stays set through MaxLife calls and clears on the next one, the 16th.
TEST(Sprite, AgeTurnsInactiveAfterMaxLifeCalls) {
    cSprite s;
    s.Active = true;
    s.MaxLife = 15;
    for (int i = 1; i <= 15; ++i) {
        s.Age();
        ASSERT_TRUE(s.Active) << i;
    }
    s.Age();
    EXPECT_FALSE(s.Active);
}

// Each call adds 0.25 to the phase; the frame steps only once the phase exceeds 1, so the first
// step is on the fifth call (1.25).
TEST(SpriteAnimation, StepsOnTheFrameWhosePhaseExceedsOne) {
    cSprite s = Sheet4x4(0, 0, 16, 16);
    s.AnimSpeed = 0.25f;
    s.FramesTotal = 10;
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        AnimateSprite(s, 1.0f);
        frames.push_back(static_cast<int>(s.FrameCurrent));
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 1}));
}

// Wrapping shows frames 0 to FramesTotal - 1. Ping-pong turns at FramesTotal itself: 15 on the
// 15th call, and back at 0 on the 30th.
TEST(SpriteAnimation, WrapNeverShowsFramesTotalAndPingPongReachesIt) {
    cSprite wrap = Sheet4x4(0, 0, 16, 16);
    wrap.AnimSpeed = 2;  // one step per call
    wrap.FramesTotal = 10;
    int maxSeen = 0;
    for (int i = 0; i < 40; ++i) {
        AnimateSprite(wrap, 1.0f);
        maxSeen = std::max(maxSeen, static_cast<int>(wrap.FrameCurrent));
    }
    EXPECT_EQ(maxSeen, 9);

    cSprite pong = Sheet4x4(0, 0, 16, 16);
    pong.AnimSpeed = 2;
    pong.FramesTotal = 15;
    pong.AnimPong = true;
    pong.AnimDirection = 1;
    std::vector<int> seen;
    for (int i = 0; i < 32; ++i) {
        AnimateSprite(pong, 1.0f);
        seen.push_back(static_cast<int>(pong.FrameCurrent));
    }
    EXPECT_EQ(seen[14], 15);  // up to 15 ...
    EXPECT_EQ(seen[15], 14);  // ... and back
    EXPECT_EQ(seen[29], 0);
    EXPECT_EQ(seen[30], 1);
}

// At x -64 the right edge lies on x 0 and the quad is drawn; half a pixel further left, nothing is
// recorded.
TEST(SpriteRender, SkipsQuadsWhollyOffScreenOnly) {
    testing::HeadlessGame game;
    game.device->SetRecording(true);
    cSprite s = Sheet4x4(-64, 100, 64, 64);
    s.Clip = false;
    s.SetVertexes();
    s.Render();
    EXPECT_EQ(game.device->Records().size(), 1u);
    EXPECT_TRUE(game.device->Records()[0].blended);
    EXPECT_FALSE(game.device->AlphaBlend());  // blending is off again between sprites
    s.LocationX = -64.5f;
    s.Render();
    EXPECT_EQ(game.device->Records().size(), 1u);
}

TEST(SpriteRender, AFailedDrawIsLoggedAndGoesNoFurther) {
    test::LogCapture log;
    testing::FailingDevice failing;
    GraphicsDevice* const saved = g_objDevice;
    g_objDevice = &failing;
    cSprite s = Sheet4x4(100, 100, 64, 64);
    s.SetVertexes();
    EXPECT_NO_THROW(s.Render());
    g_objDevice = saved;
    EXPECT_NE(log.Contents().find("cSpite.Render"), std::string::npos);
}

}  // namespace
}  // namespace quelbrin
