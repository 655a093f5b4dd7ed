// How sprites reach the screen on the headless device: the frame a sheet addresses, quads that clipping
// turns inside out, mirrored sprites cut by the playfield, and the colour keys of the texture table.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "presentation/textures.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kBlack = 0x000000;

struct Probe {
    int x, y;
    uint32_t rgb;
};

// Draws the scene's plain white background quad and then the sprite, and reads the probed pixels.
std::vector<uint32_t> DrawAndRead(testing::HeadlessGame& g, cSprite& sprite, const std::vector<Probe>& probes) {
    g.device->BeginScene();
    g.device->SetTexture(nullptr);
    g.device->DrawQuad(g.form->m_aBackgroundQuad);
    sprite.Render();
    g.device->EndScene();
    g.device->Present();
    const std::string shot = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/quad_drawing.png";
    EXPECT_TRUE(g.device->SaveScreenshot(shot));
    std::vector<uint32_t> found;
    SDL_Surface* raw = IMG_Load(shot.c_str());
    if (!raw) return found;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    for (const Probe& p : probes)
        found.push_back(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + p.y * s->pitch)[p.x] & 0xFFFFFF);
    SDL_FreeSurface(s);
    return found;
}

TEST(QuadDrawing, WhatASpriteShowsWhereItIsCutOrTurned) {
    testing::TempDir dir;
    testing::HeadlessGame g;
    // One frame: the left half red, the right half blue.
    std::vector<uint32_t> picture(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) picture[static_cast<size_t>(y * 16 + x)] = x < 8 ? 0xFFFF0000u : 0xFF0000FFu;
    ASSERT_TRUE(testing::WritePng(dir.File("halves.png"), 16, 8, picture.data()));
    const TextureRef tex = g.LoadTexture(dir.File("halves.png"), false, 0);
    ASSERT_TRUE(tex);

    struct Case {
        const char* what;
        std::function<void(cSprite&)> set;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"frame 0 of a one-frame sheet", [](cSprite&) {}, {{110, 116, kRed}, {150, 116, kBlue}}},
        // Frame 1 lies one whole sheet below: textures repeat, so it shows the same picture.
        {"frame 1 of a one-frame sheet", [](cSprite& s) { s.FrameCurrent = 1; }, {{110, 116, kRed}, {150, 116, kBlue}}},
        {"mirrored", [](cSprite& s) { s.Mirror = true; }, {{110, 116, kBlue}, {150, 116, kRed}}},
        // Cut at the bottom (415): still mirrored above the edge, nothing below it.
        {"mirrored, cut at the bottom", [](cSprite& s) { s.Mirror = true; s.LocationY = 400; },
         {{110, 405, kBlue}, {150, 405, kRed}, {110, 420, kWhite}}},
        // Only the part left of the edge shows: 29 of 64 pixels, all of the red half.
        {"cut at the right edge", [](cSprite& s) { s.LocationX = 590; }, {{595, 116, kRed}, {615, 116, kRed}, {630, 116, kWhite}}},
        // Wholly beyond an edge, clipping turns the quad inside out: it is not drawn at all.
        {"beyond the right edge", [](cSprite& s) { s.LocationX = 625; s.Width = 10; }, {{618, 116, kWhite}, {622, 116, kWhite}, {630, 116, kWhite}}},
        {"beyond the bottom edge", [](cSprite& s) { s.LocationY = 420; s.Height = 10; }, {{110, 413, kWhite}, {110, 417, kWhite}, {150, 425, kWhite}}},
        {"beyond the left edge", [](cSprite& s) { s.LocationX = 2; s.Width = 10; }, {{5, 116, kWhite}, {12, 116, kWhite}, {16, 116, kWhite}}},
        {"not clipped", [](cSprite& s) { s.Clip = false; s.LocationX = 625; s.Width = 10; }, {{630, 116, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cSprite s;
        s.Init(tex);
        s.FramesPerRow = 1;
        s.FramesTotal = 1;
        s.AnimDimensions = 1;
        s.Width = 64;
        s.Height = 32;
        s.LocationX = 100;
        s.LocationY = 100;
        s.Color = 0x00FFFFFF;
        s.RHW = 1;
        c.set(s);
        s.SetVertexes();
        const auto found = DrawAndRead(g, s, c.probes);
        ASSERT_EQ(found.size(), c.probes.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i], c.probes[i].rgb) << "at (" << c.probes[i].x << ", " << c.probes[i].y << ")";
    }
}

TEST(QuadDrawing, ColourKeysOfTheTextureTable) {
    // Opaque black is keyed away only where the table says FF000000; the transparent keys remove nothing
    // visible, and the backgrounds have none.
    const std::set<int> opaqueBlack = {1, 2, 3, 5, 11, 12, 13, 16, 18, 19, 20, 24, 28};
    const std::set<int> transparentRed = {9, 10};
    const std::set<int> transparentCyan = {6, 7, 17, 23, 31, 32, 33, 34, 35, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                           48, 49, 50, 53, 54, 55};
    const std::set<int> none = {4, 29, 30};
    for (int slot = 1; slot <= kTextureSlots; ++slot) {
        SCOPED_TRACE(slot);
        const TextureFile* file = TextureFileOfSlot(slot);
        if (!file) {
            EXPECT_FALSE(opaqueBlack.count(slot) || transparentRed.count(slot) || transparentCyan.count(slot) ||
                         none.count(slot));
            continue;
        }
        EXPECT_EQ(file->withKey, !none.count(slot));
        const uint32_t key = opaqueBlack.count(slot) ? 0xFF000000u : transparentRed.count(slot) ? 0x00FF0000u : 0x0000FFFFu;
        if (file->withKey) {
            EXPECT_EQ(file->colorKey, key);
        }
    }

    // What a key does on the device: black on white, drawn with each kind of key.
    testing::TempDir dir;
    testing::HeadlessGame g;
    std::vector<uint32_t> black(8 * 8, 0xFF000000u);
    ASSERT_TRUE(testing::WritePng(dir.File("black.png"), 8, 8, black.data()));
    const struct {
        uint32_t key;
        uint32_t shows;
    } keys[] = {{0xFF000000u, kWhite}, {0x0000FFFFu, kBlack}, {0x00FF0000u, kBlack}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        cSprite s;
        s.Init(g.LoadTexture(dir.File("black.png"), true, k.key));
        s.FramesPerRow = 1;
        s.AnimDimensions = 1;
        s.Width = s.Height = 32;
        s.LocationX = s.LocationY = 100;
        s.Color = 0x00FFFFFF;
        s.RHW = 1;
        s.SetVertexes();
        EXPECT_EQ(DrawAndRead(g, s, {{116, 116, 0}}), std::vector<uint32_t>{k.shows});
    }
}

}  // namespace
}  // namespace quelbrin
