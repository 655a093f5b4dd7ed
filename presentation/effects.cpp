#include "presentation/effects.h"

#include "core/conventions.h"
#include "core/game_globals.h"

namespace quelbrin {

namespace {
float L() { return static_cast<float>(g_rcPlayfield.left); }
float T() { return static_cast<float>(g_rcPlayfield.top); }
float R() { return static_cast<float>(g_rcPlayfield.right); }
float B() { return static_cast<float>(g_rcPlayfield.bottom); }
}  // namespace

void UpdateSparks(SpriteCollection& sparks, float factor) {
    for (cSprite& s : sparks) {
        s.LocationX += s.VelocityX;
        s.LocationY += s.VelocityY;
        if (s.LocationX < L() || s.LocationX > R() || s.LocationY < T() || s.LocationY > B()) s.Active = false;
        // Sparks fall twice as fast as they move sideways.
        s.LocationY += s.VelocityY;
        s.AnimTheta += s.AnimSpeed * factor;
        if (s.AnimTheta > 1) {
            s.AnimTheta = 0;
            s.FrameCurrent += 1;
            if (s.FrameCurrent >= s.EndFrame) s.FrameCurrent = s.StartFrame;
        }
        s.SetVertexes();
    }
}

void DrawSparks(SpriteCollection& sparks) {
    for (size_t pos = sparks.Count(); pos >= 1; --pos) {
        cSprite* s = sparks.Item1(pos);
        s->Render();
        s->Age();
        if (!s->Active) sparks.RemoveAt(pos);
    }
}

}  // namespace quelbrin
