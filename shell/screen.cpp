// What every screen shares: its numbered hit regions and the tests against them.
#include "shell/screen.h"

namespace quelbrin {

namespace {

// Half-open: left and top are inside, right and bottom are not, so two regions sharing an edge
// never both hold a point.
bool Inside(const Rect& r, int32_t x, int32_t y) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; }

}  // namespace

const Rect& Screen::Region(int number) const {
    static const Rect kNone{};
    // An out-of-range number gets one static empty rectangle that lives as long as the program, so
    // the reference stays valid.
    if (number < 0 || static_cast<size_t>(number) >= regions_.size()) return kNone;
    return regions_[static_cast<size_t>(number)];
}

int Screen::FindRegion(const std::vector<int>& order, int x, int y) const {
    for (int number : order) {
        // Numbers below 1 are skipped, so 0 always means no region was hit.
        if (number < 1 || static_cast<size_t>(number) >= regions_.size()) continue;
        if (Inside(regions_[static_cast<size_t>(number)], x, y)) return number;
    }
    return 0;
}

const std::vector<int>& Screen::FocusOrder() const {
    // The base screen has no focus; every caller shares this one empty list.
    static const std::vector<int> kNone;
    return kNone;
}

}  // namespace quelbrin
