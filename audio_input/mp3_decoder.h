#pragma once
// Decodes a whole MP3 file to 16-bit PCM, gapless (the encoder's delay and padding removed),
// so that positions in the music are exact sample counts.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_device.h"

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

// Set from the sound thread when a streamed file stops decoding part way (the reason first).
struct Mp3StreamFault {
    std::string why;
    std::atomic<bool> broken{false};
};

// A track opened for playing as it goes: only a few frames are decoded at a time, straight from the
// file, with exact lengths and exact jumps (gapless, with a full index of the file's frames).
struct Mp3Streaming {
    std::unique_ptr<PcmSource> source;          // null when it cannot stream (see below)
    std::shared_ptr<const Mp3StreamFault> fault;  // with the source
    bool otherFormat = false;  // a good file that is not 16-bit stereo at the given rate: decode it whole
    std::string error;         // why there is no source, when the file itself is at fault
};

// Opens `path` to stream at `rate` frames a second. The same checks as DecodeMp3File hold.
Mp3Streaming OpenMp3Streaming(const std::string& path, int32_t rate);

}  // namespace quelbrin
