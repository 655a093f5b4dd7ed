#include "presentation/ansi_text.h"

#include <cstdint>

namespace quelbrin {

namespace {

// Code points of Windows-1252 0x80 to 0x9F (0 where the code page has no character).
constexpr uint32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int CodeOfCodePoint(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp && cp != 0) return 0x80 + i;
    return '?';
}

// Decodes one character at s[i]; returns its length in bytes (0 when the byte does not start a
// valid sequence) and the code point.
size_t Decode(const std::string& s, size_t i, uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    if (b0 < 0x80) { cp = b0; return 1; }
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    return len;
}

}  // namespace

std::vector<int> AnsiCodes(const std::string& utf8) {
    std::vector<int> codes;
    codes.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        const size_t len = Decode(utf8, i, cp);
        if (len == 0) {
            codes.push_back(static_cast<unsigned char>(utf8[i]));
            ++i;
        } else {
            codes.push_back(CodeOfCodePoint(cp));
            i += len;
        }
    }
    return codes;
}

std::vector<size_t> CharacterEnds(const std::string& utf8) {
    std::vector<size_t> ends;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        const size_t len = Decode(utf8, i, cp);
        i += len == 0 ? 1 : len;
        ends.push_back(i);
    }
    return ends;
}

}  // namespace quelbrin
