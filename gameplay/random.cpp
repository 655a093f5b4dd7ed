#include "gameplay/random.h"

#include <cmath>
#include <random>

namespace quelbrin {

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

double RandomUniform() {
    // 53 random bits: always below 1.
    return std::generate_canonical<double, 53>(Generator()) * (1.0 - 1e-12);
}

int16_t RandomInteger(int16_t lo, int16_t hi, bool nonZero) {
    // Only 0 in the range: nothing else can be drawn, so 0 it is (rather than drawing forever).
    if (nonZero && lo == 0 && hi == 0) return 0;
    for (;;) {
        const double r = std::floor((static_cast<double>(hi) - lo + 1) * RandomUniform() + lo);
        const auto v = static_cast<int16_t>(r);
        if (!nonZero || v != 0) return v;
    }
}

float RandomSingle(int16_t lo, int16_t hi, float divisor) {
    const double k = std::floor((static_cast<double>(hi) - lo + 1) * RandomUniform() + lo);
    return static_cast<float>(k / divisor);
}

}  // namespace quelbrin
