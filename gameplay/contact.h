#pragma once
// The sprite overlap test with a quick rejection first: sprites whose rectangles lie two pixels or
// more apart cannot overlap once their edges are rounded, so the full test runs only for near ones.
#include <cmath>

#include "presentation/sprite.h"

namespace quelbrin {

inline bool Touches(const cSprite& a, const cSprite& b) {
    constexpr float kRoundingMargin = 2;
    const float aw = std::fabs(a.Width * a.ScaleSize), ah = std::fabs(a.Height * a.ScaleSize);
    const float bw = std::fabs(b.Width * b.ScaleSize), bh = std::fabs(b.Height * b.ScaleSize);
    if (a.LocationX + aw + kRoundingMargin < b.LocationX || b.LocationX + bw + kRoundingMargin < a.LocationX ||
        a.LocationY + ah + kRoundingMargin < b.LocationY || b.LocationY + bh + kRoundingMargin < a.LocationY)
        return false;
    return a.Collided(b);
}

}  // namespace quelbrin
