#pragma once
// Decodes a whole MP3 file to 16-bit PCM, gapless (the encoder's delay and padding removed),
// so that positions in the music are exact sample counts.
#include <cstdint>
#include <string>
#include <vector>

namespace quelbrin {

struct DecodedAudio {
    int32_t sampleRate = 0;
    int32_t channels = 0;
    std::vector<int16_t> samples;  // interleaved
    size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// False (and an empty result) when the file is missing or is not a decodable MP3.
bool DecodeMp3File(const std::string& path, DecodedAudio& out, std::string* error = nullptr);

// True when the file is an MP3 whose first frames decode (the rest is not read).
bool ProbeMp3File(const std::string& path);

}  // namespace quelbrin
