#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/file_reading.h"
#include "platform/pcm_convert.h"
#include "core/conventions.h"

namespace quelbrin {

namespace {

constexpr int32_t kErrBadSoundData = kObjectErrorBase + 0x61;
constexpr size_t kTailFrames = 8192;
// Far longer than any sound of the game: a damaged header (a rate of a few hertz, say) must not turn a
// small file into gigabytes of converted samples.
constexpr uint64_t kMaxSoundSeconds = 600;
// Sample rates any sound card or sound file of the game uses lie well inside these; the converter's
// arithmetic overflows for rates millions of times apart, so anything outside is refused.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;

std::vector<int16_t> Convert(SDL_AudioFormat format, int channels, int rate, const void* data, size_t bytes,
                             int32_t outRate, const std::string& what) {
    std::vector<int16_t> out;
    if (bytes == 0) return out;
    const uint64_t frameSize = static_cast<uint64_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<uint64_t>(channels);
    if (rate <= 0 || outRate <= 0 || frameSize == 0)
        throw GameError(kErrBadSoundData, "PcmConvert", what + ": unsupported sound format");
    if (rate < kMinSampleRate || rate > kMaxSampleRate || outRate < kMinSampleRate || outRate > kMaxSampleRate)
        throw GameError(kErrBadSoundData, "PcmConvert",
                        what + ": unsupported sample rate " + std::to_string(rate) + " Hz");
    if (bytes / frameSize / static_cast<uint64_t>(rate) > kMaxSoundSeconds)
        throw GameError(kErrBadSoundData, "PcmConvert", what + ": longer than any sound of the game");
    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 2, outRate),
        &SDL_FreeAudioStream);
    if (!stream) throw GameError(kErrBadSoundData, "PcmConvert", what + ": " + SDL_GetError());
    // Feed in pieces: the converter takes at most an int's worth of bytes per call.
    const auto* p = static_cast<const Uint8*>(data);
    constexpr size_t kPiece = size_t{1} << 20;
    for (size_t done = 0; done < bytes; done += kPiece) {
        const size_t n = std::min(kPiece, bytes - done);
        if (SDL_AudioStreamPut(stream.get(), p + done, static_cast<int>(n)) != 0)
            throw GameError(kErrBadSoundData, "PcmConvert", what + ": " + SDL_GetError());
    }
    // The resampler keeps the last stretch of input back as look-ahead, even on a flush: feed
    // silence after the sound, then cut the result to the converted length.
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    const size_t inFrames = frameBytes ? bytes / frameBytes : 0;
    const std::vector<Uint8> silence(kTailFrames * frameBytes, format == AUDIO_U8 ? 0x80 : 0x00);
    if (SDL_AudioStreamPut(stream.get(), silence.data(), static_cast<int>(silence.size())) != 0)
        throw GameError(kErrBadSoundData, "PcmConvert", what + ": " + SDL_GetError());
    if (SDL_AudioStreamFlush(stream.get()) != 0)
        throw GameError(kErrBadSoundData, "PcmConvert", what + ": " + SDL_GetError());
    const int available = SDL_AudioStreamAvailable(stream.get());
    out.resize(static_cast<size_t>(available) / sizeof(int16_t));
    const int got = SDL_AudioStreamGet(stream.get(), out.data(), available);
    if (got < 0) throw GameError(kErrBadSoundData, "PcmConvert", what + ": " + SDL_GetError());
    const auto outFrames = static_cast<size_t>(
        (static_cast<unsigned long long>(inFrames) * static_cast<unsigned>(outRate) + static_cast<unsigned>(rate) / 2) /
        static_cast<unsigned>(rate));
    out.resize(std::min(static_cast<size_t>(got) / sizeof(int16_t) / 2, outFrames) * 2);
    return out;
}

// Far larger than any sound effect of the game.
constexpr uintmax_t kMaxWaveBytes = uintmax_t{16} << 20;

uint32_t Le32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}
uint16_t Le16(const std::vector<char>& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// The wave loader trusts the sizes a file declares and allocates for them before reading, so a few
// damaged bytes could ask for gigabytes. Take only what the game's sounds are: a RIFF/WAVE file of
// plain PCM or float samples whose chunks all lie inside the file.
void CheckWaveFile(const std::string& path, uintmax_t size) {
    const auto refuse = [&](const std::string& why) {
        throw GameError(kErrBadSoundData, "LoadWave", path + ": " + why);
    };
    if (size > kMaxWaveBytes) refuse("larger than any sound of the game");
    std::string bytes;
    const FileRead read = ReadWholeFile(path, bytes, kMaxWaveBytes);
    if (read == FileRead::TooLarge) refuse("larger than any sound of the game");
    if (read != FileRead::Ok) refuse(DescribeFileRead(read, kMaxWaveBytes));
    const std::vector<char> b(bytes.begin(), bytes.end());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        refuse("not a wave file");
    bool format = false, data = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint64_t length = Le32(b, at + 4);
        if (at + 8 + length > b.size()) refuse("damaged: a part runs past the end of the file");
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            if (length < 16) refuse("damaged: the sound format is cut short");
            uint16_t tag = Le16(b, at + 8);
            if (tag == 0xFFFE) tag = length >= 26 ? Le16(b, at + 8 + 24) : 0;  // the extensible form's sub-format
            if (tag != 1 && tag != 3) refuse("unsupported sound format (only plain PCM or float samples)");
            format = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            data = true;
        }
        at += 8 + length + (length & 1);
    }
    if (!format || !data) refuse("damaged: no sound format or no samples");
}

}  // namespace

std::vector<int16_t> ConvertToStereo(const PcmView& pcm, int32_t rate) {
    if (pcm.channels < 1 || pcm.channels > 8 || pcm.sampleRate <= 0 || rate <= 0)
        throw GameError(kErrBadSoundData, "PcmConvert", "unsupported sound format");
    const size_t bytes = pcm.frames * static_cast<size_t>(pcm.channels) * sizeof(int16_t);
    if (pcm.channels == 2 && pcm.sampleRate == rate)
        return std::vector<int16_t>(pcm.samples, pcm.samples + pcm.frames * 2);
    return Convert(AUDIO_S16SYS, pcm.channels, pcm.sampleRate, pcm.samples, bytes, rate, "music");
}

std::vector<int16_t> LoadWaveAsStereo(const std::string& path, int32_t rate) {
    // What is at the path, found as a reader would find it (a pipe is never waited on).
    const FileRead found = CheckFileForReading(path, UINT64_MAX);
    if (found == FileRead::Missing) throw GameError(kErrFileNotFound, "LoadWave", "File not found: " + path);
    if (found != FileRead::Ok) throw GameError(kErrBadSoundData, "LoadWave", path + ": " + DescribeFileRead(found));
    std::error_code ec;
    CheckWaveFile(path, std::filesystem::file_size(path, ec));
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length))
        throw GameError(kErrBadSoundData, "LoadWave", path + ": " + SDL_GetError());
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    if (wavFormat.format == AUDIO_S16SYS && wavFormat.channels == 2 && wavFormat.freq == rate) {
        const auto* s = reinterpret_cast<const int16_t*>(buffer);
        return std::vector<int16_t>(s, s + length / sizeof(int16_t) / 2 * 2);
    }
    return Convert(wavFormat.format, wavFormat.channels, wavFormat.freq, buffer, length, rate, path);
}

}  // namespace quelbrin
