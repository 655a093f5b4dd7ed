// The form's use of the sound effects and the music player.
#include "audio_input/music_player.h"
#include "audio_input/sound_effects.h"
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::PlayMusic(int16_t track) {
    if (g_objMP3Player) g_objMP3Player->PlaySound(track);
}

void frmMain::PlayEffect(int slot) {
    if (slot >= 1 && slot <= kSoundSlotCount) g_aSounds[static_cast<size_t>(slot)].PlaySound();
}

void frmMain::StopEffect(int slot) {
    if (slot >= 1 && slot <= kSoundSlotCount) g_aSounds[static_cast<size_t>(slot)].StopSound();
}

// Keeps the current track looping: near its end it goes back to its restart point without a gap.
void frmMain::MusicLoopCheck() {
    if (g_objMP3Player) KeepMusicLooping(*g_objMP3Player, m_dblLoopStart);
}

}  // namespace quelbrin
