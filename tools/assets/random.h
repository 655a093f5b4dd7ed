#pragma once
// A fixed-seed random source and smooth noise, so every run paints and plays the same.
#include <cmath>
#include <cstdint>

namespace quelbrin::assets {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) { Next(); }
    uint64_t Next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Uniform() { return static_cast<float>(Next() >> 40) / 16777216.0f; }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    float Signed() { return Uniform() * 2.0f - 1.0f; }

private:
    uint64_t state_;
};

// Value noise in [0, 1] on an integer lattice, smoothly interpolated; `period` > 0 makes it tile.
float ValueNoise(float x, float y, uint32_t seed, int period = 0);
// Fractal sum of octaves, about [0, 1].
float Fbm(float x, float y, uint32_t seed, int octaves, int period = 0);

}  // namespace quelbrin::assets
