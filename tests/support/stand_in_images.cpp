/*
 * Writes one flat 64 x 64 PNG for each entry of the texture table, each coloured from its slot,
 * and then a 640 x 480 splash picture. It stops and returns false at the first failed write.
 */
#include "support/stand_in_images.h"

#include <filesystem>
#include <vector>

#include "presentation/textures.h"
#include "support/headless_game.h"

namespace quelbrin::testing {

bool WriteStandInImages(const std::string& folder) {
    const std::string images = folder + "/Images";
    std::filesystem::create_directories(images);
    std::vector<uint32_t> pixels(64 * 64);
    for (const TextureFile& t : kTextureFiles) {
        // The slot's product is cut to 24 bits, the 0x404040 OR keeps every channel at least 0x40,
        // and the top byte makes the pixel opaque.
        const uint32_t colour = 0xFF000000u | (static_cast<uint32_t>(t.slot) * 0x00253B47u & 0x00FFFFFFu) | 0x00404040u;
        std::fill(pixels.begin(), pixels.end(), colour);
        if (!WritePng(images + "/" + t.file, 64, 64, pixels.data())) return false;
    }
    std::vector<uint32_t> splash(640 * 480, 0xFF203040u);
    return WritePng(images + "/SplashScreen.jpg", 640, 480, splash.data());
}

}  // namespace quelbrin::testing
