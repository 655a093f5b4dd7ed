// The volume sliders and the check boxes: stored volume -> knob and bar -> applied gain, dragging
// pixel -> stored volume, the check marks from the settings, and the volumes after loading.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "audio_input/music_player.h"
#include "audio_input/sound_effects.h"
#include "platform/software_mixer.h"
#include "support/audio_test_files.h"
#include "support/menu_fixture.h"
#include "shell/screens/options_screen.h"

namespace quelbrin {
namespace {

// A mixer that remembers the last gain given to each voice and stream.
struct GainMixer : SoftwareMixer {
    // Keyed by voice. Reading a voice with `operator[]` that never got a gain inserts and returns
    // 0.0f, so a missing call shows up as a gain of zero.
    std::map<VoiceId, float> voiceGain;
    std::map<StreamId, float> streamGain;
    // The gain is recorded first and then passed on to the base mixer, so sound still flows
    // through the real mixing path.
    void SetVoiceGain(VoiceId v, float gain) override {
        voiceGain[v] = gain;
        SoftwareMixer::SetVoiceGain(v, gain);
    }
    void SetStreamGain(StreamId s, float gain) override {
        streamGain[s] = gain;
        SoftwareMixer::SetStreamGain(s, gain);
    }
};

// The sound effects, the `clsDirectSound8` object and the music player all get their device from
// factories that return this one mixer. Every gain they set lands in the same two maps.
struct Sliders : testing::MenuFixture {
    // Shared so that each factory lambda can hand out the same mixer object.
    std::shared_ptr<GainMixer> mixer = std::make_shared<GainMixer>();
    std::unique_ptr<clsDirectSound8> ds;
    testing::TempFolder sounds{"sliders"};

