// The scenery: stars, asteroids, bubbles, sharks, junk, the city skylines, the three backgrounds
// with the console around the playfield, and the splash screen.
#include <cmath>

#include "tools/assets/painters.h"
#include "tools/assets/random.h"
#include "tools/assets/sheet.h"
#include "tools/assets/style.h"
#include "tools/assets/text.h"

namespace quelbrin::assets {

using namespace palette;

// ---------------------------------------------------------------- small scenery

Canvas PaintStars() {
    // Played forward and back: frame 0 is a faint point, frame 15 a full sparkle.
    return PaintFrames(4, 4, 8, 8, 16, [](Canvas& c, int f) {
        // b runs from 0 at frame 0 to 1 at frame 15, and the glow strength, spike length, spike
        // alpha and core size all grow linearly with it; frame 15 gives a glow of 0.8, spikes
        // reaching 3.9 pixels each way from (4, 4) and a core of radius 1.5.
        float b = static_cast<float>(f) / 15.0f;
        Vec2 ctr{4, 4};
        c.Glow(ctr, 4.0f, Hex(0x9CC8FF), 0.25f + 0.55f * b, Blend::Over, 1.5f);
        float spike = 1.5f + 2.4f * b;
        Color sc = WithAlpha(Hex(0xDDEBFF), 0.35f + 0.6f * b);
        c.Line({ctr.x - spike, ctr.y}, {ctr.x + spike, ctr.y}, 0.9f, sc);
        c.Line({ctr.x, ctr.y - spike}, {ctr.x, ctr.y + spike}, 0.9f, sc);
        c.Circle(ctr, 0.9f + 0.6f * b, WithAlpha(kWhite, 0.6f + 0.4f * b));
    });
}

Canvas PaintAsteroids() {
    // One lumpy rock turning a full turn over the 16 frames.
    return PaintFrames(4, 4, 32, 32, 16, [](Canvas& c, int f) {
        // Rotation for this frame: frame 4 gives a quarter turn. Frame 16 would equal frame 0, so
        // the 16 cells loop without a repeated picture.
        float a = kTau * static_cast<float>(f) / 16.0f;
        Vec2 ctr{16, 16};
        // Outline radius against the angle measured on the rock itself: a base of 11.5 pixels
        // moved by two noise terms, each centred by the -0.5. Over a full turn u spans 0 to 8,
        // matching the 8 passed along, and the doubled term spans 0 to 16 against the 16.
        auto radiusAt = [](float ang) {
            float u = ang / kTau * 8.0f;
            return 11.5f + 3.0f * (ValueNoise(u, 0.5f, 91, 8) - 0.5f) + 1.2f * (ValueNoise(u * 2.0f, 3.5f, 93, 16) - 0.5f);
        };
        c.Fill(0, 0, 32, 32,
               [&](Vec2 p) {
                   Vec2 d = p - ctr;
                   // Subtracting a samples the outline in the rock's own frame, so the lumps turn
                   // with it; adding four turns before fmod keeps the angle in 0..kTau, since
                   // atan2 can give down to -pi and a nearly a full turn.
                   float ang = std::atan2(d.y, d.x) - a;
                   ang = std::fmod(ang + 4 * kTau, kTau);
                   return Length(d) - radiusAt(ang);
               },
               [&](Vec2 p) {
                   // Texture and craters are sampled in the rotated frame so they turn with the
                   // outline, while SphereShade below takes the unrotated p, so the light stays
                   // put as the rock spins.
                   Vec2 d = Rotate(p - ctr, -a);
                   float tex = Fbm(d.x / 5.0f + 10, d.y / 5.0f + 10, 97, 3);
                   float crater = 0;
                   const Vec2 craters[3] = {{-4, -3}, {5, 4}, {3, -6}};
                   const float cr[3] = {3.2f, 2.4f, 1.8f};
                   for (int k = 0; k < 3; ++k) {
                       float dd = Length(d - craters[k]) / cr[k];
                       // Within three quarters of a crater's radius the factor drops by 0.35, the
                       // outer ring adds 0.25; overlapping craters add up, and the factor 1 +
                       // crater is clamped to 0..1 below, so a crater centre gives 0.65.
                       if (dd < 1) crater += (dd < 0.75f ? -0.35f : 0.25f);
                   }
                   Color base = Mix(Hex(0x6A5A52), Hex(0xA89484), tex);
                   Color lit = SphereShade(p, ctr, 13.0f, base, 0.15f);
                   lit = Scale(lit, Clamp01(1.0f + crater));
                   // Alpha is forced to 1, so the inside of the rock is opaque whatever alpha the
                   // shading or scaling left.
                   lit.a = 1;
                   return lit;
               });
    });
}

Canvas PaintBubble() {
    // A single 16 x 16 picture: a faint disc, a brighter rim just inside its edge, and two
    // highlight dots, the larger one up-left.
    Canvas c(16, 16);
    Vec2 ctr{8, 8};
    c.Circle(ctr, 7.0f, WithAlpha(Hex(0x9FE4FF), 0.16f));
    c.Ring(ctr, 6.6f, 1.3f, WithAlpha(Hex(0xCFF4FF), 0.85f));
    c.Circle({5.6f, 5.4f}, 1.8f, WithAlpha(kWhite, 0.9f));
    c.Circle({10.4f, 11.0f}, 0.9f, WithAlpha(kWhite, 0.5f));
    return c;
}

Canvas PaintShark() {
    // A shark swimming to the right; its body bends and its tail beats over the 16 frames.
    return PaintFrames(4, 4, 64, 32, 16, [](Canvas& c, int f) {
        // The swim phase covers a full turn over the 16 frames, so frame 16 would repeat frame 0.
        float ph = kTau * static_cast<float>(f) / 16.0f;
        auto spine = [&](float x) {  // x from 0 (tail) to 1 (nose)
            // Bend amplitude falls as (1 - x) squared: 4.5 pixels at the tail, about 1.1 at
            // mid-body, none at the nose, so the head stays on row 16 while the tail swings; the
            // -x * 3 term delays the wave along the body.
            float k = std::pow(1.0f - x, 2.0f);
            return 16.0f + 4.5f * k * std::sin(ph - x * 3.0f);
        };
        auto half = [](float x) {  // body half-thickness
            // Half-thickness is 1 pixel at both ends and at most 7.5 in between; past x 0.85 it is
            // also scaled down linearly, reaching a factor of 0.625 at x 1.
            return 1.0f + 6.5f * std::pow(std::sin(kPi * std::pow(x, 0.8f)), 0.9f) * (x > 0.85f ? 1.0f - (x - 0.85f) * 2.5f : 1.0f);
        };
        std::vector<Vec2> top, bottom;
        // 25 samples map x 0..1 to columns 8..60; the back uses 0.95 of the half-thickness and the
        // belly 0.8, so the back bulges further from the spine.
        for (int i = 0; i <= 24; ++i) {
            float x = static_cast<float>(i) / 24.0f;
            float px = 8.0f + 52.0f * x;
            top.push_back({px, spine(x) - half(x) * 0.95f});
            bottom.push_back({px, spine(x) + half(x) * 0.8f});
        }
        std::vector<Vec2> body = top;
        // The belly edge is appended reversed so both edges form one closed outline running round
        // the body.
        body.insert(body.end(), bottom.rbegin(), bottom.rend());
        // Tail fork.
        float ty = spine(0.0f);
        // The fork tips swing up and down by 3 pixels, 0.6 radians ahead of the spine's own phase.
        float beat = 3.0f * std::sin(ph + 0.6f);
        std::vector<Vec2> tail = {{10, ty - 1}, {1, ty - 9 + beat}, {5, ty}, {2, ty + 7 + beat}, {10, ty + 1}};
        // Dorsal and pectoral fins.
        float dx = 0.45f;
        // Dorsal fin rooted on the back at 45% of the length (column 31.4), its tip 7 pixels above
        // the back.
        std::vector<Vec2> dorsal = {{8 + 52 * dx - 5, spine(dx) - half(dx) + 1}, {8 + 52 * dx + 1, spine(dx) - half(dx) - 7},
                                    {8 + 52 * dx + 6, spine(dx) - half(dx) + 1}};
        float px2 = 0.62f;
        std::vector<Vec2> pect = {{8 + 52 * px2 - 4, spine(px2) + 3}, {8 + 52 * px2 - 8, spine(px2) + 10},
                                  {8 + 52 * px2 + 3, spine(px2) + 4}};
        // v is the fraction of the way from the back down the full body depth at that column: dark
        // above 0.45, pale belly past 0.75, a smooth blend between; alpha 1 so the body hides the
        // fin roots under it.
        auto shade = [&](Vec2 p) {
            float x = Clamp01((p.x - 8.0f) / 52.0f);
            float v = (p.y - (spine(x) - half(x))) / std::max(1.0f, 2.0f * half(x));
            Color col = Mix(Hex(0x4E6A8E), Hex(0xC8D6E4), SmoothStep(0.45f, 0.75f, v));
            col.a = 1;
            return col;
        };
        Color fin = Hex(0x3E5678);
        // Order matters: tail and dorsal fin first so the body covers their roots, then the
        // pectoral fin over the body, then eye and gills on top.
        c.Polygon(tail, fin);
        c.Polygon(dorsal, fin);
        c.Fill(0, 0, 64, 32, [&](Vec2 p) { return SdPolygon(p, body); }, shade);
        c.Polygon(pect, Hex(0x46607E));
        // Eye at 86% of the length, 1.5 pixels above the spine.
        float ex = 8 + 52 * 0.86f;
        c.Circle({ex, spine(0.86f) - 1.5f}, 1.1f, Hex(0x0A0E18));
        for (int g = 0; g < 3; ++g) {
            // Three gill slits at 70%, 73.5% and 77% of the length, each slanting back one pixel
            // as it goes down.
            float gx = 8 + 52 * (0.70f + 0.035f * static_cast<float>(g));
            c.Line({gx, spine(0.72f) - 1}, {gx - 1, spine(0.72f) + 2}, 0.8f, WithAlpha(Hex(0x2A3A52), 0.8f));
        }
    });
}

Canvas PaintJunk() {
    // A broken satellite tumbling through 15 frames (the 16th cell repeats the first). Greys only: the
    // scenery never wears a bomb's red, green, blue or gold.
    return PaintFrames(4, 4, 32, 32, 16, [](Canvas& c, int f) {
        // f % 15 makes frame 15 equal frame 0, giving one full tumble over 15 distinct steps.
        float a = kTau * static_cast<float>(f % 15) / 15.0f;
        // cos(2a) runs from 1 to -1 and back twice per tumble; the panel colour follows it from
        // the dark grey at -1 to the light grey at 1.
        float tilt = std::cos(a * 2.0f);  // the panels catch the light as they tumble
        Vec2 ctr{16, 16};
        // Builds a rectangle of half-size hw x hh, offset by o in the satellite's own frame, then
        // rotates it by a about the cell centre, so every part tumbles together.
        auto box = [&](Vec2 o, float hw, float hh) {
            std::vector<Vec2> v = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            for (Vec2& p : v) p = ctr + Rotate(o + p, a);
            return v;
        };
        Color panel = Mix(Hex(0x2C313A), Hex(0x8C94A0), 0.5f + 0.5f * tilt);
        // One panel each side at 9.5 pixels out, each crossed by a strut from 4 to 15 pixels out.
        for (float side : {-1.0f, 1.0f}) {
            c.Polygon(box({side * 9.5f, 0}, 6.0f, 4.2f), panel);
            Vec2 l0 = ctr + Rotate({side * 4.0f, 0}, a), l1 = ctr + Rotate({side * 15.0f, 0}, a);
            c.Line(l0, l1, 0.8f, WithAlpha(Hex(0xB4BAC4), 0.8f));
        }
        // A broken panel corner.
        c.Polygon(box({12.5f, -2.8f}, 3.0f, 1.6f), {0, 0, 0, 1}, Blend::Erase);
        // Hull box, a darker inset above its centre, then the dish 7.5 pixels up and a small
        // light, all through the same rotation.
        c.Polygon(box({0, 0}, 4.0f, 5.0f), Hex(0x9A9EA6));
        c.Polygon(box({0, -1.5f}, 2.5f, 2.0f), Hex(0x5E626A));
        Vec2 dish = ctr + Rotate({0, -7.5f}, a);
        c.Circle(dish, 2.2f, Hex(0xD8DCE4));
        c.Circle(ctr + Rotate({1.5f, 4.0f}, a), 0.9f, Hex(0xE8ECF2));
    });
}

// ---------------------------------------------------------------- cities

Canvas PaintCities() {
    // Four styles, each painted on its own 256 x 64 strip and stacked at rows 0, 64, 128 and 192,
    // filling the sheet.
    Canvas sheet(256, 256);
    for (int style = 0; style < 4; ++style) {
        Canvas c(256, 64);
        // A fixed seed per style makes every run paint the same skyline; all the draws below share
        // this one stream, so adding or reordering a draw changes every later building of that
        // style.
        Rng rng(static_cast<uint64_t>(1000 + style));
        const Color windows[4] = {kCyan, kAmber, kLime, Hex(0xFF7A3A)};
        const Color accent[4] = {kMagenta, Hex(0xFF6A2A), kCyan, kRed};
        Color win = windows[style];
        // Far row: low, faint.
        for (float x = -4; x < 260;) {
            float w = rng.Range(10, 22), h = rng.Range(14, 30);
            c.Rect(x, 64 - h, x + w, 64, Hex(0x1C2450), 0);
            x += w - 1;
        }
        // Near row.
        for (float x = -6; x < 262;) {
            float w = rng.Range(12, 28);
            // Style 2 gets taller buildings, 22 to 50 pixels against 18 to 44.
            float h = style == 2 ? rng.Range(22, 50) : rng.Range(18, 44);
            float y0 = 64 - h;
            Color body = Hex(0x0C1030);
            if (style == 3) {
                // Ruins: jagged broken tops.
                std::vector<Vec2> poly = {{x, 64}, {x, y0 + rng.Range(0, 6)}};
                // Ruined tops take a point every 3 pixels, each up to 9 pixels below y0.
                for (float s = x + 3; s < x + w - 2; s += 3) poly.push_back({s, y0 + rng.Range(0, 9)});
                poly.push_back({x + w, y0 + rng.Range(0, 6)});
                poly.push_back({x + w, 64});
                c.Polygon(poly, body);
            } else if (style == 1 && rng.Uniform() < 0.35f) {
                // Domes and smokestacks.
                c.Fill(x, y0, x + w, 64, [=](Vec2 p) { return std::max(SdEllipse(p, {x + w / 2, 64 - h * 0.6f}, w / 2, h * 0.6f), -(p.y - 0.0f) + 0.0f - 1000.0f); },
                       [=](Vec2) { return body; });
                // A 3-pixel smokestack at 70% across, rising 10 pixels above y0.
                c.Rect(x + w * 0.7f, y0 - 10, x + w * 0.7f + 3, 64, body);
            } else {
                c.Rect(x, y0, x + w, 64, body);
                if (style == 2) {
                    // Spires.
                    c.Polygon({{x + 2, y0}, {x + w / 2, y0 - rng.Range(6, 14)}, {x + w - 2, y0}}, body);
                }
            }
            // Lit windows.
            for (float wy = y0 + 4; wy < 62; wy += 4)
                for (float wx = x + 2.5f; wx < x + w - 2.5f; wx += 3.5f)
                    if (rng.Uniform() < (style == 3 ? 0.18f : 0.42f)) {
                        // About 18% of window slots are lit in the ruins and 42% elsewhere; each
                        // lit one lies between 60% of the style's window colour and the full
                        // colour.
                        float k = rng.Range(0.45f, 1.0f);
                        c.Rect(wx, wy, wx + 1.6f, wy + 1.8f, WithAlpha(Mix(Scale(win, 0.6f), win, k), 0.95f));
                    }
            // Rim light along the roof and the odd beacon.
            c.Line({x + 0.5f, y0 + 0.5f}, {x + w - 0.5f, y0 + 0.5f}, 1.0f, WithAlpha(Mix(win, kWhite, 0.3f), 0.55f));
            // About 40% of buildings get a beacon: a 3-pixel mast above the roof topped by a glow
            // in the style's accent colour.
            if (rng.Uniform() < 0.4f) {
                Vec2 b{x + w / 2, y0 - 3};
                c.Line({b.x, y0}, b, 1.0f, Hex(0x20284A));
                c.Glow(b, 4.0f, accent[style], 0.8f, Blend::Over, 1.5f);
                c.Circle(b, 0.9f, Mix(accent[style], kWhite, 0.5f));
            }
            // The next building starts anywhere from a 2-pixel overlap to a 3-pixel gap.
            x += w + rng.Range(-2, 3);
        }
        // Only the ruins get five fire glows, low in rows 40 to 60; only style 0 gets the four
        // neon signs, alternating cyan and magenta.
        if (style == 3) {
            // Fires among the ruins.
            for (int k = 0; k < 5; ++k) c.Glow({rng.Range(10, 246), rng.Range(40, 60)}, 9, Hex(0xFF6A20), 0.55f, Blend::Over, 1.3f);
        }
        if (style == 0) {
            // Neon signs.
            for (int k = 0; k < 4; ++k) {
                float x = rng.Range(10, 240), y = rng.Range(36, 52);
                c.Rect(x, y, x + 8, y + 2, WithAlpha(k % 2 ? kMagenta : kCyan, 0.9f), 1);
            }
        }
        // Style n lands at row n * 64.
        sheet.Draw(c, 0, style * 64);
    }
    return sheet;
}

// ---------------------------------------------------------------- backgrounds

namespace {

// The playfield rectangle in the 640 x 480 background: left, top, right, bottom. The console
// paints everything outside it; Nebula and the stars stay inside.
constexpr float kL = 15, kT = 17, kR = 619, kB = 415;

// The console around the playfield, shared by every background: steel frame, neon edge and the
// score panel with its three number windows (score, level, bombs).
void PaintConsole(Canvas& c, Color accent) {
    // Frame: everything outside the playfield.
    c.Fill(0, 0, 640, 480, [](Vec2 p) { return -SdBox(p, kL, kT, kR, kB, 0); },
           [](Vec2 p) {
               // Frame colour: a vertical gradient, scaled by 0.85 to 1.15 with noise, then by
               // brushed streaks whose phase the same noise bends.
               float n = Fbm(p.x / 40.0f, p.y / 40.0f, 17, 3);
               float v = p.y / 480.0f;
               Color col = Mix(Hex(0x1A2350), Hex(0x0B1030), v);
               col = Scale(col, 0.85f + 0.3f * n);
               // Brushed streaks.
               col = Scale(col, 0.94f + 0.06f * std::sin(p.y * 1.7f + 3.0f * n));
               col.a = 1;
               return col;
           });
    // Panel seams and rivets on the frame.
    for (float x : {160.0f, 320.0f, 480.0f}) c.Line({x, 1}, {x, 15}, 1.0f, WithAlpha(Hex(0x05081A), 0.8f));
    // Rivets down the left and right edges at three heights, each a disc with a small highlight up
    // and to the left.
    for (float x : {4.0f, 632.0f})
        for (float y : {40.0f, 200.0f, 380.0f}) {
            c.Circle({x + 3.5f, y}, 2.0f, Hex(0x3A4880));
            c.Circle({x + 3.0f, y - 0.6f}, 0.8f, WithAlpha(Hex(0xA8B8F0), 0.8f));
        }
    // Bevel and neon edge around the playfield.
    Canvas glow(640, 480);
    glow.RectOutline(kL - 2, kT - 2, kR + 2, kB + 2, 2.0f, accent, 3);
    c.Draw(glow.Blurred(4.0f), 0, 0, 0.9f, Blend::Add);
    c.RectOutline(kL - 2, kT - 2, kR + 2, kB + 2, 1.4f, Lighten(accent, 0.4f), 3);
    c.RectOutline(kL - 5, kT - 5, kR + 5, kB + 5, 1.0f, WithAlpha(Hex(0x02030A), 0.8f), 5);
    // Score panel windows, sized for the 32-pixel digits at y 435 on a 34-pixel pitch.
    struct Window {
        float x0, x1;
    };
    // Score, level and bombs windows. The segment loop below fits 7 pitches in the score window (x
    // 74 to 278), 2 in the level window and 3 in the bombs window.
    const Window wins[3] = {{70, 314}, {371, 445}, {518, 628}};
    for (const Window& w : wins) {
        // Each window bed spans rows 431 to 471 around digits drawn at 435, with its outline one
        // pixel further out.
        Slot(c, w.x0, 431, w.x1, 471, 5, Hex(0x04061A));
        // Faint unlit segments behind the digits.
        for (float x = w.x0 + 4; x < w.x1 - 4; x += 34) c.Rect(x + 4, 437, x + 30, 465, WithAlpha(accent, 0.05f), 4);
        c.RectOutline(w.x0 - 1, 430, w.x1 + 1, 472, 1.0f, WithAlpha(accent, 0.55f), 6);
    }
    // A thin accent rule under the panel.
    c.Line({8, 476}, {632, 476}, 1.0f, WithAlpha(accent, 0.35f));
}

// For each playfield pixel, n decides where cloud shows (none below 0.45, full from 0.85, times
// strength) and m, from a finer noise on another seed, picks the colour between a and b; added, so
// it only brightens.
void Nebula(Canvas& c, uint32_t seed, Color a, Color b, float strength) {
    for (int y = static_cast<int>(kT); y < static_cast<int>(kB); ++y)
        for (int x = static_cast<int>(kL); x < static_cast<int>(kR); ++x) {
            float n = Fbm(static_cast<float>(x) / 140.0f, static_cast<float>(y) / 140.0f, seed, 5);
            float m = Fbm(static_cast<float>(x) / 60.0f + 7, static_cast<float>(y) / 60.0f, seed + 9, 4);
            float k = SmoothStep(0.45f, 0.85f, n) * strength;
            c.Plot(x, y, Mix(a, b, m), k, Blend::Add);
        }
}

// Stars lie between kT and y1. Cubing a uniform value makes most stars dim: only b above 0.7, a
// uniform above about 0.89, gets a glow, so roughly one star in nine.
void StarField(Canvas& c, uint32_t seed, int count, float y1) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Vec2 p{rng.Range(kL, kR), rng.Range(kT, y1)};
        float b = std::pow(rng.Uniform(), 3.0f);
        Color col = Mix(Hex(0x8FB0FF), Hex(0xFFF2D8), rng.Uniform());
        c.Plot(static_cast<int>(p.x), static_cast<int>(p.y), col, 0.25f + 0.55f * b, Blend::Add);
        if (b > 0.7f) c.Glow(p, 2.5f, col, 0.35f * b, Blend::Add, 1.5f);
    }
}

