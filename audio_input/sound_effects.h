#pragma once
// The game's 18 sound-effect slots: which wave file each holds, how it plays, and the order the
// loading screen loads them in. Every part of the game refers to an effect by its slot number.
#include <array>
#include <cstdint>
#include <string>

#include "audio_input/sound_device.h"

namespace quelbrin {

inline constexpr int16_t kSoundSlotCount = 18;

// Slot numbers.
inline constexpr int16_t kEffectFuse = 1;
inline constexpr int16_t kEffectSplash = 2;
inline constexpr int16_t kEffectExplode = 3;
inline constexpr int16_t kEffectBonusBucket = 5;
inline constexpr int16_t kEffectBeep = 6;
inline constexpr int16_t kEffectSlide = 7;
inline constexpr int16_t kEffectReady = 8;
inline constexpr int16_t kEffectLevel = 9;
inline constexpr int16_t kEffectWhistle = 15;
inline constexpr int16_t kEffectPeg = 16;
inline constexpr int16_t kEffectBigExplode = 17;
inline constexpr int16_t kEffectPluk = 18;

// Every effect belongs to volume group 2 (group 1 is the music).
inline constexpr int16_t kSoundTypeMusic = 1;
inline constexpr int16_t kSoundTypeEffects = 2;

struct SoundEffectFile {
    int16_t slot;
    const char* file;  // under "Sounds" in the game folder
    bool looping;
    bool interrupt;
};

// The loaded effects in loading order (loading steps 53 to 65; step 61 loads nothing).
inline constexpr std::array<SoundEffectFile, 12> kSoundEffectFiles = {{
    {kEffectFuse, "Fuse.wav", true, false},
    {kEffectWhistle, "Whistle.wav", false, false},
    {kEffectSplash, "Splash.wav", false, true},
    {kEffectExplode, "Explode.wav", false, true},
    {kEffectBonusBucket, "BonusBucket.wav", false, true},
    {kEffectBeep, "Beep.wav", false, false},
    {kEffectSlide, "Slide.wav", false, true},
    {kEffectReady, "Ready.wav", false, true},
    {kEffectLevel, "Level.wav", false, true},
    {kEffectPeg, "Peg.wav", false, true},
    {kEffectBigExplode, "BigExplode.wav", false, true},
    {kEffectPluk, "Pluk.wav", false, true},
}};

// The effect slots, 1 to 18 (index 0 is not used). Slots 4 and 10 to 14 never hold a wave.
extern std::array<clsDSWave8, kSoundSlotCount + 1> g_aSounds;

// Loading step 52: logs "In InitSounds", starts the sound device owner with the window and
// fills the 18 slots with new, empty effects.
void InitSounds(clsDirectSound8& objDS, WindowHandle lWindowHandle);

// The slot a loading step loads (steps 53 to 65); 0 for step 61 and for any other step.
int16_t SoundSlotOfLoadingStep(int32_t step);

// Loads one slot's wave file from the game folder and sets its flags. Throws GameError when the
// file cannot be loaded (the slot stays empty; the loading screen logs it and goes on).
// A slot without a file in the table does nothing.
void LoadSoundEffect(const clsDirectSound8& objDS, int16_t slot, const std::string& gameFolder);

// The full path of a file under "Sounds" in the game folder.
std::string SoundFilePath(const std::string& gameFolder, const std::string& file);

// Stops and empties every slot (the game's unload).
void ReleaseSounds();

}  // namespace quelbrin
