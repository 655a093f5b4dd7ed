#pragma once
// Making a sprite with the values every builder sets: texture slot, frame layout, size, position,
// frame, white colour, active flag and clipping.
#include <memory>

#include "presentation/sprite.h"

namespace quelbrin {

struct SpriteSetup {
    int slot;
    int32_t framesPerRow, framesTotal;
    float dims, dimsY;  // frame size as fractions of the sheet (dimsY 0: same as dims)
    float width, height;
    float x, y;
    float frame;
    bool active;
    bool clip;
};

// A new sprite on the slot's texture, white, not moving, scale and rhw 1. The vertices are not built.
std::unique_ptr<cSprite> BuildSprite(const SpriteSetup& setup);

}  // namespace quelbrin
