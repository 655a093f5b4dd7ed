#include "presentation/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace quelbrin {
namespace {

uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

PictureHeader Judge(uint32_t width, uint32_t height, int* w, int* h) {
    if (w) *w = static_cast<int>(std::min<uint32_t>(width, 1u << 30));
    if (h) *h = static_cast<int>(std::min<uint32_t>(height, 1u << 30));
    return width <= static_cast<uint32_t>(kMaxPictureSide) && height <= static_cast<uint32_t>(kMaxPictureSide)
               ? PictureHeader::Fits
               : PictureHeader::TooLarge;
}

}  // namespace

PictureHeader CheckPictureHeader(const std::string& path, int* width, int* height) {
    // The frame header of a JPEG file follows its tables, which are small: the first 256 kB hold it.
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b(256 * 1024);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    b.resize(static_cast<size_t>(in.gcount()));

    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin())) return Judge(BigEndian(b, 16, 4), BigEndian(b, 20, 4), width, height);

    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return PictureHeader::NotAPicture;
    // JPEG: markers from the start; the frame header (any SOF marker) gives height then width.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return PictureHeader::NotAPicture;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        const size_t length = BigEndian(b, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return PictureHeader::NotAPicture;
            return Judge(BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2), width, height);
        }
        if (marker == 0xDA || marker == 0xD9 || length < 2) return PictureHeader::NotAPicture;  // no frame header
        at += 2 + length;
    }
    return PictureHeader::NotAPicture;
}

}  // namespace quelbrin
