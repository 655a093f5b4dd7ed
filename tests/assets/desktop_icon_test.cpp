// The desktop icons the build paints for the icon theme: one picture per size, each drawn at its own
// size, so that even the smallest shows the bomb and three separate, sharp paddles; the scalable SVG
// icon and the window's icon show the same picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/icon.h"

namespace quelbrin {
namespace {

struct Icon {
    int size = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * size + x) * 4]; }
};

// The picture at path (a PNG, or an SVG drawn at its own size), empty when it is missing or not
// `size` pixels square.
Icon LoadIcon(const std::string& path, int size) {
    Icon icon;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return icon;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (s && s->w == size && s->h == size) {
        icon.size = size;
        icon.rgba.resize(static_cast<size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y)
            SDL_memcpy(&icon.rgba[static_cast<size_t>(y) * size * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                       static_cast<size_t>(size) * 4);
    }
    SDL_FreeSurface(s);
    return icon;
}

bool Paddle(const uint8_t* p) { return p[2] > 200 && p[0] < 160 && p[3] == 255; }

// A rounded tile with the orange bomb and three separate paddles, each at least two whole rows thick.
void ExpectTheIcon(const Icon& icon, int size) {
    ASSERT_EQ(icon.size, size) << "missing, or not " << size << " pixels square";
    // A rounded tile: clear corners, an opaque middle.
    for (const int c : {0, size - 1}) {
        EXPECT_EQ(icon.At(c, 0)[3], 0);
        EXPECT_EQ(icon.At(c, size - 1)[3], 0);
    }
    EXPECT_EQ(icon.At(size / 2, size / 2)[3], 255);
    // The orange bomb.
    const uint8_t* bomb = icon.At(size / 2, size * 36 / 100);
    EXPECT_GT(bomb[0], 200);
    EXPECT_GT(bomb[0], bomb[1]);
    EXPECT_GT(bomb[1], bomb[2]);
    // Down the middle: three paddles, each at least two whole rows of full paddle colour, with
    // the tile showing between them.
    std::vector<int> runs;
    bool inPaddle = false;
    for (int y = size / 2; y < size; ++y) {
        const bool here = Paddle(icon.At(size / 2, y));
        if (here && !inPaddle) runs.push_back(0);
        if (here) ++runs.back();
        inPaddle = here;
    }
    ASSERT_EQ(runs.size(), 3u);
    for (const int rows : runs) EXPECT_GE(rows, 2);
}

TEST(DesktopIcon, EverySizeIsPaintedSharpAtItsOwnSize) {
    for (const int size : assets::kIconSizes) {
        SCOPED_TRACE(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        ExpectTheIcon(LoadIcon(std::string(QUELBRIN_TOOLS_DIR) + "/icons/" + name + "/apps/quelbrin.png", size), size);
    }
}

// The theme's scalable icon shows the same picture, and so does the window's, which the game reads
// from its own Images folder.
TEST(DesktopIcon, TheScalableAndTheWindowsIconShowTheSamePicture) {
    {
        SCOPED_TRACE("scalable");
        ExpectTheIcon(LoadIcon(std::string(QUELBRIN_TOOLS_DIR) + "/icons/scalable/apps/quelbrin.svg", 256), 256);
    }
    {
        SCOPED_TRACE("window");
        ExpectTheIcon(LoadIcon(std::string(QUELBRIN_GAME_DIR) + "/Images/" + assets::kWindowIconFile,
                               assets::kWindowIconSize),
                      assets::kWindowIconSize);
    }
}

}  // namespace
}  // namespace quelbrin
