// A wave file is taken only when it is what the game's sounds are; a damaged header is refused with
// the game's error before anything trusts the sizes it declares.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "core/conventions.h"
#include "platform/pcm_convert.h"
#include "support/audio_test_files.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

// Writes v into four bytes from at onward, lowest byte first as the wave header stores its
// numbers; for example 0x11223344 puts 0x44 at b[at] and 0x11 at b[at + 3].
void Poke32(std::vector<char>& b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

TEST(WaveFile, DamagedHeadersAreRefusedAndASoundFileLoads) {
    test::TempDir dir;
    const std::string good = (dir.Path() / "good.wav").string();
    testing::WriteWaveFile(good, 441, 44100, 1, [](int32_t f, int32_t) { return static_cast<int16_t>(f * 10); });
    std::ifstream in(good, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is a 44-byte header and 441 mono samples of 2 bytes each; every damage below writes
    // to fixed offsets in that header, so this layout must hold first.
    ASSERT_EQ(bytes.size(), 44u + 441u * 2u);
    // The 441 mono frames come back as 441 stereo frames, 882 samples in all.
    EXPECT_EQ(LoadWaveAsStereo(good, 44100).size(), 441u * 2u);

    struct Case {
        const char* what;
        void (*damage)(std::vector<char>&);
    };
    const Case cases[] = {
        {"samples declared far beyond the file", [](std::vector<char>& b) { Poke32(b, 40, 0xDBDBDBDBu); }},
        {"a compressed format", [](std::vector<char>& b) { b[20] = 2; }},
        {"not a RIFF file", [](std::vector<char>& b) { b[3] = 'X'; }},
        {"no samples", [](std::vector<char>& b) { b.resize(36); }},
        {"a sample rate of millions of hertz", [](std::vector<char>& b) { Poke32(b, 24, 5767236u); }},
        {"a sample rate of a few hertz", [](std::vector<char>& b) { Poke32(b, 24, 3u); }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy of the good bytes, so no damage carries into the next
        // case.
        std::vector<char> b = bytes;
        c.damage(b);
        const std::string path = (dir.Path() / "bad.wav").string();
        // Every case writes the same path; trunc replaces the previous case's file whole,
        // including a longer one before the cut-short case.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(b.data(), static_cast<std::streamsize>(b.size()));
        // Any other exception type, or none, fails this case.
        EXPECT_THROW(LoadWaveAsStereo(path, 44100), GameError) << c.what;
    }
}

}  // namespace
}  // namespace quelbrin
