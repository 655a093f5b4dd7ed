#pragma once
// What a picture's texels are like over any rectangle, answered at once: whether every texel there is
// fully transparent, or every one fully opaque. Kept per tile of 8 x 8 texels (a tile that is only
// partly one or the other counts as neither), so an answer may be "no" where a texel-exact one would
// be "yes", never the other way round.
#include <cstdint>
#include <vector>

namespace quelbrin {

class TexelCoverage {
public:
    static constexpr int kTile = 8;

    TexelCoverage() = default;
    // From A8R8G8B8 pixels, `pitch` pixels from one row to the next.
    TexelCoverage(const uint32_t* pixels, int width, int height, int pitch);

    // Texels [x0, x1) x [y0, y1), clipped to the picture; an empty rectangle is neither.
    bool Transparent(int x0, int y0, int x1, int y1) const;
    bool Opaque(int x0, int y0, int x1, int y1) const;

private:
    // Tiles in [tx0, tx1) x [ty0, ty1) counted in a summed-area table.
    uint32_t Sum(const std::vector<uint32_t>& table, int tx0, int ty0, int tx1, int ty1) const;
    bool TileRange(int& x0, int& y0, int& x1, int& y1) const;

    int width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0;
    std::vector<uint32_t> visible_;  // tiles holding a texel that is not fully transparent
    std::vector<uint32_t> seeThrough_;  // tiles holding a texel that is not fully opaque
};

}  // namespace quelbrin
