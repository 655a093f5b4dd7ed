/*
 * Deterministic noise for painting: Lattice hashes an integer point and seed to a value in [0, 1],
 * ValueNoise blends the four surrounding lattice values with smoothstep weights, and Fbm sums
 * ValueNoise octaves. A positive period wraps lattice coordinates so the noise tiles. Fbm doubles
 * frequency and period each octave, halves the amplitude, shifts the seed by 131 per octave and
 * divides by the total amplitude.
 */
#include "tools/assets/random.h"

namespace quelbrin::assets {

namespace {
float Lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}
int Wrap(int v, int period) {
    if (period <= 0) return v;
    v %= period;
    // % keeps the sign of v, so -1 with period 4 becomes 3.
    return v < 0 ? v + period : v;
}
}  // namespace

float ValueNoise(float x, float y, uint32_t seed, int period) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep weight: 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    int x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period), y0 = Wrap(iy, period), y1 = Wrap(iy + 1, period);
    float a = Lattice(x0, y0, seed), b = Lattice(x1, y0, seed);
    float c = Lattice(x0, y1, seed), d = Lattice(x1, y1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves, int period) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 131u, period);
        norm += amp;
        x *= 2, y *= 2;
        if (period > 0) period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

}  // namespace quelbrin::assets
