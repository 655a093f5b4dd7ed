#pragma once
// The part of the scene a frame has to draw again: the pixels under whatever was drawn differently
// from the frame before. Kept on a grid of 16 x 16 tiles and handed out as a few rectangles, so the
// redraw stays a handful of clipped passes however many small things changed.
#include <cstdint>
#include <vector>

namespace quelbrin {

struct SceneRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Area() const { return (right - left) * (bottom - top); }
};

class ChangedArea {
public:
    static constexpr int kTile = 16;

    ChangedArea();
    void Clear();
    // The whole scene changed (nothing of the last picture can be kept).
    void MarkAll();
    // The bounds of a quad that changed, widened by a pixel each way for the rounding of its edges.
    void Mark(float left, float top, float right, float bottom);

    bool Empty() const { return !all_ && marked_ == 0; }
    // True when the whole scene is to be drawn again: everything changed, or so much of it that one
    // pass over the whole scene costs less than many clipped ones.
    bool Whole() const;
    // The changed tiles as rectangles (runs of tiles in a row, joined with the same run in the rows below).
    std::vector<SceneRect> Rects() const;

private:
    // The tiles under the widened bounds; false when they lie beside the scene.
    static bool TileSpan(float left, float top, float right, float bottom, int& tx0, int& ty0, int& tx1, int& ty1);
    int tilesX_, tilesY_;
    std::vector<uint8_t> tiles_;
    int marked_ = 0;
    bool all_ = false;
};

}  // namespace quelbrin
