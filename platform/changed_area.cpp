/*
 * Records which 16 x 16 tiles of the scene changed and turns them into redraw rectangles. Mark
 * widens a quad's bounds through TileSpan, sets each tile they cover and counts newly set tiles in
 * marked_. The all_ flag stands for the whole grid. Whole and Rects read that state, and Clear
 * resets it for the next frame.
 */
#include "platform/changed_area.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics_device.h"

namespace quelbrin {

// The tile counts round up, so a scene size that is not a multiple of 16 still gets a partial last
// row or column of tiles.
ChangedArea::ChangedArea()
    : tilesX_((kSceneWidth + kTile - 1) / kTile),
      tilesY_((kSceneHeight + kTile - 1) / kTile),
      tiles_(static_cast<size_t>(tilesX_) * tilesY_, 0) {}

void ChangedArea::Clear() {
    std::fill(tiles_.begin(), tiles_.end(), 0);
    marked_ = 0;
    all_ = false;
}

void ChangedArea::MarkAll() { all_ = true; }

bool ChangedArea::TileSpan(float left, float top, float right, float bottom, int& tx0, int& ty0, int& tx1,
                           int& ty1) {
    // Worked example: left 3.5 gives floor 3 minus 1, so 2, and right 20.2 gives ceil 21 plus 1,
    // so 22. The tiles are then 2/16 = 0 up to (22+15)/16 = 2 exclusive, that is, tiles 0 and 1.
    const float x0 = std::max(std::floor(left) - 1, 0.0f), y0 = std::max(std::floor(top) - 1, 0.0f);
    const float x1 = std::min(std::ceil(right) + 1, float(kSceneWidth));
    const float y1 = std::min(std::ceil(bottom) + 1, float(kSceneHeight));
    // A quad wholly beside the scene leaves an empty span after clamping. For example, when both
    // edges lie past the right edge, x1 clamps to the width while x0 stays beyond it.
    if (!(x0 < x1) || !(y0 < y1)) return false;
    tx0 = static_cast<int>(x0) / kTile;
    ty0 = static_cast<int>(y0) / kTile;
    tx1 = (static_cast<int>(x1) + kTile - 1) / kTile;
    ty1 = (static_cast<int>(y1) + kTile - 1) / kTile;
    return true;
}

void ChangedArea::Mark(float left, float top, float right, float bottom) {
    if (all_) return;
    // Bounds that are not numbers say nothing of where the quad lies: all of the scene may have changed.
    if (std::isnan(left) || std::isnan(top) || std::isnan(right) || std::isnan(bottom)) {
        all_ = true;
        return;
    }
    int tx0, ty0, tx1, ty1;
    if (!TileSpan(left, top, right, bottom, tx0, ty0, tx1, ty1)) return;
    for (int ty = ty0; ty < ty1; ++ty)
        for (int tx = tx0; tx < tx1; ++tx) {
            uint8_t& t = tiles_[static_cast<size_t>(ty) * tilesX_ + tx];
            // Each tile is counted only the first time, so marked_ always equals the number of set
            // tiles, which Whole compares with half the grid.
            if (!t) {
                t = 1;
                ++marked_;
            }
        }
}

bool ChangedArea::Whole() const {
    // Beyond half the scene, the clipped passes save little and cost their own overhead.
    return all_ || marked_ * 2 > tilesX_ * tilesY_;
}

std::vector<SceneRect> ChangedArea::Rects() const {
    std::vector<SceneRect> rects;
    if (Whole()) {
        rects.push_back({0, 0, kSceneWidth, kSceneHeight});
        return rects;
    }
    // The rectangles still open below the last row, by their run of tiles.
    std::vector<size_t> open, next;
    for (int ty = 0; ty < tilesY_; ++ty) {
        next.clear();
        for (int tx = 0; tx < tilesX_;) {
            if (!tiles_[static_cast<size_t>(ty) * tilesX_ + tx]) {
                ++tx;
                continue;
            }
            const int run0 = tx;
            while (tx < tilesX_ && tiles_[static_cast<size_t>(ty) * tilesX_ + tx]) ++tx;
            const int left = run0 * kTile, right = std::min(tx * kTile, kSceneWidth);
            const int top = ty * kTile, bottom = std::min(top + kTile, kSceneHeight);
            // A run extends an open rectangle only when its left and right match exactly and that
            // rectangle ends at this row's top. Any other run starts a new rectangle.
            auto same = std::find_if(open.begin(), open.end(), [&](size_t i) {
                return rects[i].left == left && rects[i].right == right && rects[i].bottom == top;
            });
            if (same != open.end()) {
                rects[*same].bottom = bottom;
                next.push_back(*same);
            } else {
                rects.push_back({left, top, right, bottom});
                next.push_back(rects.size() - 1);
            }
        }
        // Rectangles not continued in this row leave the open list, so a later row separated by a
        // gap starts a new rectangle instead of stretching an old one.
        open.swap(next);
    }
    return rects;
}

}  // namespace quelbrin
