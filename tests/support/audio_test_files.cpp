/*
 * Test helpers for sound: a temporary folder that is removed when it goes out of scope, a writer
 * for 16-bit PCM WAV files whose samples come from a callback, and a sine-tone generator.
 */
#include "support/audio_test_files.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <numbers>

#include <unistd.h>

namespace quelbrin::testing {

TempFolder::TempFolder(const std::string& tag) {
    // The process id plus a shared atomic counter gives each folder a name no other folder in this
    // run or another process uses.
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("quelbrin-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Removes anything left under that name before creating the folder afresh.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Uses the error-code overload so a failed removal does not throw from the destructor.
    std::filesystem::remove_all(m_path, ec);
}

namespace {

// Little-endian: 0x1234 is written as bytes 34 12.
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

// Writes the 44-byte RIFF/WAVE header, then the samples. For 441 mono frames, the data is 882
// bytes and the RIFF size is 36 + 882 = 918. Byte rate is rate·channels·2, and block align is
// channels·2.
void WriteWaveFile(const std::string& path, int32_t frames, int32_t rate, int32_t channels,
                   const std::function<int16_t(int32_t frame, int32_t channel)>& sample) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // Samples are interleaved frame by frame. The cast to uint16_t keeps a negative sample's
    // two's-complement bits.
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t c = 0; c < channels; ++c) Put16(out, static_cast<uint16_t>(sample(f, c)));
}

// Computes one rounded value per frame, amplitude·sin(2π·hz·f/rate), and copies it to every
// channel.
std::vector<int16_t> SineTone(int32_t frames, int32_t rate, int32_t channels, double hz, double amplitude) {
    std::vector<int16_t> out;
    out.reserve(static_cast<size_t>(frames * channels));
    for (int32_t f = 0; f < frames; ++f) {
        const auto v = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * f / rate)));
        for (int32_t c = 0; c < channels; ++c) out.push_back(v);
    }
    return out;
}

}  // namespace quelbrin::testing