// Gradient, nebula, stars over the whole playfield height, a ringed planet, a horizon glow, then
// the cyan console.
Canvas SpaceBackground() {
    Canvas c(640, 480);
    c.VerticalGradient(0, 0, 640, 480, Hex(0x070B24), Hex(0x120A26));
    Nebula(c, 301, Hex(0x1E6A8A), Hex(0x6A2A8A), 0.22f);
    StarField(c, 302, 260, kB);
    // A ringed planet far away in the upper right.
    Vec2 pc{520, 90};
    c.Fill(480, 50, 560, 130, [=](Vec2 p) { return SdCircle(p, pc, 30); },
           [=](Vec2 p) {
               // The planet body is darkened to 0.55 and banded by noisy stripes; the fill region
               // is just the circle's bounding square.
               Color col = SphereShade(p, pc, 30, Hex(0x5A4A8A), 0.0f);
               float band = 0.5f + 0.5f * std::sin((p.y - pc.y) * 0.45f + 2.0f * Fbm(p.x / 12, p.y / 12, 5, 2));
               col = Scale(col, 0.75f + 0.25f * band);
               return WithAlpha(Scale(col, 0.55f), 1.0f);
           });
    // The ring is a band 3.2 pixels wide along an ellipse of 56 x 9, tilted by sampling in
    // coordinates rotated by -0.25 radians.
    c.Fill(440, 70, 600, 110, [=](Vec2 p) {
        Vec2 q = Rotate(p - pc, -0.25f);
        return std::fabs(SdEllipse({q.x, q.y}, {0, 0}, 56, 9)) - 1.6f;
    }, [=](Vec2 p) {
        Vec2 q = Rotate(p - pc, -0.25f);
        // The ring's far half, above the centre and over the planet's disc, is made transparent so
        // the planet hides it; the near half stays over the planet at 0.45.
        bool behind = q.y < 0 && Length(p - pc) < 30.5f;
        return WithAlpha(Hex(0x9A8AC8), behind ? 0.0f : 0.45f);
    });
    // Horizon glow where the city rises.
    c.Fill(kL, 300, kR, kB, [](Vec2 p) { return SdBox(p, kL, 300, kR, kB, 0); },
           [](Vec2 p) { return WithAlpha(Hex(0x3A2A7A), 0.45f * SmoothStep(300, kB, p.y)); });
    PaintConsole(c, kCyan);
    return c;
}

