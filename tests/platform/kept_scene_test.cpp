// The scene kept between frames, drawn again only where something changed, shows exactly what drawing
// every frame whole shows: frames where the background changes, sprites move by fractions of a pixel,
// come and go, change their frame, are stretched, tinted, blended or smoothly sampled, the frame-rate
// line changes, and frames that change nothing at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl_graphics_device.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

struct Sprite {
    float left, top, width, height;
    float u0, v0, u1, v1;
    uint32_t color;
    bool blended, smooth;
};

void Draw(GraphicsDevice& d, const TextureRef& t, const Sprite& s) {
    ScreenVertex v[4];
    const float xs[4] = {s.left, s.left, s.left + s.width, s.left + s.width};
    const float ys[4] = {s.top + s.height, s.top, s.top + s.height, s.top};
    const float us[4] = {s.u0, s.u0, s.u1, s.u1}, vs[4] = {s.v1, s.v0, s.v1, s.v0};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].rhw = 1;
        v[i].diffuse = s.color;
        v[i].u = us[i];
        v[i].v = vs[i];
    }
    // The corners of a tinted sprite shade from the tint to white.
    if (s.color != 0xFFFFFFFF) v[3].diffuse = 0xFFFFFFFF;
    d.SetTexture(t);
    d.SetAlphaBlend(s.blended);
    d.SetSmoothSampling(s.smooth);
    d.DrawQuad(v);
}

std::vector<uint32_t> Picture(SdlGraphicsDevice& d) {
    std::vector<uint32_t> p(static_cast<size_t>(kSceneWidth) * kSceneHeight);
    SDL_RenderReadPixels(d.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, p.data(), kSceneWidth * 4);
    return p;
}

