// The music played from its file: how fast a track decodes against the time it plays, and the cost of
// the loop's jump back to its restart point (the jump and the next callback's worth of sound).
#include <benchmark/benchmark.h>

#include <vector>

#include "audio_input/mp3_decoder.h"
#include "audio_input/music_player.h"
#include "platform/headless_audio_device.h"

namespace quelbrin {
namespace {

constexpr int32_t kRate = 44100;
constexpr size_t kCallbackFrames = 512;

std::string TrackPath(int16_t track) { return MusicFilePath(QUELBRIN_GAME_DIR, track); }

// Seconds of music decoded per second of processor time, read a callback at a time as the mixer does.
void BM_StreamDecode(benchmark::State& state) {
    Mp3Streaming streaming = OpenMp3Streaming(TrackPath(1), kRate);
    if (!streaming.source) {
        state.SkipWithError(("no track: " + streaming.error).c_str());
        return;
    }
    PcmSource& source = *streaming.source;
    std::vector<int16_t> out(2 * kCallbackFrames);
    size_t at = 0, frames = 0;
    for (auto _ : state) {
        const size_t n = source.Read(at, out.data(), kCallbackFrames);
        benchmark::DoNotOptimize(out.data());
        frames += n;
        at = n == kCallbackFrames ? at + n : 0;  // round again from the start
    }
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter(static_cast<double>(frames) / kRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StreamDecode);

// The loop check's jump: near the end of the track back to its restart point, crossfaded, and the
// callback that follows it.
void BM_SeekToLoopPoint(benchmark::State& state) {
    Mp3Streaming streaming = OpenMp3Streaming(TrackPath(1), kRate);
    if (!streaming.source) {
        state.SkipWithError(("no track: " + streaming.error).c_str());
        return;
    }
    HeadlessAudioDevice device(kRate);
    const StreamId stream = device.CreateStream(std::move(streaming.source));
    device.RunStream(stream);
    const double end = device.StreamDuration(stream);
    const double restart = kMusicTrackFiles[1].restartPoint;
    for (auto _ : state) {
        state.PauseTiming();
        device.SetStreamPosition(stream, end - 0.1);
        device.AdvanceFrames(kCallbackFrames);
        state.ResumeTiming();
        device.SetStreamPosition(stream, restart);
        device.AdvanceFrames(kCallbackFrames);
    }
}
BENCHMARK(BM_SeekToLoopPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quelbrin
