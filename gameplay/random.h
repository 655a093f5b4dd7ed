#pragma once
// The game's one random generator and the two draws every random decision of play and effects uses.
// Seeded from the clock at start-up; tests and tools seed it themselves so any run can be repeated.
#include <cstdint>

namespace quelbrin {

void SeedRandom(uint32_t seed);
// Seeds from the clock and returns the seed used (worth logging: it reproduces the run).
uint32_t SeedRandomFromClock();

// A uniform draw in [0, 1), with 24 bits of precision.
float Rnd();

// An integer in lo..hi, every value equally likely; with nonZero, 0 is never returned, except for the
// range 0..0, which has nothing else to give and returns 0 at once.
int RandomInteger(int lo, int hi, bool nonZero);
// A random integer of lo..hi divided by divisor (RandomSingle(1, 3, 10) gives 0.1, 0.2 or 0.3).
// A divisor of 0 raises the division-by-zero error.
float RandomSingle(int lo, int hi, double divisor);

}  // namespace quelbrin
