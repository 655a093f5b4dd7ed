/*
 * Paints the shared interface looks onto a Canvas, using signed-distance boxes to decide coverage
 * and per-pixel lambdas for colour. A panel takes two calls: PanelBody for the glassy fill and
 * sheen, then PanelRim drawn over it. Slot paints a recessed bed, and Caption builds a TextStyle
 * and hands it to DrawText.
 */
#include "tools/assets/style.h"

namespace quelbrin::assets {

using namespace palette;

void PanelBody(Canvas& c, float x0, float y0, float x1, float y1, float radius, float alpha) {
    // The first lambda is the rounded-box distance that gives the shape; the second gives the
    // colour at each covered pixel.
    c.Fill(x0, y0, x1, y1, [=](Vec2 p) { return SdBox(p, x0, y0, x1, y1, radius); },
           [=](Vec2 p) {
               // t runs from 0 at the top edge to 1 at the bottom, mixing between the two gradient
               // colours.
               float t = Clamp01((p.y - y0) / (y1 - y0));
               Color col = Mix(Hex(0x1B2763), Hex(0x0A1032), t);
               // Faint scan lines give the glass some texture.
               if (static_cast<int>(p.y) % 2 == 0) col = Scale(col, 0.93f);
               return WithAlpha(col, alpha);
           });
    // A soft sheen across the top third.
    c.Fill(x0, y0, x1, y1, [=](Vec2 p) { return SdBox(p, x0 + 2, y0 + 2, x1 - 2, y0 + (y1 - y0) * 0.35f, radius); },
           [=](Vec2 p) {
               float t = Clamp01((p.y - y0) / ((y1 - y0) * 0.35f));
               return WithAlpha(Hex(0x8FB4FF), 0.10f * (1 - t));
           });
}

void PanelRim(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color rim) {
    // The glow outline is blurred on its own canvas the size of c, so the blur never smears what c
    // already holds, and is composited at 90 percent before the crisp lighter outline goes on top.
    Canvas glow(c.W(), c.H());
    glow.RectOutline(x0, y0, x1, y1, 2.0f, rim, radius);
    c.Draw(glow.Blurred(3.0f), 0, 0, 0.9f);
    c.RectOutline(x0, y0, x1, y1, 1.6f, Lighten(rim, 0.35f), radius);
    // The inner line is inset 2.5 px, so its radius shrinks by the same amount and is held at zero
    // or above.
    c.RectOutline(x0 + 2.5f, y0 + 2.5f, x1 - 2.5f, y1 - 2.5f, 1.0f, WithAlpha(rim, 0.35f), std::max(0.0f, radius - 2.5f));
}

void Slot(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color fill) {
    c.Rect(x0, y0, x1, y1, fill, radius);
    // Inner shadow along the top, light along the bottom edge.
    c.Fill(x0, y0, x1, y1, [=](Vec2 p) { return SdBox(p, x0, y0, x1, y1, radius); },
           [=](Vec2 p) {
               // max(1, height) avoids a division by zero on a flat slot; the shadow alpha
               // 0.45·(1−t)² is strongest at the top edge and reaches zero at the bottom.
               float t = Clamp01((p.y - y0) / std::max(1.0f, y1 - y0));
               return WithAlpha(Hex(0x000000), 0.45f * (1 - t) * (1 - t));
           });
    c.RectOutline(x0, y0, x1, y1, 1.0f, WithAlpha(Hex(0x9DB3FF), 0.35f), radius);
}

void Caption(Canvas& c, const Font& f, const std::string& text, float x, float midY, Align align, Color glow,
             Color fill) {
    TextStyle st;
    st.fill = fill;
    // The text fill runs from the given colour at the top to one mixed 35 percent toward the glow
    // colour at the bottom.
    st.fillBottom = Mix(fill, glow, 0.35f);
    st.glow = WithAlpha(glow, 0.85f);
    st.glowRadius = 2.5f;
    st.shadow = WithAlpha(Hex(0x02030A), 0.8f);
    st.shadowDx = 1;
    st.shadowDy = 1;
    DrawText(c, f, text, x, midY, align, st);
}

}  // namespace quelbrin::assets
