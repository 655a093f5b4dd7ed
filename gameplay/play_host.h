#pragma once
// What play needs from the rest of the game, and nothing more. The main form implements it for the
// real game; tests and the simulator implement it with small stand-ins, so a level can be played
// without a window, a renderer or a sound device.
//
// Random decisions go through the game's one generator (gameplay/random.h), which callers seed.
#include <cstdint>
#include <string>

#include "core/conventions.h"
#include "level_data/variant.h"

namespace quelbrin {

class PlayHost {
public:
    virtual ~PlayHost() = default;

    // Sound-effect slots and music tracks, by the game's numbers.
    virtual void PlayEffect(int slot) = 0;
    virtual void StopEffect(int slot) = 0;
    virtual void PlayMusic(int16_t track) = 0;

    // The debug log, under a fixed location name ("form.InitLevel", ...).
    virtual void LogError(const std::string& location, const GameError& error) = 0;
    virtual void LogLine(const std::string& text) = 0;

    // The settings store.
    virtual std::string GetSetting(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) = 0;
    virtual void SaveSetting(const std::string& section, const std::string& key, const Variant& value) = 0;

    // Screens and phases of play change only through the state machine.
    virtual void SetGameState(int16_t state) = 0;

    // Time: the last frame's length in 1/61 s, and milliseconds since the loop started.
    virtual float FrameFactor() const = 0;
    virtual double ElapsedMs() const = 0;

    // Effect bursts that play spawns; the presentation owns and draws them.
    virtual void SpawnSplash(float x, float y, uint32_t color) = 0;
    virtual void SpawnExplosion(float x, float y) = 0;
    virtual void SpawnSparks(float x, float y) = 0;
};

}  // namespace quelbrin
