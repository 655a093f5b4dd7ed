#pragma once
// What the menu screens share: their pictures' corners, the rectangles placed from them, and drawing.
#include <memory>

#include "core/conventions.h"
#include "core/game_globals.h"
#include "presentation/sprite.h"

namespace quelbrin::menu {

// The menu pictures' standard corners (256 x 256 pictures centred on the playfield; the new-player
// picture and the message box sit lower).
constexpr float kMenuCornerX = 189, kMenuCornerY = 88;
constexpr float kLowCornerX = 189, kLowCornerY = 152;

struct Corner {
    int32_t x, y;
};

inline Corner CornerOf(const std::unique_ptr<cSprite>& picture, float defaultX, float defaultY) {
    if (!picture) return {NearestInt(defaultX), NearestInt(defaultY)};
    return {NearestInt(picture->LocationX), NearestInt(picture->LocationY)};
}

inline Rect At(Corner c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Rect{c.x + left, c.y + top, c.x + right, c.y + bottom};
}

inline Rect BoundsOf(const cSprite& s) {
    return Rect{NearestInt(s.LocationX), NearestInt(s.LocationY), NearestInt(s.LocationX + s.Width),
                NearestInt(s.LocationY + s.Height)};
}

inline void Draw(const std::unique_ptr<cSprite>& s) {
    if (s) s->Render();
}

inline void DrawIfActive(const std::unique_ptr<cSprite>& s) {
    if (s && s->Active) s->Render();
}

// Moves a sprite's top-left corner and draws it there.
inline void DrawAt(cSprite& s, float x, float y) {
    s.LocationX = x;
    s.LocationY = y;
    s.SetVertexes();
    s.Render();
}

}  // namespace quelbrin::menu
