#include "tools/assets/sound_files.h"
namespace quelbrin::assets {
void WriteSoundEffects(const std::string&) {}
void WriteMusicTracks(const std::string&) {}
}