TEST(KeptScene, ShowsWhatDrawingEveryFrameWholeShows) {
    testing::TempDir dir;
    // Two backgrounds and a veil over them (gradients of the scene's size, copied texel for texel), and
    // a sheet of four frames: opaque, keyed with a soft edge, half transparent, and a checker of opaque
    // and clear texels.
    std::vector<uint32_t> sky(size_t{kSceneWidth} * kSceneHeight), dusk(sky.size()), veil(sky.size());
    std::vector<uint32_t> sheet(32 * 32);
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) {
            sky[static_cast<size_t>(y * kSceneWidth + x)] = 0xFF000000u | uint32_t(x * 2 / 5) << 8 | uint32_t(y / 2);
            dusk[static_cast<size_t>(y * kSceneWidth + x)] = 0xFF000000u | uint32_t(y / 2) << 16 | uint32_t(x / 3);
            veil[static_cast<size_t>(y * kSceneWidth + x)] = uint32_t(x / 3) << 24 | 0xC0E0FFu;
        }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int fx = x % 16, fy = y % 16;
            const float r = std::hypot(fx - 7.5f, fy - 7.5f);
            uint32_t c;
            if (x < 16 && y < 16) c = 0xFFFF8000u | uint32_t(fx * 16) << 16;
            else if (y < 16) c = r < 6 ? 0xFF20E020u : r < 8 ? 0x8020E020u : 0;
            else if (x < 16) c = 0x80FF00FFu;
            else c = (fx + fy) % 2 ? 0xFFFFFFFFu : 0;
            sheet[static_cast<size_t>(y * 32 + x)] = c;
        }
    ASSERT_TRUE(testing::WritePng(dir.File("sky.png"), kSceneWidth, kSceneHeight, sky.data()));
    ASSERT_TRUE(testing::WritePng(dir.File("dusk.png"), kSceneWidth, kSceneHeight, dusk.data()));
    ASSERT_TRUE(testing::WritePng(dir.File("veil.png"), kSceneWidth, kSceneHeight, veil.data()));
    ASSERT_TRUE(testing::WritePng(dir.File("sheet.png"), 32, 32, sheet.data()));
    // A small sky, stretched over the scene.
    std::vector<uint32_t> small(64 * 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            small[static_cast<size_t>(y * 64 + x)] = 0xFF000000u | uint32_t(x * 4) << 8 | uint32_t(y * 5);
    ASSERT_TRUE(testing::WritePng(dir.File("small.png"), 64, 48, small.data()));

    auto kept = SdlGraphicsDevice::CreateHeadless();
    auto whole = SdlGraphicsDevice::CreateHeadless();
    ASSERT_TRUE(kept && whole);
    whole->SetKeepScene(false);
    struct Pictures {
        TextureRef sky, dusk, veil, sheet, small;
    };
    auto load = [&](SdlGraphicsDevice& d) {
        return Pictures{d.CreateTextureFromFile(dir.File("sky.png"), false, 0),
                        d.CreateTextureFromFile(dir.File("dusk.png"), false, 0),
                        d.CreateTextureFromFile(dir.File("veil.png"), false, 0),
                        d.CreateTextureFromFile(dir.File("sheet.png"), false, 0),
                        d.CreateTextureFromFile(dir.File("small.png"), false, 0)};
    };
    const Pictures pk = load(*kept), pw = load(*whole);
    ASSERT_TRUE(pk.sky && pk.dusk && pk.veil && pk.sheet && pk.small && pw.sky && pw.dusk && pw.veil && pw.sheet &&
                pw.small);

    // Frame f of the sequence, drawn the same on either device.
    auto frame = [](GraphicsDevice& d, const Pictures& p, int f) {
        d.BeginScene();
        // The background changes for a few frames in the middle, and is a small picture stretched at the end.
        const TextureRef& background = f >= 40 ? p.small : f >= 20 && f < 24 ? p.dusk : p.sky;
        Draw(d, background, {0, 0, 640, 480, 0, 0, 1, 1, 0xFFFFFFFF, false, false});
        Draw(d, p.veil, {0, 0, 640, 480, 0, 0, 1, 1, 0xFFFFFFFF, true, false});
        Draw(d, p.veil, {0, 0, 640, 480, 0, 0, 1, 1, 0xFF80FF80, true, false});
        // A twinkle: the frame a small sprite shows changes every third frame.
        const float fu = (f / 3) % 2 ? 0.5f : 0;
        Draw(d, p.sheet, {50, 60, 8, 8, fu, 0, fu + 0.5f, 0.5f, 0xFFFFFFFF, true, false});
        // Moving by fractions of a pixel, stretched and shrunk, over the background and each other.
        const float t = static_cast<float>(f);
        Draw(d, p.sheet, {100 + 3.25f * t, 120, 40, 40, 0.5f, 0, 1, 0.5f, 0xFFFFFFFF, true, false});
        Draw(d, p.sheet, {300, 100 + 2.5f * t, 13, 29, 0, 0.5f, 0.5f, 1, 0xFFFFFFFF, true, false});
        Draw(d, p.sheet, {200 - 1.5f * t, 200, 100, 100, 0.5f, 0.5f, 1, 1, 0xFFFFFFFF, true, f % 10 < 5});
        // Still, but sampled smoothly now and then; and still and tinted.
        Draw(d, p.sheet, {420, 300, 64, 48, 0, 0, 0.5f, 0.5f, 0xFFFFFFFF, false, f % 7 < 3});
        Draw(d, p.sheet, {500, 150, 40, 40, 0.5f, 0, 1, 0.5f, 0xFF80C0FF, true, false});
        // Comes and goes.
        if (f % 4 < 2) Draw(d, p.sheet, {400.5f, 50.5f, 24, 24, 0.5f, 0, 1, 0.5f, 0xFFFFFFFF, true, false});
        // Still, but over things that move.
        Draw(d, p.sheet, {180, 180, 64, 64, 0, 0.5f, 0.5f, 1, 0xFFFFFFFF, true, false});
        Draw(d, p.sheet, {0, 440, 640, 40, 0, 0, 0.5f, 0.5f, 0xFFFFFFFF, false, false});
        // Wholly covered by the panel below, then partly.
        Draw(d, p.sheet, {20, 450 - (f > 30 ? 20.0f : 0.0f), 16, 16, 0, 0.5f, 0.5f, 1, 0xFFFFFFFF, true, false});
        Draw(d, nullptr, {10, 445, 100, 30, 0, 0, 0, 0, 0xFF202080, false, false});
        d.DrawCenteredText("Current Frame Rate: " + std::to_string(60 + f / 10), 0xFFCCCCFF, TextRect{1, 10, 640, 480});
        d.EndScene();
        d.Present();
    };
    for (int f = 0; f < 46; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // The frames before 12 are shown twice: nothing changes the second time.
        for (int again = 0; again < (f < 12 ? 2 : 1); ++again) {
            frame(*kept, pk, f);
            frame(*whole, pw, f);
            const std::vector<uint32_t> a = Picture(*kept), b = Picture(*whole);
            size_t differ = 0, first = 0;
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i] != b[i] && differ++ == 0) first = i;
            ASSERT_EQ(differ, 0u) << "first at (" << first % kSceneWidth << ", " << first / kSceneWidth << "): "
                                  << std::hex << a[first] << " against " << b[first];
        }
    }
    // The kept scene was drawn again only in part.
    EXPECT_LT(kept->PixelsRedrawn(), whole->PixelsRedrawn());
}

