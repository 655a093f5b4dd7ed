// The cost of one frame of Modern play update alone (no drawing): 3 bombers, 40 bombs in play,
// 6 pegs, 4 shields, 2 splitters and the attractor. Each iteration places the bombs afresh and
// times 32 frames; the figure reported is the time of one frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/gameplay/play_fixture.h"

namespace quelbrin {
namespace {

using testing::LevelFileBuilder;
using testing::N;

// Level 20 with EnvEffect 1. Its three bombers stand at x 60, 260 and 460, and each has colour D
// with 30 bombs at x velocity from -2 to 2, and colour H with 10 bombs, inactive.
void BuildBusyLevel(LevelFileBuilder& f) {
    auto level = f.Level(20, {{"EnvEffect", N(1)}});
    for (int b = 1; b <= 3; ++b) {
        auto bomber = LevelFileBuilder::Bomber(*level, "B" + std::to_string(b),
                                               {{"LocationX", N(60 + 200 * (b - 1))}, {"DropInterval", N(125)},
                                                {"Moving", Variant::Boolean(true)}, {"MaxActive", Variant::String("16")}});
        LevelFileBuilder::Colour(*bomber, "D", {{"Number", N(30)}, {"VelocityXMin", N(-2)}, {"VelocityXMax", N(2)}});
        LevelFileBuilder::Colour(*bomber, "H", {{"Number", N(10)}, {"Active", Variant::Boolean(false)}});
    }
    // Pegs run from x 60 to 510 in steps of 90, with y alternating between 180 and 200.
    for (int k = 0; k < 6; ++k)
        testing::SetFields(*level->Pegs().Add("P" + std::to_string(k)),
                           {{"LocationX", N(60 + 90 * k)}, {"LocationY", N(180 + 20 * (k % 2))}});
    // Shields stand at x 80, 210, 340 and 470, all at y 260, with 1000 hits each.
    for (int k = 0; k < 4; ++k)
        testing::SetFields(*level->Shields().Add("S" + std::to_string(k)),
                           {{"LocationX", N(80 + 130 * k)}, {"LocationY", N(260)}, {"Hits", N(1000)}});
    for (int k = 0; k < 2; ++k)
        testing::SetFields(*level->Splitters().Add("X" + std::to_string(k)),
                           {{"LocationX", N(200 + 200 * k)}, {"LocationY", N(120)}});
}

// Each call empties the three droppers' bomb lists, resets their next-bomb index to 1 and reseeds
// the random numbers with 3, so every iteration starts from the same state.
void PlaceBombs(testing::PlayRig& rig) {
    SeedRandom(3);
    for (size_t i = 1; i <= 3; ++i) {
        rig.Dropper(i).ActiveBombs.Clear();
        rig.play.m_aintNextBomb[i] = 1;
    }
    for (int k = 0; k < 40; ++k) {
        // For example, k = 11 gives x 20 + 583 % 560 = 43, y 60 + 407 % 200 = 67, x velocity -1, y
        // velocity 4 and dropper 3. The droppers cycle 1, 2, 3.
        cSprite& b = rig.Bomb(static_cast<float>(20 + (k * 53) % 560), static_cast<float>(60 + (k * 37) % 200),
                              static_cast<float>(k % 5 - 2), 2.0f + static_cast<float>(k % 3), k % 4 != 0, k % 7 == 0,
                              static_cast<size_t>(1 + k % 3));
        b.FramesPerRow = 8;
        b.EndFrame = 15;
        b.AnimSpeed = 0.4f;
        b.Mass = 1;
    }
    rig.play.m_intBounceCount = 1;
    // A new attractor replaces the one left by the previous iteration.
    rig.play.m_sprAttractor = std::make_unique<cSprite>();
    cSprite& a = *rig.play.m_sprAttractor;
    a.LocationX = 290;
    a.LocationY = 100;
    a.Width = a.Height = 64;
    a.Mass = 50;
}

void BM_ModernPlayFrame(benchmark::State& state) {
    testing::PlayRig rig;
    BuildBusyLevel(rig.levels);
    // Without a built level 20 there is nothing to update, so the benchmark stops with an error.
    if (!rig.Build(20)) {
        state.SkipWithError("the level could not be built");
        return;
    }
    constexpr int kFrames = 32;
    for (auto _ : state) {
        PlaceBombs(rig);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            // Drop times advance 16.4 ms a frame, about 61 frames a second, so frame 31 is at
            // 508.4 ms.
            rig.play.RunDropSchedule(frame * 16.4);
            rig.play.MoveDemoPaddles(true, true);
            rig.play.MoveBombers(true);
            rig.play.UpdateModerBombs(true);
            rig.play.Effects.UpdateSplash(1, 1);
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // Only the 32-frame span is timed; it is divided by 32, so the figure is per frame, and
        // PlaceBombs and the clearing stay outside it.
        state.SetIterationTime(took.count() / kFrames);
        // The effects that the frames produced are cleared, so the next iteration starts with
        // none.
        rig.host.effects.clear();
        rig.play.Effects.Clear();
    }
}
// UseManualTime makes the benchmark report the times from SetIterationTime instead of the whole
// iteration's wall time.
BENCHMARK(BM_ModernPlayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quelbrin