Canvas WaterBackground() {
    Canvas c(640, 480);
    // Rows of shafts, shimmer, specks, sea bed and weed are layered in that order, then the
    // console.
    c.VerticalGradient(0, 0, 640, 480, Hex(0x0C4A6A), Hex(0x041030));
    // Light shafts from the surface.
    Rng rng(401);
    // Seven shafts, each sliding right by 0.25 to 0.45 pixels per row down and faded out by row
    // 380.
    for (int k = 0; k < 7; ++k) {
        float x = rng.Range(40, 600), w = rng.Range(18, 46), slant = rng.Range(0.25f, 0.45f);
        float strength = rng.Range(0.05f, 0.11f);
        c.Fill(kL, kT, kR, kB, [=](Vec2 p) {
            // Shaft width grows with depth: half of w at the top, about w at kB, where (415 - 17)
            // / 800 adds almost 0.5.
            float cx = x + (p.y - kT) * slant;
            return std::fabs(p.x - cx) - w * (0.5f + (p.y - kT) / 800.0f);
        }, [=](Vec2 p) { return WithAlpha(Hex(0x9FE8FF), strength * (1.0f - SmoothStep(kT, 380, p.y))); }, 14.0f);
    }
    // Caustic shimmer near the surface.
    for (int y = static_cast<int>(kT); y < 150; ++y)
        for (int x = static_cast<int>(kL); x < static_cast<int>(kR); ++x) {
            // A bright thin line shows only where the noise is within 1/9 of 0.5; it fades
            // linearly over the 133 rows from kT to 150.
            float n = Fbm(static_cast<float>(x) / 22.0f, static_cast<float>(y) / 12.0f, 411, 3);
            float line = 1.0f - std::fabs(n - 0.5f) * 9.0f;
            if (line > 0) c.Plot(x, y, Hex(0xB8F4FF), line * 0.10f * (1.0f - (static_cast<float>(y) - kT) / 133.0f), Blend::Add);
        }
    // Drifting specks.
    for (int i = 0; i < 160; ++i) {
        // Specks and weeds take the same stream as the shafts, so changing the shaft count moves
        // them too.
        Vec2 p{rng.Range(kL, kR), rng.Range(kT, kB)};
        c.Plot(static_cast<int>(p.x), static_cast<int>(p.y), Hex(0x9FD8E8), rng.Range(0.1f, 0.35f), Blend::Add);
    }
    // Sea bed: rocks and weed in silhouette.
    c.Fill(kL, 360, kR, kB, [](Vec2 p) {
        // The bed line sits near row 392, raised by up to 16 pixels of noise and up to 10 more
        // where a second noise peaks; h - p.y is negative below the line, so the fill covers the
        // rows beneath it.
        float h = 392.0f - 16.0f * Fbm(p.x / 50.0f, 0.5f, 421, 3) - 10.0f * SmoothStep(0.6f, 0.9f, Fbm(p.x / 25.0f, 3.5f, 423, 2));
        return h - p.y;
    }, [](Vec2 p) { return Mix(Hex(0x0A2A3A), Hex(0x020A18), SmoothStep(370, kB, p.y)); });
    // Fourteen weeds rise from row 400 in ten segments, thinning from 2.6 to 1.04 at the top and
    // swaying up to 4 pixels sideways with a phase set by x.
    for (int k = 0; k < 14; ++k) {
        float x = rng.Range(30, 600), h = rng.Range(20, 60);
        Vec2 prev{x, 400};
        for (int s = 1; s <= 10; ++s) {
            float u = static_cast<float>(s) / 10.0f;
            Vec2 next{x + 4.0f * std::sin(u * 4.0f + x), 400 - h * u};
            c.Line(prev, next, 2.6f * (1.0f - 0.6f * u), Hex(0x0E3A3A));
            prev = next;
        }
    }
    PaintConsole(c, Hex(0x3ADFD0));
    return c;
}

