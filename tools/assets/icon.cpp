#include "tools/assets/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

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

namespace quelbrin::assets {

std::string IconSvg() {
    // The shapes of PaintIcon at 256 units, without its snapping to whole pixels.
    constexpr float n = 256.0f;
    auto at = [](float fraction) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", std::round(fraction * n * 100.0f) / 100.0f);
        return std::string(text);
    };
    const float outline = 0.015f;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <title>Quelbrin</title>\n"
        "  <defs>\n"
        // The sky brightens from 55 % of the height down to the tile's bottom edge.
        "    <linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + at(0.55f) +
        "\" x2=\"0\" y2=\"" + at(0.96f) + "\">\n"
        "      <stop offset=\"0\" stop-color=\"#0b1030\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#22305e\"/>\n"
        "    </linearGradient>\n"
        // The glow fades with the square of the distance, as the painted one does.
        "    <radialGradient id=\"glow\" gradientUnits=\"userSpaceOnUse\" cx=\"" + at(0.5f) + "\" cy=\"" + at(0.36f) +
        "\" r=\"" + at(0.30f) + "\">\n";
    for (const float d : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        char stop[96];
        std::snprintf(stop, sizeof stop, "      <stop offset=\"%g\" stop-color=\"#ff7a20\" stop-opacity=\"%.3f\"/>\n", d,
                      0.8f * (1.0f - d) * (1.0f - d));
        svg += stop;
    }
    svg += "    </radialGradient>\n"
           "  </defs>\n"
           "  <rect x=\"" + at(0.04f) + "\" y=\"" + at(0.04f) + "\" width=\"" + at(0.92f) + "\" height=\"" + at(0.92f) +
           "\" rx=\"" + at(0.18f) + "\" fill=\"url(#sky)\"/>\n"
           "  <rect x=\"" + at(0.04f + outline / 2) + "\" y=\"" + at(0.04f + outline / 2) + "\" width=\"" +
           at(0.92f - outline) + "\" height=\"" + at(0.92f - outline) + "\" rx=\"" + at(0.18f - outline / 2) +
           "\" fill=\"none\" stroke=\"#38e8ff\" stroke-opacity=\"0.55\" stroke-width=\"" + at(outline) + "\"/>\n"
           "  <circle cx=\"" + at(0.5f) + "\" cy=\"" + at(0.36f) + "\" r=\"" + at(0.30f) + "\" fill=\"url(#glow)\"/>\n"
           "  <circle cx=\"" + at(0.5f) + "\" cy=\"" + at(0.36f) + "\" r=\"" + at(0.15f) + "\" fill=\"#ffb040\"/>\n"
           "  <circle cx=\"" + at(0.46f) + "\" cy=\"" + at(0.32f) + "\" r=\"" + at(0.06f) + "\" fill=\"#fff2c0\"/>\n";
    // Three paddles, the widest at the bottom.
    for (int i = 0; i < 3; ++i) {
        const float half = 0.30f - 0.04f * static_cast<float>(i);
        const float y = 0.80f - 0.09f * static_cast<float>(i);
        svg += "  <rect x=\"" + at(0.5f - half) + "\" y=\"" + at(y) + "\" width=\"" + at(2 * half) + "\" height=\"" +
               at(0.05f) + "\" rx=\"" + at(0.025f) + "\" fill=\"#6cd0ff\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace quelbrin::assets
