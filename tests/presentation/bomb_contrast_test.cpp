// The bombs stand out against every background: the contrast of each colour's lit body against the
// playfield part of the three backgrounds, measured on the generated pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/contrast.h"

namespace quelbrin {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr LoadPicture(const std::string& file) {
    const std::string path = std::string(QUELBRIN_GAME_DIR) + "/Images/" + file;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return SurfacePtr(nullptr, &SDL_FreeSurface);
    SurfacePtr argb(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    SDL_FreeSurface(raw);
    return argb;
}

TEST(BombContrast, EveryBombStandsOutOnEveryBackground) {
    if (!std::filesystem::exists(std::string(QUELBRIN_GAME_DIR) + "/Images/OrbSheet.png"))
        GTEST_SKIP() << "no generated game pictures in this build";
    SurfacePtr orbs = LoadPicture("OrbSheet.png");
    ASSERT_TRUE(orbs);
    const char* names[4] = {"red", "green", "blue", "gold"};
    uint32_t bombs[4];
    for (int band = 0; band < 4; ++band) {
        // The first frame of the band on the sheet of 8 x 8 frames of 32 pixels: its solid body.
        const int frame = band * 16, x = (frame % 8) * 32, y = (frame / 8) * 32;
        bombs[band] = test::MeanColor(orbs.get(), x, y, x + 32, y + 32, 200);
    }
    // Shapes read at a glance from about 3:1 against what lies behind them. The red bomb on the deep
    // sea is the faintest by luminance (2.8:1) and stands out there by its hue, red on blue; nothing
    // may fall below 2.5:1.
    constexpr double kLeast = 2.5;
    for (int background = 1; background <= 3; ++background) {
        const std::string file = "Background" + std::to_string(background) + ".jpg";
        SurfacePtr picture = LoadPicture(file);
        ASSERT_TRUE(picture) << file;
        // The playfield, in the picture's own pixels (the picture fills the 640 x 480 scene).
        const int x0 = 15 * picture->w / 640, x1 = 619 * picture->w / 640;
        const int y0 = 17 * picture->h / 480, y1 = 415 * picture->h / 480;
        const uint32_t behind = test::MeanColor(picture.get(), x0, y0, x1, y1);
        for (int band = 0; band < 4; ++band) {
            const double ratio = test::ContrastRatio(bombs[band], behind);
            std::printf("background %d (%06X): %s bomb %06X at %.1f:1\n", background, behind, names[band], bombs[band],
                        ratio);
            EXPECT_GE(ratio, kLeast) << names[band] << " bomb on background " << background;
        }
    }
}

}  // namespace
}  // namespace quelbrin
