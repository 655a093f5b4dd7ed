// The renderer leaves out quads that cannot show (beside the scene, wholly transparent, covered
// later in the frame by an opaque rectangle) and keeps every quad that might.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl_graphics_device.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

// A screen-space rectangle in pixels, plus whether it is drawn with the texture and whether alpha
// blending is on.
struct Quad {
    float left, top, right, bottom;
    float u0, u1;  // the columns of the picture sampled
    bool textured, blended;
};

// The four corners go in the order bottom-left, top-left, bottom-right, top-right, with v 1 at the
// bottom and v 0 at the top, white diffuse and rhw 1. An untextured quad binds no texture.
void Draw(GraphicsDevice& d, const TextureRef& t, const Quad& q) {
    ScreenVertex v[4];
    const float xs[4] = {q.left, q.left, q.right, q.right}, ys[4] = {q.bottom, q.top, q.bottom, q.top};
    const float us[4] = {q.u0, q.u0, q.u1, q.u1}, vs[4] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].rhw = 1;
        v[i].diffuse = 0xFFFFFFFF;
        v[i].u = us[i];
        v[i].v = vs[i];
    }
    d.SetTexture(q.textured ? t : nullptr);
    d.SetAlphaBlend(q.blended);
    d.DrawQuad(v);
}

TEST(FramePruning, DrawsOnlyWhatCanShow) {
    // 16 x 16: the left half opaque red, the right half fully transparent.
    testing::TempDir dir;
    std::vector<uint32_t> pixels(16 * 16);
    // Columns 0 to 7 are opaque and 8 to 15 are transparent, so u from 0 to 0.5 samples only
    // opaque texels and u from 0.75 to 1 only transparent ones.
    for (int i = 0; i < 256; ++i) pixels[static_cast<size_t>(i)] = i % 16 < 8 ? 0xFFFF0000u : 0x00000000u;
    ASSERT_TRUE(testing::WritePng(dir.File("half.png"), 16, 16, pixels.data()));

    // Spans pixels 100 to 140 on both axes; later cases cover it or miss it by one pixel.
    const Quad small{100, 100, 140, 140, 0, 1, true, true};
    const Quad opaqueHalf{0, 0, 640, 480, 0, 0.25f, true, true};  // blended, but samples only opaque texels
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        uint64_t sent;
    };
    // sent counts the quads the device passes on. For example, 99 to 141 covers small entirely, so
    // only 1 is sent; a left edge at 0.5 does not count as covering, and an opaque quad drawn
    // before small hides nothing, so both give 2.
    const std::vector<Case> cases = {
        {"beside the scene", {{640, 0, 700, 40, 0, 1, true, true}, {-50, -50, 0, 0, 0, 1, false, false}}, 0},
        {"partly in the scene", {{620, 460, 700, 520, 0, 1, true, true}}, 1},
        {"blended over transparent texels", {{10, 10, 50, 50, 0.75f, 1, true, true}}, 0},
        {"unblended over transparent texels", {{10, 10, 50, 50, 0.75f, 1, true, false}}, 1},
        {"under an untextured rectangle", {small, {0, 0, 640, 480, 0, 1, false, true}}, 1},
        {"under opaque texels drawn blended", {small, opaqueHalf}, 1},
        {"under see-through texels", {small, {0, 0, 640, 480, 0, 1, true, true}}, 2},
        {"under a rectangle off whole pixels", {small, {0.5f, 0, 640, 480, 0, 1, false, false}}, 2},
        {"beside the opaque rectangle", {small, {141, 100, 200, 140, 0, 1, false, false}}, 2},
        {"right of and below the opaque rectangle", {small, {0, 0, 60, 60, 0, 1, false, false}}, 2},
        {"half under the opaque rectangle", {small, {0, 0, 640, 120, 0, 1, false, false}}, 2},
        {"just under the opaque rectangle", {small, {99, 99, 141, 141, 0, 1, false, false}}, 1},
        {"over the opaque rectangle", {opaqueHalf, small}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new device for each case, so QuadsSent counts only that case's frame.
        auto device = SdlGraphicsDevice::CreateHeadless();
        ASSERT_TRUE(device);
        const TextureRef t = device->CreateTextureFromFile(dir.File("half.png"), false, 0);
        ASSERT_TRUE(t);
        device->BeginScene();
        for (const Quad& q : c.quads) Draw(*device, t, q);
        device->EndScene();
        device->Present();
        EXPECT_EQ(device->QuadsSent(), c.sent);
    }
}

}  // namespace
}  // namespace quelbrin
