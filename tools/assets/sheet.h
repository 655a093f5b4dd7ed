#pragma once
// Helpers for painting a sheet of animation frames.
#include <functional>

#include "tools/assets/canvas.h"

namespace quelbrin::assets {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTau = 2.0f * kPi;

// Paints `frames` cells of cellW x cellH into a sheet of `columns` x `rows` cells, frame f in row
// f / columns, column f % columns. Each frame is painted on its own canvas so nothing bleeds over.
inline Canvas PaintFrames(int columns, int rows, int cellW, int cellH, int frames,
                          const std::function<void(Canvas&, int)>& paint) {
    Canvas sheet(columns * cellW, rows * cellH);
    for (int f = 0; f < frames && f < columns * rows; ++f) {
        Canvas cell(cellW, cellH);
        paint(cell, f);
        sheet.Draw(cell, (f % columns) * cellW, (f / columns) * cellH);
    }
    return sheet;
}

// Lit sphere shading: colour of a ball at point p (centre c, radius r), light from the upper left.
inline Color SphereShade(Vec2 p, Vec2 c, float r, Color base, float specular = 0.8f) {
    Vec2 n2 = (p - c) * (1.0f / r);
    float z2 = 1.0f - Dot(n2, n2);
    float z = z2 > 0 ? std::sqrt(z2) : 0.0f;
    float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    float diff = std::max(0.0f, n2.x * lx + n2.y * ly + z * lz);
    float rim = std::pow(1.0f - z, 3.0f);
    Color dark = Scale(base, 0.28f);
    Color col = Mix(dark, base, diff);
    col = Mix(col, Lighten(base, 0.5f), rim * 0.5f);
    float hx = n2.x + 0.38f, hy = n2.y + 0.45f;
    float shine = std::exp(-(hx * hx + hy * hy) * 18.0f) * specular;
    col = Mix(col, Color{1, 1, 1, 1}, Clamp01(shine));
    col.a = 1;
    return col;
}

}  // namespace quelbrin::assets
