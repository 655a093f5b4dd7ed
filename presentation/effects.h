#pragma once
// The short-lived effect pieces play spawns: sparks and explosion pieces, moved a frame at a time
// within the playfield and dropped when their life is over.
#include "presentation/sprite_collection.h"

namespace quelbrin {

// Sparks fly, fall twice as fast as they move sideways, and go out at the playfield's edges.
void UpdateSparks(SpriteCollection& sparks);
// From the last to the first; a spark that has ended is drawn once more, then removed.
void DrawSparks(SpriteCollection& sparks);
// Explosion pieces rise or fall, cycle their frames and age; false when a fault stopped the update
// (the caller beeps).
bool UpdateExplosions(SpriteCollection& explosions);

}  // namespace quelbrin