    // The menu fixture is set up first. The wave files must be written before `LoadSoundEffect`
    // reads them. Each wave is 441 mono frames at 44100 Hz (10 ms) of the constant sample 1000.
    void SetUp() override {
        MenuFixture::SetUp();
        SetAudioDeviceFactory([this](std::string&) -> std::shared_ptr<AudioDevice> { return mixer; });
        // Two effects with waves and the music player with one track.
        for (const char* file : {"Beep.wav", "Fuse.wav"})
            testing::WriteWaveFile(SoundFilePath(sounds.Path().string(), file), 441, 44100, 1,
                                   [](int32_t, int32_t) -> int16_t { return 1000; });
        ds = std::make_unique<clsDirectSound8>([this](std::string&) -> std::shared_ptr<AudioDevice> { return mixer; });
        InitSounds(*ds, nullptr);
        LoadSoundEffect(*ds, kEffectBeep, sounds.Path().string());
        LoadSoundEffect(*ds, kEffectFuse, sounds.Path().string());
        g_objMP3Player = std::make_unique<MusicPlayer>([this](std::string&) -> std::shared_ptr<AudioDevice> { return mixer; });
    }
    // Teardown runs in the reverse order of `SetUp`. The music player and the effects are released
    // before `ds`, and the factory is cleared before the base fixture tears down.
    void TearDown() override {
        g_objMP3Player.reset();
        ReleaseSounds();
        ds.reset();
        SetAudioDeviceFactory(nullptr);
        MenuFixture::TearDown();
    }
    // Looks up the voice behind the effect in sound slot `slot` and returns the last gain the
    // mixer got for it, or 0 if none.
    float EffectGain(int slot) { return mixer->voiceGain[g_aSounds[static_cast<size_t>(slot)].Voice()]; }
    // The knob sprite's left edge plus half its width, truncated to an int.
    int KnobCentreX(int n) const {
        const cSprite& k = *f.m_objSprites.m_asprSliderKnobs[static_cast<size_t>(n)];
        return static_cast<int>(k.LocationX + k.Width / 2);
    }
};

// Stored values outside -5000..0 are clamped before use. For example, 300 is applied as 0 (knob at
// the right end) and -7000 as -5000 (knob at the left end).
TEST_F(Sliders, StoredVolumesPlaceTheKnobsAndBarsAndAreAppliedClamped) {
    struct Case {
        int32_t stored;   // both sliders
        int32_t applied;  // after clamping
    };
    const Case cases[] = {{0, 0}, {-5000, -5000}, {-1700, -1700}, {-2500, -2500}, {300, 0}, {-7000, -5000}};
    for (const Case& c : cases) {
        settings::Save(g_objDataFile, settings::kVolMusic, c.stored);
        settings::Save(g_objDataFile, settings::kVolEffects, c.stored);
        f.SetGameState(Options);
        for (int n = 1; n <= 2; ++n) {
            const Rect& track = f.RegionRect(Options, 3 + n);
            const int w = track.right - track.left;
            // A volume of 0 puts the centre at the track's right end and -5000 at its left end.
            // For -1700: left + w·(1 − 0.34) = left + 0.66·w, rounded to the nearest int.
            const int centre = NearestInt(track.left + w * (1.0 - c.applied / -5000.0));
            EXPECT_EQ(KnobCentreX(n), centre) << c.stored << " slider " << n;
            const cSprite& bar = *f.m_objSprites.m_asprSliderBars[static_cast<size_t>(n)];
            EXPECT_EQ(bar.LocationX, track.left);
            // At -5000 the centre equals `track.left`, so the bar would be zero pixels wide; it is
            // kept at least 1 wide.
            EXPECT_EQ(bar.Width, std::max(centre - track.left, 1)) << c.stored;  // never zero wide
            EXPECT_EQ(bar.Height, track.bottom - track.top);
            // The knob's hit region follows the knob.
            EXPECT_EQ(f.RegionRect(Options, 7 + n).left, centre - 8) << c.stored;
        }
        // Both effects take the effects volume; the music stream's gain is not checked here.
        EXPECT_FLOAT_EQ(EffectGain(kEffectBeep), GainFromHundredthsDb(c.applied)) << c.stored;
        EXPECT_FLOAT_EQ(EffectGain(kEffectFuse), GainFromHundredthsDb(c.applied)) << c.stored;
    }
}

TEST_F(Sliders, DraggingAKnobStoresAndAppliesTheVolumeUnderThePointer) {
    struct Case {
        int knob;
        int dx;       // pointer x from the track's left end
        int dy;       // pointer y from the track's top (the drag ignores it)
        int32_t stored;
    };
    // The figures fit a 71-pixel track. A dx of 35 gives -5000·(1 − 35/71) ≈ -2535, and 14 gives ≈
    // -4014. A negative dx clamps to -5000, and a dx at or past the end gives 0.
    const Case cases[] = {
        {1, -30, 0, -5000}, {1, 500, 0, 0}, {1, 0, 0, -5000}, {1, 71, 0, 0}, {1, 35, 40, -2535},
        {2, 14, -60, -4014}, {2, 71, 0, 0}, {2, -1, 0, -5000},
    };
    for (const Case& c : cases) {
        // Both volumes are reset each case, so the untouched slider can be checked against a known
        // -1700.
        settings::Save(g_objDataFile, settings::kVolMusic, -1700);
        settings::Save(g_objDataFile, settings::kVolEffects, -1700);
        f.SetGameState(Options);
        // Cleared after entering the screen, so the effect gains read below are only those set
        // during this drag.
        mixer->voiceGain.clear();
        const Rect knob = f.RegionRect(Options, 7 + c.knob);
        const Rect track = f.RegionRect(Options, 3 + c.knob);
        // The knob's hit region starts 8 pixels left of its centre, so `knob.left + 8` is the
        // knob's centre. The pointer is placed there before pressing so the press lands on the
        // knob.
        f.OnMouseMove(0, 0, static_cast<float>(knob.left + 8), static_cast<float>(knob.top + 8));
        f.OnMouseDown(kButtonLeft, 0, static_cast<float>(knob.left + 8), static_cast<float>(knob.top + 8));
        f.OnMouseMove(0, 0, static_cast<float>(track.left + c.dx), static_cast<float>(track.top + c.dy));
        const std::string key = c.knob == 1 ? "VolMusic" : "VolEffects", other = c.knob == 1 ? "VolEffects" : "VolMusic";
        EXPECT_EQ(Stored(settings::kOptions, key), std::to_string(c.stored)) << c.knob << " at " << c.dx;
        EXPECT_EQ(Stored(settings::kOptions, other), "-1700") << "the other slider stays";
        // Knob position from the stored value.
        const int w = track.right - track.left;
        // After the drag, the knob is placed from the stored value with the same formula as when
        // the screen is entered.
        EXPECT_EQ(KnobCentreX(c.knob), NearestInt(track.left + w * (1.0 - c.stored / -5000.0)));
        // The effects follow the effects slider only.
        if (c.knob == 2) {
            EXPECT_FLOAT_EQ(EffectGain(kEffectBeep), GainFromHundredthsDb(c.stored));
        } else {
            EXPECT_FLOAT_EQ(EffectGain(kEffectBeep), GainFromHundredthsDb(-1700));
        }
        // A release anywhere ends the drag.
        f.OnMouseUp(kButtonLeft, 0, static_cast<float>(track.left + c.dx), static_cast<float>(track.top + c.dy));
        // A move after the release must not change the stored value; this shows the drag ended.
        f.OnMouseMove(0, 0, static_cast<float>(track.left + 3), static_cast<float>(track.top));
        EXPECT_EQ(Stored(settings::kOptions, key), std::to_string(c.stored)) << "after the release";
    }
}

// Draws are matched to check-box regions 2, 3 and 6 by vertex 1's x and y against each region's
// left and top. A u below 0.25 counts as frame 0, otherwise frame 1. Mode 1 ticks region 3 and
// mode 0 ticks region 2. Region 6 shows frame 1 only when not windowed.
TEST_F(Sliders, CheckMarksAreDrawnFromTheStoredModeAndTheWindowMode) {
    struct Mark { int region; int frame; };
    struct Case {
        int16_t storedMode;
        bool windowed;
        std::vector<Mark> marks;
    };
    const Case cases[] = {
        {1, true, {{3, 1}, {2, 0}, {6, 0}}},
        {0, true, {{3, 0}, {2, 1}, {6, 0}}},
        {0, false, {{3, 0}, {2, 1}, {6, 1}}},
        {5, false, {{6, 1}}},  // an unknown mode ticks neither box
    };
    g.device->SetRecording(true);
    for (const Case& c : cases) {
        settings::Save(g_objDataFile, settings::kMode, c.storedMode);
        // Set to Modern before each call, so the check that the mode follows the stored one cannot
        // pass on a value left over from the previous case.
        g_intMode = kModeModern;
        g_blnWindowed = c.windowed;
        g.device->ClearRecords();
        f.screens_.As<OptionsScreen>(Options).SetChecks();
        EXPECT_EQ(g_intMode, c.storedMode) << "the mode in use follows the stored one";
        std::vector<Mark> drawn;
        for (const DrawRecord& r : g.device->Records())
            for (int region : {2, 3, 6})
                if (r.vertices[1].x == f.RegionRect(Options, region).left && r.vertices[1].y == f.RegionRect(Options, region).top)
                    drawn.push_back({region, r.vertices[1].u < 0.25f ? 0 : 1});
        ASSERT_EQ(drawn.size(), c.marks.size()) << c.storedMode;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].region, c.marks[i].region) << c.storedMode;
            EXPECT_EQ(drawn[i].frame, c.marks[i].frame) << c.storedMode << " region " << drawn[i].region;
        }
    }
    // The cases leave the window flag false; it is set back to true here.
    g_blnWindowed = true;
}

