#pragma once
// Brings sound data into the mixer's format: 16-bit stereo at the output rate.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_device.h"

namespace quelbrin {

// Converts (resamples, mono to stereo) PCM to interleaved 16-bit stereo at `rate`.
// Throws GameError when the input format cannot be converted.
std::vector<int16_t> ConvertToStereo(const PcmView& pcm, int32_t rate);

// Reads a wave file (any encoding the platform's reader knows) as 16-bit stereo at `rate`.
// Throws GameError (file not found, or not a wave file) without touching anything else.
std::vector<int16_t> LoadWaveAsStereo(const std::string& path, int32_t rate);

}  // namespace quelbrin
