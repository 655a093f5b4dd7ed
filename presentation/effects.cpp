/*
 * Renders each spark in the collection, from the last item to the first.
 */
#include "presentation/effects.h"

namespace quelbrin {

void DrawSparks(SpriteCollection& sparks) {
    for (size_t pos = sparks.Count(); pos >= 1; --pos) sparks.Item1(pos)->Render();
}

}  // namespace quelbrin