Canvas ScrapBackground() {
    Canvas c(640, 480);
    c.VerticalGradient(0, 0, 640, 480, Hex(0x05081A), Hex(0x0A1230));
    // Stars only down to row 330, where the planet takes over.
    StarField(c, 501, 180, 330);
    // The planet below, with its lit atmosphere.
    Vec2 pc{320, 1180};
    // The centre lies far below the screen: 1180 - 840 puts the top of the limb at row 340 in the
    // middle column, curving down toward the sides.
    float pr = 840;
    c.Fill(kL, 300, kR, kB, [=](Vec2 p) { return SdCircle(p, pc, pr); },
           [=](Vec2 p) {
               float n = Fbm(p.x / 60.0f, p.y / 14.0f, 511, 4);
               Color sea = Mix(Hex(0x0A2A5A), Hex(0x14407A), n);
               float cloud = SmoothStep(0.55f, 0.75f, Fbm(p.x / 30.0f + 5, p.y / 9.0f, 513, 4));
               Color col = Mix(sea, Hex(0x8AA8D0), cloud * 0.6f);
               // depth is how far inside the limb a pixel is; brightness is 1 at the limb and
               // falls toward 0.55, about 0.72 at 40 pixels in.
               float depth = (Length(p - pc) - pr) * -1.0f;
               col = Scale(col, 0.55f + 0.45f * std::exp(-depth / 40.0f));
               col.a = 1;
               return col;
           });
    // Atmosphere: a band 6 pixels each side of radius pr + 4, alpha 0.55 on the band's centre line
    // falling to 0 at its edges.
    c.Fill(kL, 280, kR, kB, [=](Vec2 p) { return std::fabs(SdCircle(p, pc, pr + 4)) - 6.0f; },
           [=](Vec2 p) {
               float d = std::fabs(SdCircle(p, pc, pr + 4));
               return WithAlpha(Hex(0x6ADFFF), 0.55f * (1.0f - d / 6.0f));
           }, 5.0f);
    // Far debris: dim specks and shards with a rim of sunlight.
    Rng rng(521);
    // Forty dim shards above row 300, each a small regular polygon with a warm dot at its upper
    // left facing the sun glow drawn next.
    for (int i = 0; i < 40; ++i) {
        Vec2 p{rng.Range(kL + 10, kR - 10), rng.Range(kT + 10, 300)};
        float s = rng.Range(1.5f, 4.0f);
        c.Polygon(RegularPolygon(p, 3 + rng.Int(0, 2), s, rng.Range(0, 6)), Hex(0x1A2040));
        c.Plot(static_cast<int>(p.x - s / 2), static_cast<int>(p.y - s / 2), Hex(0xFFD8A0), 0.4f, Blend::Add);
    }
    // Sunlight from the upper left.
    c.Glow({40, 40}, 240, Hex(0xFFD8A0), 0.10f, Blend::Add, 2.2f);
    PaintConsole(c, kAmber);
    return c;
}

}  // namespace

