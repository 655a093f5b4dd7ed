// The effect slots: table, loading order, and how a slot plays (one voice, interrupt, looping).
#include <gtest/gtest.h>

#include <fstream>

#include "audio_input/sound_effects.h"
#include "persistence/debug_log.h"
#include "platform/headless_audio_device.h"
#include "core/conventions.h"
#include "support/audio_test_files.h"

namespace quelbrin {
namespace {

// The same rate is used for the headless device and for every wave file written, so one file frame
// is one output frame and cursors can be compared with frame counts directly.
constexpr int32_t kRate = 44100;
// At 44100 frames a second, 4410 frames is 0.1 s; the tests advance by halves of it (2205 frames)
// to land in the middle of an effect.
constexpr int32_t kEffectFrames = 4410;  // every test effect lasts 0.1 s

class SoundEffects : public ::testing::Test {
protected:
    // Writes one file for every entry of kSoundEffectFiles, so every slot that has a file in the
    // table can load. The device is then shared between the factory and the fixture, which reads
    // voices and captured output from it.
    void SetUp() override {
        // Each effect a constant level, so its loudness in the output is easy to read.
        for (const SoundEffectFile& effect : kSoundEffectFiles)
            testing::WriteWaveFile(SoundFilePath(m_folder.Path().string(), effect.file), kEffectFrames, kRate, 2,
                                   [](int32_t, int32_t) -> int16_t { return 10000; });
        m_device = std::make_shared<HeadlessAudioDevice>(kRate);
        m_ds = std::make_unique<clsDirectSound8>([this](std::string&) { return m_device; });
        InitSounds(*m_ds, nullptr);
    }
    // g_aSounds is global, so releasing it here keeps slots loaded by one test from reaching the
    // next.
    void TearDown() override { ReleaseSounds(); }

    // Walks the same loading steps the game uses, 53 to 65; a step that maps to slot 0 loads
    // nothing.
    void LoadAll() {
        for (int32_t step = 53; step <= 65; ++step) {
            const int16_t slot = SoundSlotOfLoadingStep(step);
            if (slot != 0) LoadSoundEffect(*m_ds, slot, m_folder.Path().string());
        }
    }
    VoiceId Voice(int16_t slot) const { return g_aSounds[static_cast<size_t>(slot)].Voice(); }
    bool Playing(int16_t slot) const { return m_device->IsVoicePlaying(Voice(slot)); }
    // The cursor is counted in frames from the start of the effect.
    size_t Cursor(int16_t slot) const { return m_device->VoiceCursor(Voice(slot)); }