TEST(KeptScene, RedrawsOnlyWhatChanged) {
    testing::TempDir dir;
    // A picture of the scene's own size, so the background is copied texel for texel.
    std::vector<uint32_t> sheet(size_t{kSceneWidth} * kSceneHeight, 0xFF3060C0u);
    ASSERT_TRUE(testing::WritePng(dir.File("plain.png"), kSceneWidth, kSceneHeight, sheet.data()));
    auto d = SdlGraphicsDevice::CreateHeadless();
    ASSERT_TRUE(d);
    std::vector<uint32_t> veil(sheet.size(), 0x80FFE0C0u);
    ASSERT_TRUE(testing::WritePng(dir.File("veil.png"), kSceneWidth, kSceneHeight, veil.data()));
    const TextureRef t = d->CreateTextureFromFile(dir.File("plain.png"), false, 0);
    const TextureRef over = d->CreateTextureFromFile(dir.File("veil.png"), false, 0);
    ASSERT_TRUE(t && over);
    // A background and a half-transparent layer over all of it: more to draw whole than one copy of
    // the scene.
    auto frame = [&](float x) {
        Draw(*d, t, {0, 0, 640, 480, 0, 0, 1, 1, 0xFFFFFFFF, false, false});
        Draw(*d, over, {0, 0, 640, 480, 0, 0, 1, 1, 0xFFFFFFFF, true, false});
        Draw(*d, t, {x, 100, 10, 10, 0, 0, 10.0f / kSceneWidth, 10.0f / kSceneHeight, 0xFF808080, true, false});
        d->Present();
    };
    const uint64_t scene = uint64_t{kSceneWidth} * kSceneHeight;
    // The first frame goes straight to the window; the next one, the same, makes the kept picture.
    frame(100);
    frame(100);
    const uint64_t settled = d->PixelsRedrawn();
    EXPECT_EQ(settled, 2 * scene);
    frame(100);
    EXPECT_EQ(d->PixelsRedrawn(), settled);  // the same frame again draws nothing
    frame(104);
    const uint64_t moved = d->PixelsRedrawn() - settled;
    EXPECT_GT(moved, 0u);
    EXPECT_LT(moved, scene / 50);  // about the sprite's old and new place
    d->NoteDeviceReset(false);  // the kept scene's pixels may be gone
    frame(104);
    EXPECT_EQ(d->PixelsRedrawn() - settled - moved, scene);
}

}  // namespace
}  // namespace quelbrin
