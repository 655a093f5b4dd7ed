#include "tools/assets/icon.h"

#include <algorithm>
#include <cmath>

namespace quelbrin::assets {

Canvas PaintIcon(int size) {
    // Drawn four times larger and averaged down, for smooth edges.
    constexpr int kSuper = 4;
    const float n = static_cast<float>(size);
    const float s = n * kSuper;
    // A length of the icon in whole pixels of the final size, on the large canvas.
    auto snap = [&](float fraction, float least = 0.0f) {
        return std::max(least, std::round(fraction * n)) * kSuper;
    };
    Canvas big(size * kSuper, size * kSuper);
    // The tile: night sky brightening towards the bottom, with the interface's bright rim.
    const float inset = s * 0.04f, radius = s * 0.18f;
    const Color sky = Hex(0x0B1030), horizon = Hex(0x22305E);
    big.Fill(inset, inset, s - inset, s - inset,
             [&](Vec2 p) { return SdBox(p, inset, inset, s - inset, s - inset, radius); },
             [&](Vec2 p) { return Mix(sky, horizon, Clamp01((p.y - s * 0.55f) / (s * 0.41f))); });
    big.RectOutline(inset, inset, s - inset, s - inset, snap(0.015f, 1.0f), Hex(0x38E8FF, 0.55f), radius);
    // The bomb with its glow.
    const Vec2 bomb{s * 0.5f, s * 0.36f};
    big.Glow(bomb, s * 0.30f, Hex(0xFF7A20), 0.8f);
    big.Circle(bomb, s * 0.15f, Hex(0xFFB040));
    big.Circle(bomb - Vec2{s * 0.04f, s * 0.04f}, s * 0.06f, Hex(0xFFF2C0));
    // Three paddles, the widest at the bottom, with a gap of at least a pixel between them.
    const Color paddle = Hex(0x6CD0FF);
    const float thickness = snap(0.05f, 2.0f);
    const float step = std::max(snap(0.09f), thickness + kSuper);
    const float bottom = snap(0.80f);
    for (int i = 0; i < 3; ++i) {
        const float half = snap(0.30f - 0.04f * static_cast<float>(i));
        const float y = bottom - step * static_cast<float>(i);
        big.Rect(s * 0.5f - half, y, s * 0.5f + half, y + thickness, paddle, thickness * 0.5f);
    }
    return big.Downsampled(kSuper);
}

}  // namespace quelbrin::assets
