#pragma once
// The game's random numbers: every randomised decision of play and of the effects draws from here.
#include <cstdint>

namespace quelbrin {

// Seeds the generator (from the clock at start-up; tests pass a fixed seed).
void SeedRandom(uint32_t seed);
// A uniform draw in [0, 1).
double RandomUniform();
// An integer in lo..hi, each equally likely; with nonZero, never 0.
int16_t RandomInteger(int16_t lo, int16_t hi, bool nonZero);
// A random integer in lo..hi divided by divisor (RandomSingle(1, 3, 10) gives 0.1, 0.2 or 0.3).
float RandomSingle(int16_t lo, int16_t hi, float divisor);

}  // namespace quelbrin
