/*
 * Fills the 18 global effect slots. InitSounds opens the device and empties every slot; then each
 * loading step maps to a slot through SoundSlotOfLoadingStep, and LoadSoundEffect loads that
 * slot's file.
 */
#include "audio_input/sound_effects.h"

#include <filesystem>

#include "persistence/debug_log.h"

namespace quelbrin {

std::array<clsDSWave8, kSoundSlotCount + 1> g_aSounds;

void InitSounds(clsDirectSound8& objDS, WindowHandle lWindowHandle) {
    DebugLog().WriteToLog("In InitSounds");
    objDS.Startup(lWindowHandle);
    for (int16_t slot = 1; slot <= kSoundSlotCount; ++slot) g_aSounds[slot] = clsDSWave8{};
}

int16_t SoundSlotOfLoadingStep(int32_t step) {
    if (step < 53 || step > 65 || step == 61) return 0;
    // Step 61 has no entry, so later steps shift by one more: step 60 gives index 7 (Ready), step
    // 62 gives index 8 (Level), and step 65 gives index 11 (Pluk).
    const int32_t index = step < 61 ? step - 53 : step - 54;
    return kSoundEffectFiles[static_cast<size_t>(index)].slot;
}

void LoadSoundEffect(const clsDirectSound8& objDS, int16_t slot, const std::string& gameFolder) {
    // A slot with no entry in the table is left untouched. The flags are set before LoadSound,
    // which may throw.
    for (const SoundEffectFile& effect : kSoundEffectFiles) {
        if (effect.slot != slot) continue;
        clsDSWave8& wave = g_aSounds[static_cast<size_t>(slot)];
        wave.SoundType = kSoundTypeEffects;
        wave.Looping = effect.looping;
        wave.Interrupt = effect.interrupt;
        wave.LoadSound(objDS, SoundFilePath(gameFolder, effect.file));
        return;
    }
}

std::string SoundFilePath(const std::string& gameFolder, const std::string& file) {
    return (std::filesystem::path(gameFolder) / "Sounds" / file).string();
}

void ReleaseSounds() {
    // Assigning an empty effect releases each voice, slot 0 included.
    for (clsDSWave8& wave : g_aSounds) wave = clsDSWave8{};
}

}  // namespace quelbrin
