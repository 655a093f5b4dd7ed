// The mixer both sound outputs share: gain scale, stream jumps and format conversion.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/headless_audio_device.h"
#include "platform/sdl_audio_device.h"
#include "support/audio_test_files.h"

namespace quelbrin {
namespace {

constexpr int32_t kRate = 44100;

// Largest step between neighbouring output samples of the left channel.
int LargestStep(const std::vector<int16_t>& stereo) {
    int largest = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) largest = std::max(largest, std::abs(stereo[i] - stereo[i - 2]));
    return largest;
}

TEST(GainFromHundredthsDb, FollowsTheDecibelScaleAndClampsItsEnds) {
    const struct {
        int32_t hb;
        float gain;
    } cases[] = {{0, 1.0f}, {300, 1.0f}, {-600, 0.5012f}, {-2000, 0.1f}, {-5000, 0.003162f},
                 {-9999, 1.00115e-5f}, {-10000, 0.0f}, {-12000, 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(GainFromHundredthsDb(c.hb), c.gain, c.gain * 1e-3f + 1e-9f) << c.hb;
}

TEST(SoftwareMixer, AppliesStreamGainToTheOutput) {
    HeadlessAudioDevice device(kRate);
    std::vector<int16_t> dc(2 * 1000, 10000);
    const StreamId stream = device.CreateStream(PcmView{dc.data(), 1000, kRate, 2});
    device.SetStreamGain(stream, GainFromHundredthsDb(-2000));
    device.RunStream(stream);
    device.SetCapture(true);
    device.AdvanceFrames(10);
    ASSERT_EQ(device.Captured().size(), 20u);
    for (int16_t s : device.Captured()) EXPECT_EQ(s, 1000);
}

TEST(SoftwareMixer, JumpOfARunningStreamCrossfadesWithoutAClick) {
    HeadlessAudioDevice device(kRate);
    const std::vector<int16_t> tone = testing::SineTone(kRate, kRate, 2, 441.0, 12000.0);
    const StreamId stream = device.CreateStream(PcmView{tone.data(), tone.size() / 2, kRate, 2});
    device.RunStream(stream);
    device.AdvanceFrames(11025 + 25);  // a quarter period away from where the jump lands
    device.SetCapture(true);
    device.SetStreamPosition(stream, 0.04);
    EXPECT_DOUBLE_EQ(device.StreamPosition(stream), 0.04);
    device.AdvanceFrames(2000);
    EXPECT_NEAR(device.StreamPosition(stream), 0.04 + 2000.0 / kRate, 1e-9);

    // A sine of 441 Hz at 12000 moves at most about 754 per sample; a hard cut here would
    // jump by about 12000.
    EXPECT_LT(LargestStep(device.Captured()), 900);
    // After the crossfade the output is the track itself from the new place on.
    const size_t fade = device.CrossfadeFrames();
    const size_t start = 1764;  // 0.04 s
    for (size_t i = fade; i < 2000; i += 97) EXPECT_EQ(device.Captured()[2 * i], tone[2 * (start + i)]) << i;

    // Stopping holds the place at once and fades the sound out just as softly.
    device.AdvanceFrames(25);
    device.ClearCaptured();
    device.StopStream(stream);
    const double held = device.StreamPosition(stream);
    device.AdvanceFrames(fade + 100);
    EXPECT_EQ(device.StreamPosition(stream), held);
    EXPECT_LT(LargestStep(device.Captured()), 900);
    EXPECT_EQ(device.Captured()[2 * fade], 0);
}

TEST(SoftwareMixer, StoppedStreamMovesAtOnceAndHoldsItsPlace) {
    HeadlessAudioDevice device(kRate);
    const std::vector<int16_t> tone = testing::SineTone(kRate / 2, kRate, 2, 441.0, 8000.0);
    const StreamId stream = device.CreateStream(PcmView{tone.data(), tone.size() / 2, kRate, 2});
    device.SetStreamPosition(stream, 0.25);
    device.AdvanceFrames(1000);
    EXPECT_DOUBLE_EQ(device.StreamPosition(stream), 0.25);
    device.SetStreamPosition(stream, 99.0);  // beyond the end: the end
    EXPECT_DOUBLE_EQ(device.StreamPosition(stream), 0.5);
    device.SetStreamPosition(stream, -1.0);
    EXPECT_DOUBLE_EQ(device.StreamPosition(stream), 0.0);
    // A running stream that reaches its end stays there, silent.
    device.RunStream(stream);
    device.SetCapture(true);
    device.AdvanceFrames(kRate);
    EXPECT_DOUBLE_EQ(device.StreamPosition(stream), 0.5);
    EXPECT_EQ(device.Captured().back(), 0);
}

TEST(SoftwareMixer, ConvertsMonoAndOtherRatesKeepingTheLength) {
    HeadlessAudioDevice device(kRate);
    const std::vector<int16_t> tone = testing::SineTone(11025, 22050, 1, 300.0, 9000.0);
    const StreamId stream = device.CreateStream(PcmView{tone.data(), tone.size(), 22050, 1});
    EXPECT_DOUBLE_EQ(device.StreamDuration(stream), 0.5);  // nothing lost at the end
    device.RunStream(stream);
    device.SetCapture(true);
    device.AdvanceFrames(4000);
    const auto& out = device.Captured();
    for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);  // both channels alike
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 8000);
}

TEST(SoftwareMixer, MixesVoicesWithStreamsAndClipsTheSum) {
    HeadlessAudioDevice device(kRate);
    std::vector<int16_t> loud(2 * 100, 30000);
    const StreamId stream = device.CreateStream(PcmView{loud.data(), 100, kRate, 2});
    const VoiceId voice = device.CreateVoice(PcmView{loud.data(), 100, kRate, 2});
    device.RunStream(stream);
    device.PlayVoice(voice, false);
    device.SetCapture(true);
    device.AdvanceFrames(100);
    for (int16_t s : device.Captured()) ASSERT_EQ(s, 32767);
}

TEST(SdlAudioDevice, OpensAndItsCallbackPlaysTheMixer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // a silent driver unless another one is asked for
    std::string error;
    std::shared_ptr<AudioDevice> device = OpenSdlAudioDevice(error);
    if (!device) GTEST_SKIP() << "no audio output here: " << error;
    const std::vector<int16_t> tone = testing::SineTone(kRate, kRate, 2, 441.0, 1000.0);
    const StreamId stream = device->CreateStream(PcmView{tone.data(), tone.size() / 2, kRate, 2});
    device->RunStream(stream);
    // Waits (at most a few seconds) for the audio thread to play something.
    for (int i = 0; i < 300 && device->StreamPosition(stream) == 0.0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(device->StreamPosition(stream), 0.0);
    device->StopStream(stream);
}

}  // namespace
}  // namespace quelbrin

namespace quelbrin {
namespace {

TEST(SharedAudioDevice, EffectsAndMusicShareOneOutputWhileItIsHeld) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    std::shared_ptr<AudioDevice> first = SharedAudioDevice(error);
    if (!first) GTEST_SKIP() << "no audio output here: " << error;
    EXPECT_EQ(SharedAudioDevice(error), first);
    EXPECT_EQ(OpenSdlAudioDevice(error), nullptr);  // never two at once
    first.reset();
    std::shared_ptr<AudioDevice> again = SharedAudioDevice(error);  // closed and opened anew
    EXPECT_NE(again, nullptr);

    // An installed factory takes over; an empty one brings the real device back.
    auto headless = std::make_shared<HeadlessAudioDevice>();
    SetAudioDeviceFactory([headless](std::string&) { return headless; });
    again.reset();
    EXPECT_EQ(SharedAudioDevice(error), headless);
    SetAudioDeviceFactory({});
}

}  // namespace
}  // namespace quelbrin
