#pragma once
// Lines a frame's draws up with the last frame's: draws that are the same and in the same order are
// paired, the rest (changed, added or gone) are handed out. Where the two lists part, they are found
// again by looking a few draws ahead in either one; what is paired is always in the same order in
// both, so everything drawn where no unpaired draw lies is drawn exactly as before.
#include <cstddef>

namespace quelbrin {

// same(i, j): old draw i and new draw j are the same; oldOnly(i) / newOnly(j): an unpaired draw.
template <class Same, class OldOnly, class NewOnly>
void MatchDrawLists(size_t oldCount, size_t newCount, Same same, OldOnly oldOnly, NewOnly newOnly) {
    constexpr size_t kLookAhead = 16;
    size_t i = 0, j = 0;
    while (i < oldCount && j < newCount) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        size_t goneOld = 0, addedNew = 0;
        for (size_t k = 1; k <= kLookAhead; ++k) {
            if (i + k < oldCount && same(i + k, j)) {
                goneOld = k;
                break;
            }
            if (j + k < newCount && same(i, j + k)) {
                addedNew = k;
                break;
            }
        }
        if (goneOld == 0 && addedNew == 0) {
            // Changed in place.
            oldOnly(i++);
            newOnly(j++);
            continue;
        }
        for (; goneOld > 0; --goneOld) oldOnly(i++);
        for (; addedNew > 0; --addedNew) newOnly(j++);
    }
    while (i < oldCount) oldOnly(i++);
    while (j < newCount) newOnly(j++);
}

}  // namespace quelbrin