    testing::TempFolder m_folder{"sounds"};
    std::shared_ptr<HeadlessAudioDevice> m_device;
    std::unique_ptr<clsDirectSound8> m_ds;
};

TEST_F(SoundEffects, LoadingStepsFillTheTableInItsOrderWithItsFlags) {
    // Thirteen steps give twelve slots; step 61 (index 8) is the one gap, and steps just outside
    // the range give 0.
    const int16_t expectedOrder[] = {1, 15, 2, 3, 5, 6, 7, 8, 0, 9, 16, 17, 18};
    for (int32_t step = 53; step <= 65; ++step)
        EXPECT_EQ(SoundSlotOfLoadingStep(step), expectedOrder[step - 53]) << "step " << step;
    EXPECT_EQ(SoundSlotOfLoadingStep(52), 0);
    EXPECT_EQ(SoundSlotOfLoadingStep(66), 0);

    LoadAll();
    const struct {
        int16_t slot;
        bool loaded, looping, interrupt;
    } table[] = {{1, true, true, false},   {2, true, false, true},   {3, true, false, true},
                 {4, false, false, false}, {5, true, false, true},   {6, true, false, false},
                 {7, true, false, true},   {8, true, false, true},   {9, true, false, true},
                 {10, false, false, false}, {14, false, false, false}, {15, true, false, false},
                 {16, true, false, true},  {17, true, false, true},  {18, true, false, true}};
    for (const auto& row : table) {
        const clsDSWave8& wave = g_aSounds[static_cast<size_t>(row.slot)];
        EXPECT_EQ(wave.DSBObj(), row.loaded) << "slot " << row.slot;
        EXPECT_EQ(wave.Looping, row.looping) << "slot " << row.slot;
        EXPECT_EQ(wave.Interrupt, row.interrupt) << "slot " << row.slot;
        EXPECT_EQ(wave.SoundType, row.loaded ? kSoundTypeEffects : 0) << "slot " << row.slot;
    }
}

// Half-way through, Splash is played again and goes back to frame 0, while Whistle keeps its
// cursor at 2205. So Whistle ends at output frame 4410 and Splash at 2205 + 4410 = 6615, which the
// next two advances check.
TEST_F(SoundEffects, InterruptRestartsAnEffectOtherwiseTheFirstPlayGoesOn) {
    LoadAll();
    g_aSounds[kEffectSplash].PlaySound();
    g_aSounds[kEffectWhistle].PlaySound();
    m_device->AdvanceFrames(kEffectFrames / 2);
    g_aSounds[kEffectSplash].PlaySound();
    g_aSounds[kEffectWhistle].PlaySound();
    EXPECT_TRUE(Playing(kEffectSplash));
    EXPECT_TRUE(Playing(kEffectWhistle));
    EXPECT_EQ(Cursor(kEffectSplash), 0u);
    EXPECT_EQ(Cursor(kEffectWhistle), size_t{kEffectFrames / 2});
    // Whistle ends where its first play would have ended; Splash plays on for its full length.
    m_device->AdvanceFrames(kEffectFrames / 2);
    EXPECT_FALSE(Playing(kEffectWhistle));
    EXPECT_TRUE(Playing(kEffectSplash));
    m_device->AdvanceFrames(kEffectFrames / 2);
    EXPECT_FALSE(Playing(kEffectSplash));

    // A finished effect plays again from its beginning.
    g_aSounds[kEffectWhistle].PlaySound();
    EXPECT_TRUE(Playing(kEffectWhistle));
    EXPECT_EQ(Cursor(kEffectWhistle), 0u);
}

// Replaying a looping effect that is still playing must not rewind it, and StopSound must rewind
// it to 0.
TEST_F(SoundEffects, FuseLoopsUntilStoppedAndStartsAgainFromItsBeginning) {
    LoadAll();
    clsDSWave8& fuse = g_aSounds[kEffectFuse];
    fuse.PlaySound();
    // 3 × 4410 + 100 frames wraps three full loops, leaving the cursor at 100.
    m_device->AdvanceFrames(kEffectFrames * 3 + 100);
    EXPECT_TRUE(Playing(kEffectFuse));
    EXPECT_EQ(Cursor(kEffectFuse), 100u);
    fuse.PlaySound();  // changes nothing
    EXPECT_EQ(Cursor(kEffectFuse), 100u);
    m_device->AdvanceFrames(10);
    EXPECT_EQ(Cursor(kEffectFuse), 110u);

    fuse.StopSound();
    EXPECT_FALSE(Playing(kEffectFuse));
    EXPECT_EQ(Cursor(kEffectFuse), 0u);
    m_device->AdvanceFrames(kEffectFrames);
    fuse.PlaySound();
    EXPECT_EQ(Cursor(kEffectFuse), 0u);
    EXPECT_TRUE(Playing(kEffectFuse));
}

// Volume is in hundredths of a decibel: -2000 is -20 dB, a gain of 0.1, so the constant 10000
// comes out as 1000.
TEST_F(SoundEffects, VolumeIsPerSlotInHundredthsOfADecibel) {
    LoadAll();
    m_device->SetCapture(true);
    g_aSounds[kEffectSplash].SetVolume(-2000);  // a tenth
    g_aSounds[kEffectSplash].PlaySound();
    m_device->AdvanceFrames(10);
    // After capture is switched on, index 0 is the first left sample of the first output frame.
    EXPECT_EQ(m_device->Captured()[0], 1000);

    // Another slot keeps its own volume: full until set.
    m_device->ClearCaptured();
    g_aSounds[kEffectSplash].StopSound();
    g_aSounds[kEffectPeg].PlaySound();
    m_device->AdvanceFrames(10);
    EXPECT_EQ(m_device->Captured()[0], 10000);

    // -10000 (and anything below) is silence; above 0 is full.
    m_device->ClearCaptured();
    // Set while Peg plays, so the change must reach a running voice and not only the next play.
    g_aSounds[kEffectPeg].SetVolume(-12000);
    m_device->AdvanceFrames(10);
    EXPECT_EQ(m_device->Captured()[0], 0);
    g_aSounds[kEffectPeg].SetVolume(500);
    m_device->AdvanceFrames(10);
    EXPECT_EQ(m_device->Captured().back(), 10000);
}

// No effect is playing, so the captured sample is the music stream alone. It must keep its 4000
// after every effect slot was turned down.
TEST_F(SoundEffects, EffectVolumeLeavesTheMusicAlone) {
    LoadAll();
    std::vector<int16_t> music(2 * 1000, 4000);
    const StreamId stream = m_device->CreateStream(PcmView{music.data(), 1000, kRate, 2});
    m_device->RunStream(stream);
    for (clsDSWave8& wave : g_aSounds)
        if (wave.SoundType == kSoundTypeEffects) wave.SetVolume(-5000);
    m_device->SetCapture(true);
    m_device->AdvanceFrames(10);
    EXPECT_EQ(m_device->Captured()[0], 4000);
}

TEST_F(SoundEffects, AFileThatCannotBeLoadedLeavesAnEmptySlotThatDoesNothing) {
    // Splash has no file and Peg has an unreadable one; both loads must throw, while a slot with
    // no file in the table returns quietly.
    std::filesystem::remove(SoundFilePath(m_folder.Path().string(), "Splash.wav"));
    {
        std::ofstream bad(SoundFilePath(m_folder.Path().string(), "Peg.wav"), std::ios::binary | std::ios::trunc);
        bad << "RIFF\x10\0\0\0WAVEjunk and more junk";
    }
    EXPECT_THROW(LoadSoundEffect(*m_ds, kEffectSplash, m_folder.Path().string()), GameError);
    EXPECT_THROW(LoadSoundEffect(*m_ds, kEffectPeg, m_folder.Path().string()), GameError);
    LoadSoundEffect(*m_ds, kEffectExplode, m_folder.Path().string());
    LoadSoundEffect(*m_ds, 13, m_folder.Path().string());  // no file in the table: nothing

    // Slots 4 and 14 were never loaded, so the loop also shows that play, volume and stop on any
    // empty slot do nothing and do not throw.
    for (int16_t slot : {kEffectSplash, kEffectPeg, int16_t{4}, int16_t{13}, int16_t{14}}) {
        clsDSWave8& wave = g_aSounds[static_cast<size_t>(slot)];
        EXPECT_FALSE(wave.DSBObj()) << "slot " << slot;
        wave.PlaySound();
        wave.SetVolume(-300);
        wave.StopSound();
    }
    // Explode, loaded after the two failures, still plays, so a failed load leaves the other slots
    // working.
    g_aSounds[kEffectExplode].PlaySound();
    EXPECT_TRUE(Playing(kEffectExplode));
}

// There is no fixture here, so the log path and logging flag are swapped by hand and restored
// before the log file is read. ReleaseSounds is also called at the end.
TEST(SoundEffectsWithoutDevice, RunSilentlyAndLogWhy) {
    testing::TempFolder folder("nosound");
    const std::string oldPath = DebugLog().FilePath();
    const bool oldLogging = g_blnLogging;
    g_blnLogging = true;
    DebugLog().SetFilePath(folder.File("DebugLog.txt"));

    // The factory reports why it has no device through its error argument. InitSounds is expected
    // to log that reason and leave the sound object null.
    clsDirectSound8 ds([](std::string& error) -> std::shared_ptr<AudioDevice> {
        error = "no audio device here";
        return nullptr;
    });
    InitSounds(ds, nullptr);
    EXPECT_EQ(ds.DSObj(), nullptr);
    LoadSoundEffect(ds, kEffectFuse, folder.Path().string());  // no file either: still nothing
    g_aSounds[kEffectFuse].PlaySound();
    g_aSounds[kEffectFuse].SetVolume(-100);
    g_aSounds[kEffectFuse].StopSound();
    EXPECT_FALSE(g_aSounds[kEffectFuse].DSBObj());

    g_blnLogging = oldLogging;
    DebugLog().SetFilePath(oldPath);
    std::ifstream log(folder.File("DebugLog.txt"));
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("In InitSounds"), std::string::npos);
    EXPECT_NE(text.find("No sound: no audio device here"), std::string::npos);
    ReleaseSounds();
}

}  // namespace
}  // namespace quelbrin
