#pragma once
// Decodes a whole MP3 file to 16-bit PCM, gapless (the encoder's delay and padding removed),
// so that positions in the music are exact sample counts.
#include <cstdint>
#include <string>
#include <vector>

namespace quelbrin {

// Far beyond any music of the game (each track is a minute or two, under 2 MB): a larger file, or one
// whose stream says it plays longer, is refused before it is decoded.
inline constexpr uint64_t kMaxMusicFileBytes = 32u * 1024u * 1024u;
inline constexpr int64_t kMaxMusicSeconds = 600;

struct DecodedAudio {
    int32_t sampleRate = 0;
    int32_t channels = 0;
    std::vector<int16_t> samples;  // interleaved
    size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// False (and an empty result, with the reason in `error`) when the file is missing, is not a regular
// file, is beyond the limits above, or is not a decodable MP3.
bool DecodeMp3File(const std::string& path, DecodedAudio& out, std::string* error = nullptr);

// True when the file is an MP3 within the limits whose first frames decode (the rest is not read);
// otherwise false with the reason in `error`.
bool ProbeMp3File(const std::string& path, std::string* error = nullptr);

}  // namespace quelbrin
