// Cost of one audio callback's worth of mixing: the music and every effect sounding at once.
#include <benchmark/benchmark.h>

#include "platform/headless_audio_device.h"
#include "support/audio_test_files.h"

namespace quelbrin {
namespace {

void BM_MixOneCallback(benchmark::State& state) {
    constexpr int32_t kRate = 44100;
    HeadlessAudioDevice device(kRate);
    const std::vector<int16_t> music = testing::SineTone(kRate * 2, kRate, 2, 441.0, 8000.0);
    const StreamId stream = device.CreateStream(PcmView{music.data(), music.size() / 2, kRate, 2});
    device.SetStreamGain(stream, 0.3f);
    device.RunStream(stream);
    const std::vector<int16_t> effect = testing::SineTone(kRate, kRate, 2, 880.0, 4000.0);
    for (int i = 0; i < state.range(0); ++i) {
        const VoiceId voice = device.CreateVoice(PcmView{effect.data(), effect.size() / 2, kRate, 2});
        device.SetVoiceGain(voice, 0.5f);
        device.PlayVoice(voice, true);
    }
    std::vector<int16_t> out(512 * 2);
    for (auto _ : state) {
        device.Render(out.data(), 512);
        // A jump every so often, as the loop check makes them.
        if (device.StreamPosition(stream) > 1.9) device.SetStreamPosition(stream, 0.04);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixOneCallback)->Arg(0)->Arg(12);

}  // namespace
}  // namespace quelbrin
