#pragma once
// Screenshots compared with reference pictures kept in tests/data/reference/ at half size. A pixel
// differs when any colour channel is off by more than the tolerance; the picture matches while at most
// the given fraction of its pixels differ. A failed comparison leaves NAME-diff.png (the differing pixels
// in red) in the test output folder.
//
// To make or renew a reference after a deliberate change of the picture, run the test with
// QUELBRIN_UPDATE_REFERENCES=1 in the environment, look at the new picture, and commit it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace quelbrin::test {
namespace reference_detail {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SurfacePtr LoadArgb(const std::string& path) {
    SurfacePtr none(nullptr, &SDL_FreeSurface);
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return none;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    SDL_FreeSurface(raw);
    return argb;
}

// Each pixel of the half-size picture is the mean of a 2 x 2 block: small shifts of an edge stay small.
inline SurfacePtr HalfSize(SDL_Surface* full) {
    SurfacePtr half(SDL_CreateRGBSurfaceWithFormat(0, full->w / 2, full->h / 2, 32, SDL_PIXELFORMAT_ARGB8888),
                    &SDL_FreeSurface);
    for (int y = 0; y < half->h; ++y)
        for (int x = 0; x < half->w; ++x) {
            uint32_t sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(full->pixels) +
                                                                         (2 * y + dy) * full->pitch)[2 * x + dx];
                    for (int c = 0; c < 3; ++c) sum[c] += (p >> (16 - 8 * c)) & 0xFF;
                }
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(half->pixels) + y * half->pitch)[x] =
                0xFF000000u | ((sum[0] + 2) / 4) << 16 | ((sum[1] + 2) / 4) << 8 | (sum[2] + 2) / 4;
        }
    return half;
}

inline uint32_t& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace reference_detail

inline ::testing::AssertionResult MatchesReference(const std::string& screenshot, const std::string& name,
                                                   int channelTolerance = 24, double maxFraction = 0.005) {
    const std::string reference = std::string(QUELBRIN_TEST_DATA_DIR) + "/reference/" + name + ".png";
    using namespace reference_detail;
    SurfacePtr shot = LoadArgb(screenshot);
    if (!shot) return ::testing::AssertionFailure() << "cannot read the screenshot " << screenshot;
    SurfacePtr half = HalfSize(shot.get());
    if (std::getenv("QUELBRIN_UPDATE_REFERENCES")) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        if (IMG_SavePNG(half.get(), reference.c_str()) != 0)
            return ::testing::AssertionFailure() << "cannot write " << reference;
        return ::testing::AssertionSuccess() << "wrote " << reference;
    }
    SurfacePtr expected = LoadArgb(reference);
    if (!expected) return ::testing::AssertionFailure() << "no reference picture " << reference;
    if (expected->w != half->w || expected->h != half->h)
        return ::testing::AssertionFailure() << name << ": the reference is " << expected->w << " x " << expected->h
                                             << ", the screenshot at half size " << half->w << " x " << half->h;
    long differing = 0;
    int worst = 0;
    SurfacePtr diff(SDL_CreateRGBSurfaceWithFormat(0, half->w, half->h, 32, SDL_PIXELFORMAT_ARGB8888),
                    &SDL_FreeSurface);
    for (int y = 0; y < half->h; ++y)
        for (int x = 0; x < half->w; ++x) {
            const uint32_t a = At(half.get(), x, y), b = At(expected.get(), x, y);
            int off = 0;
            for (int shift = 0; shift <= 16; shift += 8)
                off = std::max(off, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            worst = std::max(worst, off);
            const bool differs = off > channelTolerance;
            differing += differs;
            At(diff.get(), x, y) = differs ? 0xFFFF0000u : (0xFF000000u | ((a >> 2) & 0x3F3F3F));
        }
    const long total = static_cast<long>(half->w) * half->h;
    if (static_cast<double>(differing) <= maxFraction * static_cast<double>(total))
        return ::testing::AssertionSuccess();
    const std::string diffPath = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/" + name + "-diff.png";
    IMG_SavePNG(diff.get(), diffPath.c_str());
    return ::testing::AssertionFailure() << name << ": " << differing << " of " << total
                                         << " pixels differ by more than " << channelTolerance
                                         << " (the worst by " << worst << "); see " << diffPath;
}

}  // namespace quelbrin::test
