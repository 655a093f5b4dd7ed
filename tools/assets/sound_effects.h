#pragma once
// The game's sound effects, rendered as mono float samples at 44.1 kHz.
#include <string>
#include <vector>

namespace quelbrin::assets {

struct SoundEffect {
    std::string file;
    std::vector<float> samples;
    bool loops = false;  // made to repeat without a seam (the fuse)
};

std::vector<SoundEffect> SoundEffects();

}  // namespace quelbrin::assets
