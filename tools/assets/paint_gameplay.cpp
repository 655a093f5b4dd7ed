// Bombs, paddles, bombers, shields, splitters, pegs, the attractor and the explosion pieces.
#include <cmath>

#include "tools/assets/painters.h"
#include "tools/assets/random.h"
#include "tools/assets/sheet.h"
#include "tools/assets/style.h"

namespace quelbrin::assets {

using namespace palette;

// ---------------------------------------------------------------- bombs

namespace {

// The four bomb colours. Each also carries its own mark (cross, ring, triangle, square) so the
// bands can be told apart without relying on hue.
const Color kOrbColors[4] = {Hex(0xFF5A2E), Hex(0x4DFF7A), Hex(0x3C9BFF), Hex(0xFFD43A)};

// Each call paints one frame of one bomb band. The phase runs kTau × frame / 16, so frame 16 would
// match frame 0 and the 16 frames loop without a jump. The pulse swings between 0 and 1; for
// example, frame 4 gives phase π/2 and pulse 1, and frame 12 gives pulse 0.
void PaintOrb(Canvas& c, int band, int frame) {
    Vec2 ctr{16, 16};
    float phase = kTau * static_cast<float>(frame) / 16.0f;
    float pulse = 0.5f + 0.5f * std::sin(phase);
    Color hue = kOrbColors[band];
    // Lit from within: a bright body and a halo, so that the bomb stands out on every background.
    c.Glow(ctr, 15.8f, Lighten(hue, 0.2f), 0.65f + 0.30f * pulse, Blend::Over, 1.8f);
    // At radius 9.5 around the centre (16, 16), the body spans 6.5 to 25.5, while the 15.8 halo
    // reaches almost to the edges of the 32-pixel cell.
    const float r = 9.5f;
    c.Fill(ctr.x - r, ctr.y - r, ctr.x + r, ctr.y + r, [=](Vec2 p) { return SdCircle(p, ctr, r); },
           [=](Vec2 p) {
               // Half of its light its own: no side of the ball falls dark.
               Color lit = SphereShade(p, ctr, r, hue, 0.9f);
               // The shaded sphere colour is averaged with a lightened copy of the hue. Alpha is
               // fixed at 1, so the body stays opaque and even the shadow side keeps half of the
               // light tone.
               Color own = Lighten(hue, 0.45f);
               return Color{(lit.r + own.r) / 2, (lit.g + own.g) / 2, (lit.b + own.b) / 2, 1};
           });
    // The band's mark, dark on the lit ball, turning as the bomb spins.
    Color ink = WithAlpha(Scale(hue, 0.12f), 0.92f);
    Color glint = WithAlpha(Lighten(hue, 0.8f), 0.55f + 0.35f * pulse);
    // Band 0 draws the cross, 1 the ring, 2 the triangle, and every other band the square through
    // the default case.
    switch (band) {
    case 0: {  // cross
        // A cross looks the same after a quarter turn. Dividing the phase by 4 turns it through
        // exactly π/2 over the 16 frames, so the last frame leads straight back into the first.
        float a = phase / 4.0f;
        for (int k = 0; k < 2; ++k) {
            // There are two bars 90° apart, each running from ctr − d to ctr + d, so each is 10.4
            // pixels long.
            Vec2 d = Rotate({5.2f, 0}, a + static_cast<float>(k) * kPi / 2);
            c.Line(ctr - d, ctr + d, 2.8f, ink);
        }
        c.Circle(ctr, 1.1f, glint);
        break;
    }
    case 1: {  // ring with a turning notch
        c.Ring(ctr, 4.3f, 2.2f, ink);
        // A single notch has no symmetry, so it makes one full turn around the ring in each loop.
        Vec2 n = ctr + Rotate({0, -4.3f}, phase);
        c.Circle(n, 1.2f, glint);
        break;
    }
    case 2:  // triangle
        // A triangle repeats every third of a turn, so phase / 3 turns it 2π/3 per loop. The shape
        // and its glint sit 0.4 pixels below the centre.
        c.Polygon(RegularPolygon(ctr + Vec2{0, 0.4f}, 3, 5.8f, phase / 3.0f), ink);
        c.Circle(ctr + Vec2{0, 0.4f}, 1.1f, glint);
        break;
    default:  // square
        // A square repeats every quarter turn, so phase / 4 loops, and the extra π/4 sets the
        // angle it rests at.
        c.Polygon(RegularPolygon(ctr, 4, 5.6f, phase / 4.0f + kPi / 4), ink);
        c.Circle(ctr, 1.1f, glint);
        break;
    }
    // A spark of reflected light that stays put while the mark turns.
    c.Circle({12.6f, 12.0f}, 1.5f, WithAlpha(kWhite, 0.85f));
}

}  // namespace

// The lambda receives 64 frames. f / 16 picks the band and f % 16 the frame, so frames 0-15 are
// band 0, 16-31 band 1, and so on.
Canvas PaintOrbSheet() {
    return PaintFrames(8, 8, 32, 32, 64, [](Canvas& c, int f) { PaintOrb(c, f / 16, f % 16); });
}

// ---------------------------------------------------------------- paddles

Canvas PaintPaddleGrid() {
    struct Look {
        Color body, core, edge;
    };
    const Look looks[3] = {
        {Hex(0x3A4C86), kCyan, Hex(0xA8F6FF)},
        {Hex(0x5A2A78), kMagenta, Hex(0xFFB4F0)},
        {Hex(0x6A4A1C), kAmber, Hex(0xFFE7A8)},
    };
    // Frames 0-15 use look 0, 16-31 look 1, 32-47 look 2, and 48-63 look 0 again. Within each
    // band, t steps from 0 to 15/16.
    return PaintFrames(4, 16, 64, 16, 64, [&](Canvas& c, int f) {
        int style = (f / 16) % 3;
        if (f >= 48) style = 0;
        const Look& lk = looks[style];
        float t = static_cast<float>(f % 16) / 16.0f;
        // These are the bounds of the body inside the 64 × 16 cell. The glow, the body and the
        // outline all share them, so the three layers line up.
        const float x0 = 1.5f, x1 = 62.5f, y0 = 2.5f, y1 = 13.5f;
        // Glow under the body.
        c.Fill(x0 - 2, y0 - 2, x1 + 2, y1 + 2, [=](Vec2 p) { return SdBox(p, x0, y0 + 1, x1, y1, 5) - 1.5f; },
               [=](Vec2) { return WithAlpha(lk.core, 0.30f); }, 3.0f);
        // Metal body with a rounded profile.
        c.Fill(x0, y0, x1, y1, [=](Vec2 p) { return SdBox(p, x0, y0, x1, y1, 5.0f); },
               [=](Vec2 p) {
                   float v = (p.y - y0) / (y1 - y0);
                   // The shade is a Gaussian bump peaking at v = 0.28, just below the top edge.
                   // There it reaches 1.3, and at the bottom (v = 1) it falls to about 0.555,
                   // which gives a rounded highlight.
                   float shade = 0.55f + 0.75f * std::exp(-std::pow((v - 0.28f) * 3.2f, 2.0f));
                   Color col = Scale(lk.body, shade);
                   col.a = 1;
                   return col;
               });
        // Energy core along the middle.
        c.Fill(x0 + 7, 6.5f, x1 - 7, 9.5f, [=](Vec2 p) { return SdBox(p, x0 + 7, 6.5f, x1 - 7, 9.5f, 1.5f); },
               [=](Vec2 p) {
                   // The bright spot's centre runs from x = −10 at t = 0 to x = 68.75 at t =
                   // 15/16, both well outside the core (8.5 to 55.5). Its glow is nearly zero at
                   // either end, so the wrap from the last frame to the first shows no jump.
                   float sweep = std::exp(-std::pow((p.x - (t * 84.0f - 10.0f)) / 7.0f, 2.0f));
                   return Mix(lk.core, kWhite, 0.25f + 0.7f * sweep);
               });
        // Style marks: struts, pads or chevrons.
        for (int k = 0; k < 4; ++k) {
            // The four marks sit at x = 13, 25.7, 38.4 and 51.1, spread between the end caps.
            float x = 13.0f + static_cast<float>(k) * 12.7f;
            if (style == 0) c.Line({x, 4.2f}, {x, 5.6f}, 1.2f, WithAlpha(lk.edge, 0.8f));
            if (style == 1) c.Circle({x + 0.5f, 11.3f}, 0.9f, WithAlpha(lk.edge, 0.9f));
            if (style == 2) {
                c.Line({x - 2, 4.0f}, {x, 5.6f}, 1.0f, WithAlpha(lk.edge, 0.85f));
                c.Line({x + 2, 4.0f}, {x, 5.6f}, 1.0f, WithAlpha(lk.edge, 0.85f));
            }
        }
        // End caps with lights that blink in turn.
        for (int side = 0; side < 2; ++side) {
            float cx = side == 0 ? 6.0f : 58.0f;
            // The right cap is offset by half a cycle, so when one light is fully on (1) the other
            // is off (0).
            float on = 0.5f + 0.5f * std::cos(kTau * (t + (side == 0 ? 0.0f : 0.5f)));
            c.Circle({cx, 8.0f}, 2.6f, Scale(lk.body, 0.45f));
            c.Circle({cx, 8.0f}, 1.7f, Mix(Scale(lk.core, 0.5f), lk.edge, on));
        }
        // The outline uses corner radius 5, the same as the body, so it traces the body's edge.
        c.RectOutline(x0, y0, x1, y1, 1.0f, WithAlpha(lk.edge, 0.65f), 5.0f);
    });
}

// ---------------------------------------------------------------- bombers

namespace {

void PaintSaucer(Canvas& c, float t) {
    Vec2 ctr{32, 36};
    // Tractor glow underneath.
    c.Glow({32, 46}, 14.0f, kAmber, 0.35f + 0.25f * std::sin(kTau * t), Blend::Over, 1.6f);
    // Glass dome with a pilot.
    c.Fill(18, 14, 46, 36, [](Vec2 p) { return std::max(SdEllipse(p, {32, 32}, 12.5f, 14.5f), p.y - 34.0f); },
           [](Vec2 p) {
               Color g = SphereShade(p, {32, 30}, 13.0f, Hex(0x54D8F0), 0.9f);
               return WithAlpha(g, 0.92f);
           });
    c.Fill(27, 21, 37, 34, [](Vec2 p) { return SdEllipse(p, {32, 27}, 3.8f, 4.6f); },
           [](Vec2) { return Hex(0x1C5A3A); });
    c.Circle({30.5f, 26.0f}, 1.1f, kLime);
    c.Circle({33.5f, 26.0f}, 1.1f, kLime);
    // Hull disc.
    c.Fill(3, 28, 61, 46, [=](Vec2 p) { return SdEllipse(p, ctr, 28.5f, 8.5f); },
           [=](Vec2 p) {
               // Over the hull's height the colour runs from light at the top to dark at the
               // bottom. A narrow dark Gaussian band centred on y = 36 (width 1.2) marks the seam.
               float v = (p.y - 27.5f) / 17.0f;
               Color top = Hex(0xB8C4E8), bottom = Hex(0x2A3160);
               Color col = Mix(top, bottom, Clamp01(v));
               float band = std::exp(-std::pow((p.y - 36.0f) / 1.2f, 2.0f));
               col = Mix(col, Hex(0x1A1E3A), band * 0.8f);
               col.a = 1;
               return col;
           });
    // Running lights around the rim; only those facing us shine.
    for (int k = 0; k < 10; ++k) {
        // Ten lights are spaced a tenth of a turn apart, and the ring advances a fifth of a turn
        // per loop, which is two light positions. Since the colours alternate with k, the pattern
        // at t = 1 matches t = 0.
        float a = kTau * (static_cast<float>(k) / 10.0f + t / 5.0f);
        float front = std::sin(a);
        // The lights lie on an ellipse where y = 37 + 5.2 sin(a), so a positive sine is the near,
        // lower half. Lights with sin(a) < −0.2 are skipped, and k2 = clamp(0.35 + front)
        // brightens the nearer ones.
        if (front < -0.2f) continue;
        Vec2 p{32 + 25.0f * std::cos(a), 37.0f + 5.2f * std::sin(a)};
        Color col = (k % 2 == 0) ? kMagenta : kAmber;
        float k2 = Clamp01(0.35f + front);
        c.Glow(p, 4.0f, col, 0.6f * k2, Blend::Over, 1.5f);
        c.Circle(p, 1.3f, Mix(col, kWhite, 0.5f * k2));
    }
    // |sd| − 0.5 is negative only within half a pixel of the ellipse's edge, which draws a thin
    // rim line rather than a filled disc.
    c.Fill(3, 28, 61, 46, [=](Vec2 p) { return std::fabs(SdEllipse(p, ctr, 28.5f, 8.5f)) - 0.5f; },
           [](Vec2) { return WithAlpha(Hex(0xE4ECFF), 0.7f); });
}

void PaintSquid(Canvas& c, float t) {
    // A bulbous organic craft trailing waving tentacles.
    for (int k = 0; k < 5; ++k) {
        // There are five tentacles, rooted at x = 16, 24, 32, 40 and 48. Each is built from 8
        // segments, with u going from 1/8 to 1.
        float x0 = 16.0f + static_cast<float>(k) * 8.0f;
        Vec2 prev{x0, 36};
        for (int s = 1; s <= 8; ++s) {
            float u = static_cast<float>(s) / 8.0f;
            // The sway grows toward the tip (amplitude 3.2u), and each tentacle is 0.21 of a cycle
            // behind its neighbour. The (k − 2) × 2.2u term fans them out: tentacle 0 leans up to
            // 4.4 pixels left and tentacle 4 the same to the right.
            float sway = 3.2f * u * std::sin(kTau * (t + static_cast<float>(k) * 0.21f) + u * 2.4f);
            Vec2 next{x0 + (static_cast<float>(k) - 2.0f) * 2.2f * u + sway, 36.0f + 24.0f * u};
            // Line width tapers from 4.2 at the root to 1.05 at the tip, while the colour darkens
            // along u.
            c.Line(prev, next, 4.2f * (1.0f - 0.75f * u), Mix(Hex(0xB23AA8), Hex(0x4A1456), u));
            prev = next;
        }
        c.Circle(prev, 1.2f, WithAlpha(kMagenta, 0.9f));
    }
    c.Glow({32, 26}, 30.0f, kMagenta, 0.30f + 0.15f * std::sin(kTau * t), Blend::Over, 2.0f);
    c.Fill(8, 6, 56, 42, [](Vec2 p) { return SdEllipse(p, {32, 24}, 22.5f, 16.5f); },
           [](Vec2 p) { return SphereShade(p, {32, 22}, 21.0f, Hex(0xD04CC0), 0.6f); });
    // Glowing spots along the mantle.
    for (int k = 0; k < 6; ++k) {
        // The angles run from −2.6 to −0.5 rad in steps of 0.42. Their sine is negative, so the
        // spots lie on the upper part of the mantle. Each spot blinks twice per loop, one radian
        // out of step with the next.
        float a = -2.6f + static_cast<float>(k) * 0.42f;
        Vec2 p{32 + 17.0f * std::cos(a), 25.0f + 10.0f * std::sin(a)};
        float on = 0.5f + 0.5f * std::sin(kTau * t * 2 + static_cast<float>(k));
        c.Circle(p, 1.6f, Mix(Hex(0xFF9AF0), kWhite, on * 0.6f));
    }
    // Eyes.
    for (float ex : {24.0f, 40.0f}) {
        c.Fill(ex - 6, 24, ex + 6, 36, [=](Vec2 p) { return SdEllipse(p, {ex, 30}, 5.0f, 4.2f); },
               [](Vec2) { return Hex(0xFFF4A0); });
        // The pupils slide ±1.6 pixels once per loop. The highlight moves with them.
        float look = 1.6f * std::sin(kTau * t);
        c.Circle({ex + look, 30.5f}, 2.3f, Hex(0x220818));
        c.Circle({ex + look - 0.8f, 29.4f}, 0.8f, kWhite);
    }
    c.Fill(8, 6, 56, 42, [](Vec2 p) { return std::fabs(SdEllipse(p, {32, 24}, 22.5f, 16.5f)) - 0.5f; },
           [](Vec2) { return WithAlpha(Hex(0xFFC8F4), 0.6f); });
}

void PaintRaider(Canvas& c, float t) {
    // An angular winged raider with engines underneath.
    float flick = 0.6f + 0.4f * std::sin(kTau * t * 3.0f);
    for (float ex : {22.0f, 42.0f}) {
        c.Fill(ex - 5, 38, ex + 5, 62, [=](Vec2 p) { return SdEllipse(p, {ex, 45.0f + 4.0f * flick}, 3.2f, 8.0f * flick); },
               [](Vec2 p) { return Mix(kWhite, kLime, Clamp01((p.y - 40.0f) / 14.0f)); });
        c.Glow({ex, 48}, 10.0f, kLime, 0.45f * flick, Blend::Over, 1.6f);
    }
    std::vector<Vec2> wing = {{2, 30}, {20, 20}, {32, 12}, {44, 20}, {62, 30}, {50, 34}, {40, 40}, {24, 40}, {14, 34}};
    // The wing polygon is captured by reference. Its fill and the outline drawn later use the same
    // points, so the two match.
    c.Fill(0, 8, 64, 44, [&](Vec2 p) { return SdPolygon(p, wing); },
           [](Vec2 p) {
               Color col = Mix(Hex(0x8FC89A), Hex(0x1A3A2A), Clamp01((p.y - 12.0f) / 28.0f));
               // The left half keeps full brightness and the right is scaled to 0.8, which reads
               // as two faces meeting at the centre line.
               float facet = (p.x < 32) ? 1.0f : 0.8f;
               col = Scale(col, facet);
               col.a = 1;
               return col;
           });
    // Panel lines and a dark cockpit.
    c.Line({32, 13}, {32, 39}, 1.0f, WithAlpha(Hex(0x0C2016), 0.8f));
    c.Line({12, 30}, {52, 30}, 1.0f, WithAlpha(Hex(0x0C2016), 0.6f));
    c.Fill(25, 16, 39, 30, [](Vec2 p) { return SdEllipse(p, {32, 23}, 5.0f, 6.5f); },
           [](Vec2 p) { return SphereShade(p, {32, 22}, 6.5f, Hex(0x60FF9A), 0.9f); });
    // Wingtip lights blinking in turn.
    for (int side = 0; side < 2; ++side) {
        Vec2 p = side == 0 ? Vec2{5, 30} : Vec2{59, 30};
        float on = 0.5f + 0.5f * std::cos(kTau * (t + (side == 0 ? 0.0f : 0.5f)));
        Color col = side == 0 ? kRed : kCyan;
        c.Glow(p, 6.0f, col, 0.8f * on, Blend::Over, 1.5f);
        c.Circle(p, 1.5f, Mix(Scale(col, 0.5f), kWhite, on * 0.5f));
    }
    c.Fill(0, 8, 64, 44, [&](Vec2 p) { return std::fabs(SdPolygon(p, wing)) - 0.5f; },
           [](Vec2) { return WithAlpha(Hex(0xCFFFD8), 0.7f); });
}

}  // namespace

// A kind of 1 gives the saucer, 2 the squid, and any other value the raider.
Canvas PaintDropper(int kind) {
    // The bombers cycle through 15 frames; the 16th cell repeats the first.
    return PaintFrames(4, 4, 64, 64, 16, [kind](Canvas& c, int f) {
        // With t = (f % 15) / 15, frame 15 gives t = 0 again, which is the same picture as frame
        // 0.
        float t = static_cast<float>(f % 15) / 15.0f;
        if (kind == 1) PaintSaucer(c, t);
        else if (kind == 2) PaintSquid(c, t);
        else PaintRaider(c, t);
    });
}

// ---------------------------------------------------------------- shields

Canvas PaintShield() {
    // Frames 0-15 whole, 32-47 after one hit, 16-31 after two hits; 48-63 repeat the whole look.
    return PaintFrames(4, 16, 64, 16, 64, [](Canvas& c, int f) {
        int band = f / 16;
        // The bands map to damage levels: band 0 → 0, band 1 → 2, band 2 → 1, band 3 → 0. This
        // matches the frame order given above.
        int damage = band == 2 ? 1 : band == 1 ? 2 : 0;
        float t = static_cast<float>(f % 16) / 16.0f;
        Color col = damage == 0 ? kCyan : damage == 1 ? kAmber : kRed;
        // Only two hits cause flicker, swinging alpha between 0.5 and 1.0 three times per loop.
        float flicker = damage == 2 ? 0.75f + 0.25f * std::sin(kTau * t * 3.0f) : 1.0f;
        const float x0 = 1.5f, x1 = 62.5f, y0 = 3.0f, y1 = 13.0f;
        // A long hexagon with pointed ends, unlike the paddles' rounded bars.
        auto hexagon = [=](Vec2 p) {
            const float dx = std::fabs(p.x - 32.0f), dy = std::fabs(p.y - 8.0f);
            // dy − 5 caps the shape at y = 3 and y = 13. The slanted term puts the tips at x = 1.5
            // and 62.5 when dy = 0, and the shoulders at x = 9.5 and 54.5 when dy = 5, the same
            // points as the outline below. The factor 0.53 ≈ 1/√(1 + 1.6²) scales it back to a
            // true distance.
            return std::max(dy - 5.0f, (dx + dy * 1.6f - 30.5f) * 0.53f);
        };
        c.Fill(x0, y0, x1, y1, [=](Vec2 p) { return hexagon(p) - 1.5f; },
               [=](Vec2) { return WithAlpha(col, 0.35f * flicker); }, 3.0f);
        c.Fill(x0, y0, x1, y1, hexagon,
               [=](Vec2 p) {
                   // A honeycomb lattice with a shimmer running along it.
                   float hx = p.x / 5.0f, hy = p.y / 4.33f;
                   float row = std::floor(hy);
                   float off = (static_cast<int>(row) % 2 == 0) ? 0.0f : 0.5f;
                   float fx = hx + off - std::floor(hx + off) - 0.5f, fy = hy - row - 0.5f;
                   float cell = std::max(std::fabs(fx) * 1.6f, std::fabs(fy) * 1.9f);
                   float line = SmoothStep(0.55f, 0.85f, cell);
                   // The sine travels one full cycle per loop, so the shimmer wraps cleanly.
                   float wave = 0.5f + 0.5f * std::sin(p.x / 6.0f - kTau * t);
                   float k = (0.25f + 0.45f * line + 0.3f * wave) * flicker;
                   Color out = Mix(Scale(col, 0.35f), Lighten(col, 0.5f), Clamp01(k));
                   out.a = Clamp01(0.55f + 0.4f * line) * flicker;
                   return out;
               });
        const Color rim = WithAlpha(Lighten(col, 0.6f), 0.95f * flicker);
        const Vec2 outline[6] = {{1.5f, 8}, {9.5f, 3}, {54.5f, 3}, {62.5f, 8}, {54.5f, 13}, {9.5f, 13}};
        for (int k = 0; k < 6; ++k) c.Line(outline[k], outline[(k + 1) % 6], 1.2f, rim);
        // Cracks.
        Rng rng(static_cast<uint64_t>(77 + damage));
        for (int k = 0; k < damage * 2; ++k) {
            Vec2 p{rng.Range(12, 52), rng.Range(4, 6)};
            for (int s = 0; s < 4; ++s) {
                Vec2 q{p.x + rng.Range(-4, 4), p.y + rng.Range(1.5f, 3.0f)};
                c.Line(p, q, 1.0f, WithAlpha(Hex(0x1A0608), 0.9f));
                p = q;
            }
        }
    });
}

// ---------------------------------------------------------------- splitter

Canvas PaintSplitter() {
    // A spinning crystal prism: a double pyramid turning about its upright axis.
    return PaintFrames(4, 4, 32, 32, 16, [](Canvas& c, int f) {
        // Over the 16 frames, a goes from 0 to 15/16 of π.
        float a = kTau * static_cast<float>(f) / 16.0f / 2.0f;  // four-sided, so half a turn loops
        c.Glow({16, 16}, 15.5f, kViolet, 0.55f, Blend::Over, 1.7f);
        Vec2 top{16, 2.5f}, bottom{16, 29.5f};
        struct Corner {
            float x, depth;
        };
        Corner corners[4];
        for (int k = 0; k < 4; ++k) {
            float ang = a + static_cast<float>(k) * kPi / 2;
            // x is where the corner appears on screen, and depth = cos(ang) is positive when the
            // corner faces the viewer.
            corners[k] = {16.0f + 11.5f * std::sin(ang), std::cos(ang)};
        }
        for (int k = 0; k < 4; ++k) {
            const Corner& p = corners[k];
            const Corner& q = corners[(k + 1) % 4];
            float facing = (p.depth + q.depth) / 2;
            // Faces turned away by more than 0.05 are culled. So are slightly back-facing faces
            // that are almost edge-on (their corners less than 0.3 pixels apart), which would
            // otherwise show as slivers.
            if (facing < 0 && std::fabs(p.x - q.x) < 0.3f) continue;
            if (facing < -0.05f) continue;
            Vec2 mid1{p.x, 16}, mid2{q.x, 16};
            // The left side gets +0.25 light and the right −0.075, on top of how squarely each
            // face turns toward the viewer.
            float light = Clamp01(0.35f + 0.65f * facing + 0.25f * (p.x < 16 ? 1.0f : -0.3f));
            Color up = Mix(Hex(0x3A1C7A), Hex(0xE8D8FF), light);
            Color down = Mix(Hex(0x24104E), Hex(0xB890FF), light * 0.8f);
            c.Polygon({top, mid1, mid2}, up);
            c.Polygon({bottom, mid2, mid1}, down);
        }
        c.Line({corners[0].x, 16}, {corners[0].x, 16}, 1.0f, kWhite);
        c.Line({5, 16}, {27, 16}, 1.0f, WithAlpha(Hex(0xF0E4FF), 0.55f));
        c.Circle(top, 1.4f, WithAlpha(kWhite, 0.9f));
        c.Circle(bottom, 1.2f, WithAlpha(Hex(0xD0B8FF), 0.8f));
    });
}

// ---------------------------------------------------------------- peg

Canvas PaintPeg() {
    // A round steel bumper with a turning three-spoke hub (a third of a turn loops the 16 frames).
    // Grey metal with no glow of its own: nothing about it may pass for a bomb of any colour.
    return PaintFrames(4, 4, 32, 32, 16, [](Canvas& c, int f) {
        // The three spokes are 120° apart, so a third of a turn over 16 frames brings the hub back
        // to its starting look.
        float a = kTau / 3.0f * static_cast<float>(f) / 16.0f;
        Vec2 ctr{16, 16};
        c.Fill(3, 3, 29, 29, [=](Vec2 p) { return SdCircle(p, ctr, 11.5f); },
               [=](Vec2 p) { return SphereShade(p, ctr, 11.5f, Hex(0x4A505C), 0.5f); });
        c.Ring(ctr, 10.5f, 2.2f, Hex(0xB8C0CC));
        c.Ring(ctr, 12.0f, 1.0f, Hex(0x20242C));
        for (int k = 0; k < 3; ++k) {
            Vec2 d = Rotate({0, -7.0f}, a + static_cast<float>(k) * kTau / 3.0f);
            c.Line(ctr, ctr + d, 2.6f, Hex(0xD8DCE4));
            c.Circle(ctr + d, 1.6f, kWhite);
        }
        c.Circle(ctr, 2.8f, Hex(0xF0F2F6));
        c.Circle({12.5f, 11.5f}, 1.4f, WithAlpha(kWhite, 0.7f));
    });
}

// ---------------------------------------------------------------- attractor

Canvas PaintAttractor() {
    // A small black hole: a dark core inside a two-armed spiral of glowing gas.
    return PaintFrames(4, 4, 64, 64, 16, [](Canvas& c, int f) {
        // cos(2 × angle) gives two arms, and the 7 × log(r) term bends them into a spiral. r is
        // clamped at 0.05 so the log never sees zero at the centre.
        float phase = kPi * static_cast<float>(f) / 16.0f;  // two arms: half a turn loops
        Vec2 ctr{32, 32};
        c.Fill(0, 0, 64, 64, [=](Vec2 p) { return SdCircle(p, ctr, 31.0f); },
               [=](Vec2 p) {
                   Vec2 d = p - ctr;
                   float r = Length(d) / 31.0f;
                   float ang = std::atan2(d.y, d.x);
                   float arm = 0.5f + 0.5f * std::cos(2.0f * (ang + phase) + 7.0f * std::log(std::max(r, 0.05f)));
                   // Cubing narrows the arms. fall drops to 0 at r = 1, so k is 0 there and the
                   // gas fades out at the rim.
                   arm = std::pow(arm, 3.0f);
                   float fall = std::pow(Clamp01(1.0f - r), 1.4f);
                   float k = Clamp01(arm * fall * 1.6f + 0.25f * fall);
                   Color col = Mix(kViolet, kCyan, Clamp01(1.0f - r * 1.4f));
                   col = Mix(col, kWhite, Clamp01(arm * fall * fall));
                   return WithAlpha(col, k);
               },
               1.0f);
        c.Ring(ctr, 8.0f, 2.0f, WithAlpha(Hex(0xF4E8FF), 0.9f));
        // The dark core (radius 7.2) sits inside the ring of radius 8, so only the outer edge of
        // the ring stays visible.
        c.Circle(ctr, 7.2f, Hex(0x05030C));
    });
}

// ---------------------------------------------------------------- explosion pieces

Canvas PaintExplosion() {
    // Sixteen steps of a fireball: a white flash, a swelling orange ball, then thinning smoke.
    return PaintFrames(4, 4, 64, 64, 16, [](Canvas& c, int f) {
        // Here t = f / 15, so frame 15 reaches t = 1: the sequence plays once and does not loop.
        // The radius grows from 9 to 30. Heat falls from 1 to 0. Fade holds at 1 until t = 0.55,
        // then drops to 0.2 at t = 1.
        float t = static_cast<float>(f) / 15.0f;
        Vec2 ctr{32, 32};
        float radius = 9.0f + 21.0f * (1.0f - std::pow(1.0f - t, 2.2f));
        float heat = std::pow(1.0f - t, 1.3f);
        float fade = t < 0.55f ? 1.0f : 1.0f - 0.8f * (t - 0.55f) / 0.45f;
        c.Fill(0, 0, 64, 64, [=](Vec2 p) { return SdCircle(p, ctr, radius + 2); },
               [=](Vec2 p) {
                   Vec2 d = p - ctr;
                   float r = Length(d) / radius;
                   float n = Fbm(p.x / 9.0f + 3.1f * t, p.y / 9.0f, 501, 3);
                   float e = Clamp01(1.0f - r + 0.45f * (n - 0.5f));
                   float h = Clamp01(e * 1.6f * heat + 0.15f * heat);
                   // This is a three-step ramp: smoke grey to orange below h = 0.33, orange to
                   // yellow up to 0.66, then yellow toward near-white.
                   Color col = h > 0.66f ? Mix(Hex(0xFFD060), Hex(0xFFFFF0), (h - 0.66f) / 0.34f)
                             : h > 0.33f ? Mix(Hex(0xFF5A1A), Hex(0xFFD060), (h - 0.33f) / 0.33f)
                                         : Mix(Hex(0x5A4A58), Hex(0xFF5A1A), h / 0.33f);
                   float a = Clamp01(e * 2.2f) * fade;
                   // In the second half, noise scales alpha between 0.65 and 1, which breaks the
                   // smoke into patches.
                   if (t > 0.5f) a *= 0.65f + 0.35f * n;
                   return WithAlpha(col, a);
               });
        // The ring's alpha is 0.8 × (1 − 3t): about 0.16 at frame 4, and it would reach zero at
        // frame 5, where the ring stops.
        if (f < 5) c.Ring(ctr, radius + 3.0f, 2.0f, WithAlpha(Hex(0xFFF4D0), 0.8f * (1.0f - t * 3.0f)));
    });
}

Canvas PaintSparks() {
    // Little four-pointed sparks; the game shows frames 0 to 7, the rest are calmer copies.
    return PaintFrames(4, 4, 16, 16, 16, [](Canvas& c, int f) {
        // Frames 8-15 repeat the motion of 0-7 at 0.6 strength. The star shrinks from 6.5 to 3.875
        // while turning up to 7π/16.
        float t = static_cast<float>(f % 8) / 8.0f;
        float k = f < 8 ? 1.0f : 0.6f;
        Vec2 ctr{8, 8};
        float size = 6.5f - 3.0f * t;
        c.Glow(ctr, 7.5f, kAmber, 0.6f * k, Blend::Over, 1.8f);
        c.Polygon(StarPolygon(ctr, 4, size, size * 0.28f, t * kPi / 2), WithAlpha(Hex(0xFFF0B8), k));
        c.Circle(ctr, 1.6f, WithAlpha(kWhite, k));
    });
}

}  // namespace quelbrin::assets