// 2 gives water, 3 scrap; any other value, 1 included, gives space.
Canvas PaintBackground(int n) {
    if (n == 2) return WaterBackground();
    if (n == 3) return ScrapBackground();
    return SpaceBackground();
}

// ---------------------------------------------------------------- splash screen

Canvas PaintSplashScreen() {
    Canvas c(640, 480);
    c.VerticalGradient(0, 0, 640, 480, Hex(0x060A22), Hex(0x1A0C30));
    // The same nebula recipe as Nebula but over the whole screen at 0.35, since Nebula stops at
    // the playfield.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            float n = Fbm(static_cast<float>(x) / 150.0f, static_cast<float>(y) / 150.0f, 601, 5);
            float m = Fbm(static_cast<float>(x) / 70.0f, static_cast<float>(y) / 70.0f, 603, 4);
            c.Plot(x, y, Mix(Hex(0x1E6A9A), Hex(0x8A2A9A), m), SmoothStep(0.45f, 0.9f, n) * 0.35f, Blend::Add);
        }
    Rng rng(607);
    // 300 stars above row 400; only b above 0.75, a uniform above about 0.91, gets a glow.
    for (int i = 0; i < 300; ++i) {
        Vec2 p{rng.Range(0, 640), rng.Range(0, 400)};
        float b = std::pow(rng.Uniform(), 3.0f);
        c.Plot(static_cast<int>(p.x), static_cast<int>(p.y), Hex(0xDDE8FF), 0.3f + 0.6f * b, Blend::Add);
        if (b > 0.75f) c.Glow(p, 3.0f, Hex(0xBFD8FF), 0.4f, Blend::Add, 1.5f);
    }
    // Skyline along the bottom, from the city sheet, with a warm glow behind it.
    c.Fill(0, 330, 640, 480, [](Vec2 p) { return SdBox(p, 0, 330, 640, 480, 0); },
           [](Vec2 p) { return WithAlpha(Hex(0x6A2A8A), 0.5f * SmoothStep(330, 440, p.y)); });
    // The city sheet is painted again here and only its first strip, style 0, is used; three
    // copies at x -10, 245 and 500, the middle one mirrored, cover the width with shifted seams.
    Canvas cities = PaintCities();
    Canvas row = cities.Crop(0, 0, 256, 64);
    for (int k = 0; k < 3; ++k) {
        Canvas piece = k == 1 ? row.MirroredX() : row;
        c.Draw(piece, k * 255 - 10, 416);
    }
    // Dark strip over the bottom two rows.
    c.Rect(0, 478, 640, 480, Hex(0x04061A));
    // A saucer dropping glowing bombs on the city.
    Canvas saucers = PaintDropper(1);
    // The first 64 x 64 dropper cell, enlarged by copying each source pixel into a 2 x 2 block.
    Canvas saucer = saucers.Crop(0, 0, 64, 64);
    Canvas big(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) big.At(x, y) = saucer.At(x / 2, y / 2);
    c.Draw(big, 70, 190);
    Canvas orbs = PaintOrbSheet();
    // Each drop is x, y and an orb frame; the frame picks a cell in 8 columns of 32, so frame 48
    // is at (0, 192) and 16 at (0, 64).
    const int drops[3][3] = {{118, 300, 0}, {150, 350, 48}, {96, 380, 16}};
    for (const auto& d : drops) c.Draw(orbs.Crop((d[2] % 8) * 32, (d[2] / 8) * 32, 32, 32), d[0], d[1]);
    // ... and a paddle waiting for them above the rooftops.
    Canvas paddle = PaintPaddleGrid().Crop(64, 0, 64, 16);
    // The paddle cell at (64, 0) is doubled the same way to 128 x 32.
    Canvas wide(128, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) wide.At(x, y) = paddle.At(x / 2, y / 2);
    c.Draw(wide, 48, 420);
    // The title.
    Font title(kSansBold, 78.0f);
    TextStyle st;
    st.fill = Hex(0xFFFFFF);
    st.fillBottom = Hex(0x7FE6FF);
    st.outline = Hex(0x0A1450);
    st.outlineWidth = 3.0f;
    st.glow = WithAlpha(kCyan, 0.9f);
    st.glowRadius = 12.0f;
    st.tracking = 2.0f;
    // Centred on column 320, the middle of the screen.
    DrawText(c, title, "QUELBRIN", 320, 118, Align::Center, st);
    Font tag(kSansBold, 17.0f);
    TextStyle ts;
    ts.fill = Hex(0xFFD8F4);
    ts.glow = WithAlpha(kMagenta, 0.9f);
    ts.glowRadius = 4.0f;
    ts.tracking = 3.0f;
    DrawText(c, tag, "CATCH THE BOMBS  \xE2\x80\xA2  SAVE THE CITY", 320, 178, Align::Center, ts);
    // The loading bar's bed; the game draws the bar itself in (406, 363)-(617, 374).
    Slot(c, 402, 359, 621, 378, 4, Hex(0x03051A));
    // The bed slot reaches 4 pixels beyond the bar's area on every side, and this outline one
    // pixel further.
    c.RectOutline(401, 358, 622, 379, 1.2f, WithAlpha(kCyan, 0.8f), 5);
    Font small(kSansBold, 11.0f);
    TextStyle ls;
    ls.fill = Hex(0xBFEFFF);
    ls.glow = WithAlpha(kCyan, 0.7f);
    ls.glowRadius = 3.0f;
    ls.tracking = 2.0f;
    // Left-aligned at x 404, just above the bar's bed.
    DrawText(c, small, "LOADING", 404, 348, Align::Left, ls);
    return c;
}

}  // namespace quelbrin::assets
