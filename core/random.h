#pragma once
// The game's random generator and the two draws every random decision of play and effects uses.
// Seeded from the clock at start-up; tests and tools seed it themselves so any run can be repeated.
//
// The generator has two streams. Scenery (stars, asteroids, bubbles, sharks, junk, the city row)
// draws from the scenery stream; play (bombers, bombs, level set-up) draws from the play stream while
// a PlayRandom is alive, and so do the splashes, explosions and sparks that play spawns as it goes (a
// caught bomb's splash, a burst at a peg), since they are spawned inside play's updates; the
// simulator spawns them too. What happens in a level therefore depends only on the seed and the
// player's moves, never on how much scenery happened to be drawn meanwhile: the headless simulator,
// which draws no scenery, plays exactly the game the window shows.
#include <cstdint>
#include <random>

namespace quelbrin {

// Seeds both streams (the play stream from a fixed mix of the same seed).
void SeedRandom(uint32_t seed);
// Seeds the play stream alone, as SeedRandom does: a recorded game starts play from its own seed.
void SeedPlayRandom(uint32_t seed);
// Seeds from the clock and returns the seed used (worth logging: it reproduces the run).
uint32_t SeedRandomFromClock();

// While alive, every draw comes from the play stream. Nests; the previous stream returns at the end.
class PlayRandom {
public:
    PlayRandom();
    ~PlayRandom();
    PlayRandom(const PlayRandom&) = delete;
    PlayRandom& operator=(const PlayRandom&) = delete;

private:
    std::mt19937* previous_;
};

// While alive, every draw comes from the scenery stream again (for the scenery that play spawns).
class SceneryRandom {
public:
    SceneryRandom();
    ~SceneryRandom();
    SceneryRandom(const SceneryRandom&) = delete;
    SceneryRandom& operator=(const SceneryRandom&) = delete;

private:
    std::mt19937* previous_;
};

// A uniform draw in [0, 1), with 24 bits of precision.
float Rnd();

// An integer in lo..hi, every value equally likely; with nonZero, 0 is never returned, except for the
// range 0..0, which has nothing else to give and returns 0 at once.
int RandomInteger(int lo, int hi, bool nonZero);
// A random integer of lo..hi divided by divisor (RandomSingle(1, 3, 10) gives 0.1, 0.2 or 0.3).
// A divisor of 0 raises the division-by-zero error.
float RandomSingle(int lo, int hi, double divisor);

}  // namespace quelbrin
