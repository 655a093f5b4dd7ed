#pragma once
// Drawing the gameplay and interface layers of a frame. The layers only draw: the owners have
// rebuilt the sprites' vertices in the update part.
#include <memory>

#include "presentation/sprite.h"
#include "presentation/sprite_collection.h"

namespace quelbrin {

// Every sprite of a collection, in order.
void RenderAll(const SpriteCollection& sprites);
// The active sprites of a collection, in order.
void RenderActive(const SpriteCollection& sprites);
// A sprite when there is one and it is active.
void RenderIfActive(cSprite* sprite);
inline void RenderIfActive(const std::unique_ptr<cSprite>& sprite) { RenderIfActive(sprite.get()); }

// The screen and overlay sprites of a menu at a size about the point (cx, cy), while they open or close.
void ResizeMenuScreen(cSprite* screen, cSprite* overlay, int32_t size, float cx, float cy);

}  // namespace quelbrin
