#pragma once
// The five music tracks, composed and played by the synthesiser.
//
// Each track is a musical loop of L seconds rendered as a periodic signal (note tails and reverb wrap
// round from the end of the loop to its start) and laid out over D = L + 2m seconds, where m is the
// track's restart margin. The game jumps from D - m back to m; as the signal at D - m is the signal at
// m, the jump continues the music without a seam.
#include <string>
#include <vector>

#include "tools/assets/synth.h"

namespace quelbrin::assets {

struct MusicTrack {
    std::string file;
    double margin = 0;  // seconds the game skips at each end when looping
    double loopSeconds = 0;
};

const std::vector<MusicTrack>& MusicTracks();

// Renders track `index` (0-4 in the order above) over D = L + 2m seconds, stereo, peak below -1 dBFS.
StereoBuffer RenderMusicTrack(size_t index);

}  // namespace quelbrin::assets
