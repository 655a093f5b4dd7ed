/*
 * Reduces a picture's alpha to two flags per 8 x 8 tile, one for any texel that is not fully
 * transparent and one for any texel that is not fully opaque, and stores each flag as a
 * summed-area table. A query clips its rectangle, widens it to whole tiles and checks whether the
 * flag count in that block is zero.
 */
#include "platform/texel_coverage.h"

#include <algorithm>

namespace quelbrin {

TexelCoverage::TexelCoverage(const uint32_t* pixels, int width, int height, int pitch)
    : width_(width), height_(height) {
    // Missing pixels or a non-positive size leave the size at 0, so every query clips to an empty
    // rectangle and answers false.
    if (!pixels || width <= 0 || height <= 0) {
        width_ = height_ = 0;
        return;
    }
    // The tile count rounds up: a width of 20 gives 3 tiles, and the last one lies partly outside
    // the picture.
    tilesX_ = (width + kTile - 1) / kTile;
    tilesY_ = (height + kTile - 1) / kTile;
    const size_t stride = static_cast<size_t>(tilesX_) + 1;
    // One extra leading row and column of zeros let the first tiles read at-1 and at-stride
    // without a special case.
    visible_.assign(stride * (static_cast<size_t>(tilesY_) + 1), 0);
    seeThrough_.assign(visible_.size(), 0);
    std::vector<uint8_t> anyVisible(static_cast<size_t>(tilesX_) * tilesY_, 0);
    std::vector<uint8_t> anySeeThrough(anyVisible.size(), 0);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            const uint32_t a = row[x] >> 24;
            const size_t tile = static_cast<size_t>(y / kTile) * tilesX_ + x / kTile;
            if (a != 0) anyVisible[tile] = 1;
            // A partly transparent texel, such as alpha 128, marks its tile in both tables.
            if (a != 255) anySeeThrough[tile] = 1;
        }
    }
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx) {
            const size_t at = (ty + 1) * stride + tx + 1;
            const size_t tile = static_cast<size_t>(ty) * tilesX_ + tx;
            visible_[at] = anyVisible[tile] + visible_[at - 1] + visible_[at - stride] - visible_[at - stride - 1];
            seeThrough_[at] =
                anySeeThrough[tile] + seeThrough_[at - 1] + seeThrough_[at - stride] - seeThrough_[at - stride - 1];
        }
}

uint32_t TexelCoverage::Sum(const std::vector<uint32_t>& table, int tx0, int ty0, int tx1, int ty1) const {
    const size_t stride = static_cast<size_t>(tilesX_) + 1;
    // This is inclusion-exclusion over the padded table, and any unsigned wrap-around in the
    // middle cancels out.
    return table[ty1 * stride + tx1] - table[ty0 * stride + tx1] - table[ty1 * stride + tx0] + table[ty0 * stride + tx0];
}

bool TexelCoverage::TileRange(int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1) return false;
    x0 /= kTile;
    y0 /= kTile;
    // The start rounds down and the end rounds up, so every tile the rectangle touches counts: x
    // from 5 to 10 becomes tiles 0 to 2.
    x1 = (x1 + kTile - 1) / kTile;
    y1 = (y1 + kTile - 1) / kTile;
    return true;
}

bool TexelCoverage::Transparent(int x0, int y0, int x1, int y1) const {
    return TileRange(x0, y0, x1, y1) && Sum(visible_, x0, y0, x1, y1) == 0;
}

bool TexelCoverage::Opaque(int x0, int y0, int x1, int y1) const {
    return TileRange(x0, y0, x1, y1) && Sum(seeThrough_, x0, y0, x1, y1) == 0;
}

}  // namespace quelbrin
