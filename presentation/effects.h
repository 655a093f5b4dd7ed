#pragma once
// The sparks play spawns, moved a frame at a time within the playfield and dropped when their life
// is over (the explosion pieces move with play's frame).
#include "presentation/sprite_collection.h"

namespace quelbrin {

// Sparks fly, fall twice as fast as they move sideways, and go out at the playfield's edges.
void UpdateSparks(SpriteCollection& sparks, float factor);
// From the last to the first; a spark that has ended is drawn once more, then removed.
void DrawSparks(SpriteCollection& sparks);

}  // namespace quelbrin
