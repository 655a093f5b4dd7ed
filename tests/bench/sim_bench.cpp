// The headless simulator's speed: simulated frames per second of the machine's time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "gameplay/simulation.h"
#include "level_data/level_file.h"

namespace quelbrin {
namespace {

// Classic levels 1 to 6 played by the autopilot: a level's worth of bombs falling, caught and missed.
void BM_SimulateClassic(benchmark::State& state) {
    SimulationOptions options;
    options.mode = 0;
    options.level = static_cast<int32_t>(state.range(0));
    options.count = 3;
    options.seed = 7;
    int64_t frames = 0;
    for (auto _ : state) {
        Simulation simulation(options);
        std::vector<LevelReport> reports;
        simulation.Run(reports);
        frames += simulation.Frames();
        benchmark::DoNotOptimize(reports.data());
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateClassic)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// An ordinary Modern level of the game's own level file, played by the autopilot to its end, again and again.
void BM_SimulateModern(benchmark::State& state) {
    static cLevelFile levels;
    const std::string path = std::string(QUELBRIN_GAME_DIR) + "/" + kLevelFileName;
    if (levels.Levels().Count() == 0 && (!std::filesystem::exists(path) || !LoadLevelFile(path, levels))) {
        state.SkipWithError("no level file in the game folder");
        return;
    }
    SimulationOptions options;
    options.mode = 1;
    options.level = static_cast<int32_t>(state.range(0));
    options.count = 1;
    options.seed = 7;
    options.levels = &levels;
    int64_t frames = 0;
    for (auto _ : state) {
        Simulation simulation(options);
        std::vector<LevelReport> reports;
        simulation.Run(reports);
        frames += simulation.Frames();
        benchmark::DoNotOptimize(reports.data());
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateModern)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelbrin
