#pragma once
// The sparks play spawns, drawn (play moves and ages them: cEffectBursts::UpdateSparks, AgeSparks).
#include "presentation/sprite_collection.h"

namespace quelbrin {

// From the last to the first; a spark that has ended is drawn once more, then play removes it.
void DrawSparks(SpriteCollection& sparks);

}  // namespace quelbrin
