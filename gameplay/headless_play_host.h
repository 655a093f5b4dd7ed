#pragma once
// Play without a window, a renderer or a sound device: a host that keeps time by a fixed frame factor,
// remembers the states play asks for, and lets sounds and effects pass. The simulator plays on it,
// and tests watch through it what play did.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gameplay/classic_host.h"

namespace quelbrin {

class HeadlessPlayHost : public ClassicHost {
public:
    // Time
    float factor = 1.0f;
    double elapsedMs = 0;
    float FrameFactor() const override { return factor; }
    double ElapsedMs() const override { return elapsedMs; }

    // What play asked for
    bool roundActive = false;
    std::vector<int16_t> states;        // every state entered, in order
    std::vector<int> effectsPlayed;     // every effect slot played, in order
    std::vector<int16_t> musicPlayed;
    std::vector<ClassicScene> scenes;   // every scene shown
    int zoomsIn = 0, zoomsOut = 0, explosions = 0, splashes = 0;
    std::map<std::string, std::string> settings;  // "section/key" -> value

    bool RoundActive() const override { return roundActive; }
    void SetRoundActive(bool active) override { roundActive = active; }
    void SetGameState(int16_t state) override;
    void PlayEffect(int slot) override { if (recordSounds) effectsPlayed.push_back(slot); }
    void StopEffect(int) override {}
    void PlayMusic(int16_t track) override { if (recordSounds) musicPlayed.push_back(track); }
    void LogError(const std::string&, const GameError&) override {}
    void LogLine(const std::string&) override {}
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void SaveSetting(const std::string& section, const std::string& key, const Variant& value) override;
    void SpawnSplash(float, float, uint32_t) override { ++splashes; }
    void SpawnExplosion(float, float) override { ++explosions; }
    void SpawnSparks(float, float) override {}
    void ShowClassicScene(const ClassicScene& scene) override { scenes.push_back(scene); }
    void CreateStars() override {}
    void HideGetReady() override {}
    void StartLevelZoom(bool zoomIn) override { ++(zoomIn ? zoomsIn : zoomsOut); }
    void ReleaseMouse() override {}
    void SpawnBombSplash(const cSprite&, int) override { ++splashes; }
    void SpawnStyledExplosion(int32_t, int32_t, int) override { ++explosions; }
    void Beep() override {}

    // The last state entered (0 when none).
    int16_t LastState() const { return states.empty() ? 0 : states.back(); }
    // Forgets what was asked for so far (not the time, the flag or the settings).
    void ClearRecord();
    // Keeps only the states, for the simulator, which plays millions of frames.
    bool recordSounds = true;
};

}  // namespace quelbrin
