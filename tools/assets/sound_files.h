#pragma once
// Writes the game's sound effects (16-bit PCM wave files) and music tracks (MP3 through LAME).
#include <string>

namespace quelbrin::assets {

void WriteSoundEffects(const std::string& folder);
void WriteMusicTracks(const std::string& folder);

}  // namespace quelbrin::assets
