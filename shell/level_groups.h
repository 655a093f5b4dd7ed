#pragma once
// Level groups: ten groups of five levels; group g starts at level 5g - 4.
#include <cstdint>

namespace quelbrin {

// 1..10 -> 1, 6, ..., 46; any other group -> 0.
inline int16_t FirstLevelOfGroup(int16_t group) {
    return group >= 1 && group <= 10 ? static_cast<int16_t>(5 * group - 4) : int16_t{0};
}
// 1..5 -> 1, ..., 46..50 -> 10; any other level -> 11.
inline int16_t GroupOfLevel(int16_t level) {
    return level >= 1 && level <= 50 ? static_cast<int16_t>((level + 4) / 5) : int16_t{11};
}

}  // namespace quelbrin
