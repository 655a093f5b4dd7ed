// The texel summary that lets the renderer skip invisible quads and draw opaque ones unblended: it
// may answer "no" where every texel is in fact transparent (or opaque), never "yes" where one is not.
#include "platform/texel_coverage.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelbrin {
namespace {

// A 32 x 24 picture: left half opaque, right half transparent, with one half-transparent texel at
// (20, 3) and one opaque texel at (30, 20).
std::vector<uint32_t> Picture(int pitch) {
    std::vector<uint32_t> p(static_cast<size_t>(pitch) * 24, 0xDEADBEEF);  // beyond the width: never read
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) p[static_cast<size_t>(y) * pitch + x] = x < 16 ? 0xFF336699u : 0x00000000u;
    p[3 * static_cast<size_t>(pitch) + 20] = 0x80FFFFFFu;
    p[20 * static_cast<size_t>(pitch) + 30] = 0xFF000000u;
    return p;
}

TEST(TexelCoverage, AnswersForRectangles) {
    struct Case {
        int x0, y0, x1, y1;
        bool transparent, opaque;
    };
    const Case cases[] = {
        {0, 0, 16, 24, false, true},     // the opaque half
        {0, 0, 8, 8, false, true},       // one tile of it
        {24, 8, 32, 16, true, false},    // a transparent tile
        {16, 8, 32, 16, true, false},    // two transparent tiles
        {16, 0, 24, 8, false, false},    // holds the half-transparent texel
        {24, 16, 32, 24, false, false},  // holds the opaque stray texel
        {8, 0, 24, 8, false, false},     // across both halves
        {-5, -5, 4, 4, false, true},     // clipped to the picture
        {40, 0, 50, 8, false, false},    // wholly outside: neither
        {4, 4, 4, 9, false, false},      // empty
        {12, 0, 20, 8, false, false},    // tiles count whole: this one reaches the half-transparent texel's tile
    };
    for (int pitch : {32, 40}) {
        const std::vector<uint32_t> pixels = Picture(pitch);
        const TexelCoverage c(pixels.data(), 32, 24, pitch);
        for (const Case& k : cases) {
            SCOPED_TRACE(::testing::Message() << "pitch " << pitch << " rect " << k.x0 << "," << k.y0 << " - " << k.x1
                                              << "," << k.y1);
            EXPECT_EQ(c.Transparent(k.x0, k.y0, k.x1, k.y1), k.transparent);
            EXPECT_EQ(c.Opaque(k.x0, k.y0, k.x1, k.y1), k.opaque);
        }
    }
}

TEST(TexelCoverage, PartialTilesAtTheEdgeAndNoPicture) {
    // 10 x 3: the right column of tiles holds only two texels per row, both transparent.
    std::vector<uint32_t> p(30, 0xFF000000u);
    for (int y = 0; y < 3; ++y) p[static_cast<size_t>(y) * 10 + 8] = p[static_cast<size_t>(y) * 10 + 9] = 0;
    const TexelCoverage c(p.data(), 10, 3, 10);
    EXPECT_TRUE(c.Transparent(8, 0, 10, 3));
    EXPECT_TRUE(c.Opaque(0, 0, 8, 3));
    EXPECT_FALSE(c.Opaque(0, 0, 10, 3));

    const TexelCoverage none;
    EXPECT_FALSE(none.Transparent(0, 0, 1, 1));
    EXPECT_FALSE(none.Opaque(0, 0, 1, 1));
}

}  // namespace
}  // namespace quelbrin
