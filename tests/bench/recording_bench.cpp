// What recording a game costs a frame: the events a frame of play adds (the frame with its clock, a
// pointer move on most frames, a drop pass now and then, the score check), and the file a 10-minute
// game makes.
#include <benchmark/benchmark.h>

#include <random>

#include "gameplay/game_recording.h"

namespace quelbrin {
namespace {

constexpr int64_t kTenMinutes = 61 * 600;

// One frame as a player makes it: the loop a little late now and then, the pointer moving on three
// frames of four, a drop pass every ninth frame.
struct FrameSource {
    std::mt19937 random{5};
    uint64_t ticks = 1000000000;
    int32_t pointer = 288;
    double previousMs = -1;
    float factor = 1;
    int64_t frame = 0;

    void Next(GameRecorder& r) {
        ++frame;
        const uint64_t late = random() % 4 == 0 ? random() % 2000000 : random() % 200000;
        ticks += 16393443 + late;
        if (frame % 9 == 0) r.Drop(ticks - 1000000);
        if (frame % 4 != 0) {
            pointer += static_cast<int32_t>(random() % 41) - 20;
            r.Pointer(pointer);
        }
        const double ms = ElapsedMsOf(ticks, 1000000000);
        factor = PredictedFactor(ms, previousMs, factor);
        previousMs = ms;
        r.Frame(ticks, factor);
        r.Score(static_cast<int32_t>(frame * 3));
    }
};

GameRecordingHeader Header() {
    GameRecordingHeader h;
    h.mode = 1;
    h.level = 1;
    h.frequency = 1000000000;
    h.startTicks = 1000000000;
    h.pointer = 288;
    return h;
}

void BM_RecordFrame(benchmark::State& state) {
    GameRecorder recorder;
    FrameSource source;
    recorder.Begin(Header());
    for (auto _ : state) {
        // A new game after ten minutes of play: the room made at the start is kept.
        if (source.frame % kTenMinutes == 0) recorder.Begin(Header());
        source.Next(recorder);
        benchmark::DoNotOptimize(recorder.Events().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordFrame);

// The file of a 10-minute game, in bytes (the counter file_bytes), and the time to make it.
void BM_TenMinuteGameFile(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        GameRecorder recorder;
        FrameSource source;
        recorder.Begin(Header());
        for (int64_t f = 0; f < kTenMinutes; ++f) source.Next(recorder);
        recorder.End(static_cast<int32_t>(source.frame * 3), 5);
        const std::string file = recorder.FileBytes();
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(kTenMinutes);
}
BENCHMARK(BM_TenMinuteGameFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelbrin
