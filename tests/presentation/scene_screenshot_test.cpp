#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/headless_game.h"
#include "support/reference_picture.h"

namespace quelbrin {
namespace {

uint32_t PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] & 0x00FFFFFF;
}

// A frame with a background and a few textured, tinted, colour-keyed and alpha-blended sprites,
// drawn headless and saved as a picture.
TEST(SceneScreenshot, BackgroundAndBlendedSprites) {
    testing::TempDir dir;
    testing::HeadlessGame g;

    // Background: a vertical blue gradient.
    std::vector<uint32_t> bg(64 * 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) bg[static_cast<size_t>(y * 64 + x)] = 0xFF000000u | static_cast<uint32_t>(20 + y * 3);
    ASSERT_TRUE(testing::WritePng(dir.File("bg.png"), 64, 48, bg.data()));

    // A 2 x 2 sheet of 16 x 16 frames: a white disc on opaque black (the key), half-transparent red, green, blue.
    std::vector<uint32_t> sheet(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int fx = x / 16, fy = y / 16, cx = x % 16 - 8, cy = y % 16 - 8;
            uint32_t c;
            if (fx == 0 && fy == 0) c = (cx * cx + cy * cy <= 49) ? 0xFFFFFFFF : 0xFF000000;
            else if (fx == 1 && fy == 0) c = 0x80FF0000;
            else if (fx == 0) c = 0xFF00FF00;
            else c = 0xFF0000FF;
            sheet[static_cast<size_t>(y * 32 + x)] = c;
        }
    ASSERT_TRUE(testing::WritePng(dir.File("sheet.png"), 32, 32, sheet.data()));

    g.form->m_objBackgrounds.m_texBackground = g.LoadTexture(dir.File("bg.png"), false, 0);
    TextureRef tex = g.LoadTexture(dir.File("sheet.png"), true, 0xFF000000);
    ASSERT_TRUE(g.form->m_objBackgrounds.m_texBackground && tex);

    std::vector<std::unique_ptr<cSprite>> sprites;
    auto add = [&](int frame, float x, float y, float size, uint32_t color) {
        auto s = std::make_unique<cSprite>();
        s->Init(tex);
        s->FramesPerRow = 2;
        s->FramesTotal = 4;
        s->AnimDimensions = 0.5f;
        s->Width = s->Height = size;
        s->LocationX = x;
        s->LocationY = y;
        s->FrameCurrent = static_cast<float>(frame);
        s->Color = color;
        s->RHW = 1;
        s->Active = true;
        s->SetVertexes();
        sprites.push_back(std::move(s));
    };
    add(0, 100, 100, 128, 0x00FFFFFF);  // white disc, black corners keyed away
    add(0, 260, 100, 128, 0x00FFCC00);  // the same disc tinted orange
    add(1, 420, 100, 128, 0x00FFFFFF);  // half-transparent red over the background
    add(2, 100, 260, 64, 0x00FFFFFF);
    add(3, 600, 260, 64, 0x00FFFFFF);   // cut at the playfield's right edge (619)

    // Draw the frame by hand: background quad, then the sprites.
    g.device->BeginScene();
    g.device->SetTexture(g.form->m_objBackgrounds.m_texBackground);
    g.device->DrawQuad(g.form->m_aBackgroundQuad);
    for (auto& s : sprites) s->Render();
    g.device->EndScene();
    g.device->Present();

    const std::string shot = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/scene_sprites.png";
    ASSERT_TRUE(g.device->SaveScreenshot(shot));
    EXPECT_TRUE(test::MatchesReference(shot, "scene_sprites"));
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);

    const uint32_t bgAt100 = PixelAt(s, 5, 100);
    EXPECT_EQ(PixelAt(s, 164, 164), 0xFFFFFFu);   // disc centre
    EXPECT_EQ(PixelAt(s, 102, 102), bgAt100);     // keyed corner shows the background
    EXPECT_EQ(PixelAt(s, 324, 164), 0xFFCC00u);   // tinted disc
    const uint32_t red = PixelAt(s, 484, 164);    // half red over dark blue
    EXPECT_NEAR(static_cast<int>(red >> 16), 128, 3);
    EXPECT_EQ(PixelAt(s, 132, 292), 0x00FF00u);
    EXPECT_EQ(PixelAt(s, 610, 292), 0x0000FFu);   // inside the playfield
    EXPECT_NE(PixelAt(s, 625, 292), 0x0000FFu);   // clipped away beyond 619
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace quelbrin

namespace quelbrin {
namespace {

// Pixels of the band where the frame-rate line is drawn that differ from the plain white scene.
int FrameRateInk(testing::HeadlessGame& g, const std::string& shot) {
    EXPECT_TRUE(g.device->SaveScreenshot(shot));
    SDL_Surface* raw = IMG_Load(shot.c_str());
    if (!raw) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    int ink = 0;
    for (int y = 10; y < 26; ++y)
        for (int x = 200; x < 440; ++x) ink += PixelAt(s, x, y) != 0xFFFFFFu;
    SDL_FreeSurface(s);
    return ink;
}

TEST(SceneScreenshot, FrameRateLineFollowsTheMeasuredRate) {
    testing::HeadlessGame g;
    g.form->m_intGameState = MainMenu;
    g.form->BeginMainLoop();
    const std::string shot = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/frame_rate.png";
    g.RunFrames(1);
    EXPECT_EQ(FrameRateInk(g, shot), 0);  // off unless asked for

    g.form->frameRate_.SetShown(true);
    g.RunFrames(1);
    const int at61 = FrameRateInk(g, shot);
    EXPECT_GT(at61, 50);
    g.RunFrames(1);
    EXPECT_EQ(FrameRateInk(g, shot), at61);  // the same line again
    g.form->frameRate_.SetRate(8);
    g.RunFrames(1);
    const int at8 = FrameRateInk(g, shot);
    EXPECT_GT(at8, 50);
    EXPECT_NE(at8, at61);  // one digit fewer: a new line
}

}  // namespace
}  // namespace quelbrin
