#pragma once
// The game's desktop icon: a glowing bomb falling onto a stack of paddles, on a night-sky tile.
#include "tools/assets/canvas.h"

namespace quelbrin::assets {

// A square icon of `size` pixels.
Canvas PaintIcon(int size);

}  // namespace quelbrin::assets
