/*
 * Draws single sprites or collections in collection order, using the vertices their owners last
 * built; nothing here rebuilds them except ResizeMenuScreen.
 */
#include "presentation/sprite_layers.h"

namespace quelbrin {

void RenderAll(const SpriteCollection& sprites) {
    for (cSprite& s : sprites) s.Render();
}

void RenderActive(const SpriteCollection& sprites) {
    for (cSprite& s : sprites)
        if (s.Active) s.Render();
}

void RenderIfActive(cSprite* sprite) {
    if (sprite && sprite->Active) sprite->Render();
}

// It squares both sprites about the centre: size 128 about (320, 240) gives location 256, 176,
// then the vertices are rebuilt.
void ResizeMenuScreen(cSprite* screen, cSprite* overlay, int32_t size, float cx, float cy) {
    for (cSprite* s : {screen, overlay}) {
        if (!s) continue;
        const float n = static_cast<float>(size);
        s->Width = n;
        s->Height = n;
        s->LocationX = cx - n / 2;
        s->LocationY = cy - n / 2;
        s->SetVertexes();
    }
}

}  // namespace quelbrin
