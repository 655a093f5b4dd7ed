/*
 * Checks that play draws come from their own random stream: after SeedRandom(8), ten draws made
 * inside a PlayRandom scope are the same however many scenery draws came before the scope or
 * inside a nested SceneryRandom scope, and once the play scope ends, scenery draws carry on as if
 * play had drawn nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/random.h"

namespace quelbrin {
namespace {

// The play scope lasts until the function returns, so all n draws come from the play stream.
std::vector<int> PlayDraws(int n) {
    PlayRandom play;
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(RandomInteger(1, 1000, false));
    return v;
}

TEST(RandomStreams, PlayDrawsDoNotDependOnTheScenerysDraws) {
    // Each row: scenery draws made before play draws, and scenery drawn inside play (a splash's droplets).
    struct Case { int sceneryBefore; int sceneryInside; };
    const Case cases[] = {{0, 0}, {250, 0}, {3, 40}};
    SeedRandom(8);
    const std::vector<int> expected = PlayDraws(10);
    SeedRandom(8);
    // The first scenery draw after seeding, kept for the last check.
    const int firstScenery = RandomInteger(1, 1000, false);
    for (const Case& c : cases) {
        SeedRandom(8);
        for (int i = 0; i < c.sceneryBefore; ++i) RandomInteger(1, 1000, false);
        std::vector<int> got;
        {
            PlayRandom play;
            for (int i = 0; i < 10; ++i) {
                got.push_back(RandomInteger(1, 1000, false));
                // After five play draws the case's scenery draws are made in a nested scope, as a
                // splash inside play would make them.
                if (i == 4) {
                    SceneryRandom scenery;
                    for (int k = 0; k < c.sceneryInside; ++k) RandomInteger(1, 1000, false);
                }
            }
        }
        EXPECT_EQ(got, expected) << "scenery before " << c.sceneryBefore << ", inside " << c.sceneryInside;
    }
    SeedRandom(8);
    { PlayRandom play; RandomInteger(1, 1000, false); }
    // One play draw was made, yet the next draw equals the first scenery draw, so play did not
    // advance the scenery stream.
    EXPECT_EQ(RandomInteger(1, 1000, false), firstScenery);  // the scenery's stream is back after play
}

}  // namespace
}  // namespace quelbrin
