#pragma once
// What play needs from the rest of the game, and nothing more. The main form implements it for the
// real game; tests and the simulator implement it with small stand-ins, so a level can be played
// without a window, a renderer or a sound device.
//
// Random decisions go through the game's one generator (core/random.h), which callers seed.
#include <cstdint>
#include <string>

#include "core/conventions.h"
#include "level_data/variant.h"
#include "platform/graphics_device.h"

namespace quelbrin {

// The screens play itself moves to when a level or the game ends.
enum class PlayEnd { LevelComplete, BonusSummary, GameOver };

class PlayHost {
public:
    virtual ~PlayHost() = default;

    // Sound-effect slots and music tracks, by the game's numbers.
    virtual void PlayEffect(int slot) = 0;
    virtual void StopEffect(int slot) = 0;
    // The track the next level plays (it starts when play starts).
    virtual void SelectMusicTrack(int16_t track) = 0;
    // The computer's beep, for the few steps that only beep on a fault.
    virtual void Beep() = 0;

    // The debug log, under a fixed location name ("form.InitLevel", ...).
    virtual void LogError(const std::string& location, const GameError& error) = 0;
    virtual void LogLine(const std::string& text) = 0;

    // The settings store.
    virtual std::string GetSetting(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) = 0;
    virtual void SaveSetting(const std::string& section, const std::string& key, const Variant& value) = 0;

    // Screens and phases of play change only through the state machine.
    virtual void EndPlay(PlayEnd how) = 0;
    // Level 50 is won: the congratulation screen takes over (round over, paddles hidden, end music).
    // False when the congratulations already show (then nothing more happens).
    virtual bool BeginCongratulations() = 0;

    // The scene of a new level: background, its scenery, the attractor and the city row.
    virtual void SetUpScene(int16_t background, int16_t cityStyle) = 0;

    // The picture of a texture slot (an empty reference draws untextured).
    virtual TextureRef Texture(int slot) = 0;
};

}  // namespace quelbrin
