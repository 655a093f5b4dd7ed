#pragma once
// Play without a window, a renderer or a sound device: a host that keeps time by a fixed frame factor,
// remembers the screens play asks for, and lets sounds and scenery pass. The simulator plays on it,
// and tests watch through it what play did.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gameplay/classic_host.h"
#include "gameplay/modern_play.h"
#include "gameplay/play_host.h"

namespace quelbrin {

// The screens play moves to, as the host saw them.
enum class HeadlessScreen { None, GetReady, LevelComplete, BonusSummary, GameOver, Congratulations };

class HeadlessPlayHost : public PlayHost, public ClassicHost {
public:
    // Time
    float factor = 1.0f;
    double elapsedMs = 0;

    // What play asked for
    bool roundActive = false;
    std::vector<HeadlessScreen> screens;  // every screen entered, in order
    std::vector<int> effectsPlayed;       // every effect slot played, in order (while recordSounds)
    std::vector<int16_t> musicPlayed;
    std::vector<ClassicScene> scenes;     // every Classic scene shown
    int zoomsIn = 0, zoomsOut = 0;
    int16_t musicTrack = 0;               // the track selected for the next level
    std::map<std::string, std::string> settings;  // "section/key" -> value
    bool recordSounds = true;             // off for the simulator, which plays millions of frames

    // PlayHost
    void PlayEffect(int slot) override {
        if (recordSounds) effectsPlayed.push_back(slot);
    }
    void StopEffect(int) override {}
    void SelectMusicTrack(int16_t track) override { musicTrack = track; }
    void Beep() override {}
    void LogError(const std::string&, const GameError&) override {}
    void LogLine(const std::string&) override {}
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void SaveSetting(const std::string& section, const std::string& key, const Variant& value) override;
    void EndPlay(PlayEnd how) override;
    bool BeginCongratulations() override;
    // The scenery is left out; the attractor, which bends the bombs' paths, is made as in the game.
    void SetUpScene(int16_t background, int16_t cityStyle) override;
    cPlay* play = nullptr;  // the play whose attractor the scene makes
    TextureRef Texture(int) override { return {}; }

    // ClassicHost
    bool RoundActive() const override { return roundActive; }
    void SetRoundActive(bool active) override { roundActive = active; }
    void EnterGetReady() override { screens.push_back(HeadlessScreen::GetReady); }
    void PlayMusic(int16_t track) override {
        if (recordSounds) musicPlayed.push_back(track);
    }
    void ShowClassicScene(const ClassicScene& scene) override {
        if (recordSounds) scenes.push_back(scene);
    }
    void CreateStars() override {}
    void HideGetReady() override {}
    void StartLevelZoom(bool zoomIn) override { ++(zoomIn ? zoomsIn : zoomsOut); }
    void ReleaseMouse() override {}

    // The last screen entered (None when none).
    HeadlessScreen LastScreen() const { return screens.empty() ? HeadlessScreen::None : screens.back(); }
    // Forgets what was asked for so far (not the time, the flag or the settings).
    void ClearRecord();
};

}  // namespace quelbrin