// The start-up loads every effect and track at full volume and then applies the stored volumes.
TEST_F(Sliders, StoredVolumesHoldAfterLoading) {
    // Skips when the generated sound files are absent. Otherwise it drops the fixture's player and
    // effects so that load steps 52 to 71 build them anew from the game folder.
    const std::string game = QUELBRIN_GAME_DIR;
    if (!std::filesystem::exists(game + "/Sounds/Loop.mp3")) GTEST_SKIP() << "no generated sounds in this build";
    g_objMP3Player.reset();
    ReleaseSounds();
    g.system.SetProgramFolder(game);
    settings::Save(g_objDataFile, settings::kVolMusic, -800);
    settings::Save(g_objDataFile, settings::kVolEffects, -3000);
    mixer->voiceGain.clear();
    mixer->streamGain.clear();
    for (int32_t step = 52; step <= 71; ++step) f.LoadDeviceObjects(step);
    ASSERT_TRUE(g_objMP3Player);
    f.screens_.As<OptionsScreen>(Options).InitVolumeSliders();
    int effects = 0;
    for (int slot = 1; slot <= kSoundSlotCount; ++slot) {
        const clsDSWave8& effect = g_aSounds[static_cast<size_t>(slot)];
        // Slots without a loaded buffer are skipped; the count below makes sure at least one
        // effect was checked.
        if (!effect.DSBObj()) continue;
        ++effects;
        EXPECT_FLOAT_EQ(mixer->voiceGain[effect.Voice()], GainFromHundredthsDb(-3000)) << "slot " << slot;
    }
    EXPECT_GT(effects, 0);
    int tracks = 0;
    for (int16_t track = 1; track <= kMusicTrackCount; ++track) {
        if (!g_objMP3Player->HasTrack(track)) continue;
        ++tracks;
        // A track is decoded when it plays; it plays at the stored volume.
        g_objMP3Player->PlaySound(track);
        EXPECT_EQ(g_objMP3Player->GetVolume(), -800) << "track " << track;
        ASSERT_NE(g_objMP3Player->TrackStream(track), 0) << "track " << track;
        EXPECT_FLOAT_EQ(mixer->streamGain[g_objMP3Player->TrackStream(track)], GainFromHundredthsDb(-800))
            << "track " << track;
    }
    EXPECT_GT(tracks, 0);
}

}  // namespace
}  // namespace quelbrin
