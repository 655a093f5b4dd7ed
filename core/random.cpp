/*
 * Keeps two Mersenne Twister streams and a pointer to the one that draws come from. PlayRandom and
 * SceneryRandom switch that pointer for their lifetime and put back the previous one, so guards
 * nest like a stack and must end in reverse order. Rnd reads whichever stream is current, and
 * RandomInteger and RandomSingle build on it through Draw.
 */
#include "core/random.h"

#include <chrono>
#include <cmath>

#include "core/conventions.h"

namespace quelbrin {
namespace {
std::mt19937& SceneryStream() {
    // Fixed seeds make both streams repeatable even before any SeedRandom call.
    static std::mt19937 generator(5489u);
    return generator;
}

std::mt19937& PlayStream() {
    static std::mt19937 generator(5490u);
    return generator;
}

// The stream draws come from now.
std::mt19937*& Current() {
    // Draws come from the scenery stream until a PlayRandom guard is created.
    static std::mt19937* current = &SceneryStream();
    return current;
}

int Draw(int lo, int hi) {
    // Scales a [0, 1) draw over hi-lo+1 values and floors it: for 1..3, 3*r+1 falls in [1, 4),
    // giving 1, 2 or 3.
    const double r = std::floor((static_cast<double>(hi) - lo + 1) * Rnd() + lo);
    return static_cast<int>(r);
}
}  // namespace

void SeedRandom(uint32_t seed) {
    SceneryStream().seed(seed);
    SeedPlayRandom(seed);
}

// The XOR mix keeps the play stream different from the scenery stream seeded with the same value.
void SeedPlayRandom(uint32_t seed) { PlayStream().seed(seed ^ 0x9E3779B9u); }

uint32_t SeedRandomFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the high 32 bits of the tick count into the low ones so both halves affect the seed.
    const auto seed = static_cast<uint32_t>(ticks ^ (ticks >> 32));
    SeedRandom(seed);
    return seed;
}

PlayRandom::PlayRandom() : previous_(Current()) { Current() = &PlayStream(); }
PlayRandom::~PlayRandom() { Current() = previous_; }
SceneryRandom::SceneryRandom() : previous_(Current()) { Current() = &SceneryStream(); }
SceneryRandom::~SceneryRandom() { Current() = previous_; }

// Keeps the top 24 of the generator's 32 bits and scales them by 2^-24, so the largest result is
// just below 1.
float Rnd() { return static_cast<float>((*Current())() >> 8) * (1.0f / 16777216.0f); }

int RandomInteger(int lo, int hi, bool nonZero) {
    // Nothing but 0 to draw: 0..0, and 0..-1, whose draws all land on 0.
    if (nonZero && lo == 0 && (hi == 0 || hi == -1)) return 0;
    int r = Draw(lo, hi);
    while (nonZero && r == 0) r = Draw(lo, hi);
    return r;
}

float RandomSingle(int lo, int hi, double divisor) {
    if (divisor == 0) throw GameError(kErrDivisionByZero, "RandomSingle", "Division by zero");
    return static_cast<float>(Draw(lo, hi) / divisor);
}

}  // namespace quelbrin
