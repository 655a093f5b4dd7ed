#pragma once
// Contrast between two colours as readers see it: the ratio of their relative luminances, each
// plus 0.05 (1:1 for equal colours, 21:1 for black on white; text wants 4.5:1, shapes 3:1).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quelbrin::test {

inline double RelativeLuminance(uint32_t rgb) {
    auto channel = [](uint32_t v) {
        const double c = static_cast<double>(v & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

inline double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour (0xRRGGBB) of a rectangle of an ARGB8888 surface; with minAlpha > 0 only the
// pixels at least that opaque count (0 when none does).
inline uint32_t MeanColor(SDL_Surface* s, int x0, int y0, int x1, int y1, int minAlpha = 0) {
    double sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
            if (static_cast<int>(p >> 24) < minAlpha) continue;
            for (int c = 0; c < 3; ++c) sum[c] += (p >> (16 - 8 * c)) & 0xFF;
            ++n;
        }
    if (n == 0) return 0;
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) out |= static_cast<uint32_t>(std::lround(sum[c] / static_cast<double>(n))) << (16 - 8 * c);
    return out;
}

}  // namespace quelbrin::test
