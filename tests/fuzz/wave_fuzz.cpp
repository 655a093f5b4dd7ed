// Any bytes as a sound-effect file, loaded through the game's own wave loader (which converts it to the
// mixer's format): it either loads or raises the game's error, and never reads out of bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/conventions.h"
#include "platform/pcm_convert.h"

namespace {
// The file each input is written to, removed when the fuzzer ends.
struct Scratch {
    Scratch() {
        char name[] = "/tmp/quelbrin-wave-fuzz-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0) ::close(fd);
        path = name;
    }
    ~Scratch() { ::unlink(path.c_str()); }
    std::string path;
};

const std::string& ScratchFile() {
    static const Scratch scratch;
    return scratch.path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quelbrin;
    std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try {
        const auto samples = LoadWaveAsStereo(ScratchFile(), 22050);
        if (samples.size() % 2 != 0) __builtin_trap();  // stereo: whole frames only
    } catch (const GameError&) {
    }
    return 0;
}
