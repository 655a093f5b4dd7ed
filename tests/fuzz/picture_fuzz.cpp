// Any bytes as one of the game's pictures, loaded through the game's own texture loading on the headless
// device: the picture either loads or raises the game's error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/conventions.h"
#include "platform/sdl_graphics_device.h"
#include "presentation/graphics_globals.h"
#include "presentation/textures.h"

namespace {
constexpr int kSlot = 11;  // the pointer: a small picture with a colour key

struct Scratch {
    Scratch() {
        char name[] = "/tmp/quelbrin-picture-fuzz-XXXXXX";
        if (::mkdtemp(name)) folder = name;
        std::filesystem::create_directories(folder + "/Images");
        device = quelbrin::SdlGraphicsDevice::CreateHeadless();
        quelbrin::g_objDevice = device.get();
    }
    ~Scratch() {
        quelbrin::ReleaseTextures();
        quelbrin::g_objDevice = nullptr;
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    std::unique_ptr<quelbrin::SdlGraphicsDevice> device;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quelbrin;
    static Scratch scratch;
    if (!scratch.device) return 0;
    std::FILE* f = std::fopen(ImagePath(scratch.folder, TextureFileOfSlot(kSlot)->file).c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try {
        LoadTexture(kSlot, scratch.folder);
        const TextureRef t = TextureOf(kSlot);
        if (!t || t->Width() <= 0 || t->Height() <= 0) __builtin_trap();
    } catch (const GameError&) {
    }
    ReleaseTextures();
    return 0;
}
