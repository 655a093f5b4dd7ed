/*
 * Converts between UTF-8 text and single Windows-1252 bytes, and folds text for comparison without
 * regard to case. Each public function walks the text with NextCodePoint. ToWindows1252 and kHigh
 * map code points to bytes and back, and AppendUtf8 writes code points out as UTF-8.
 * Utf8ToWindows1252 writes '?' for anything it cannot map, while FoldCase copies broken sequences
 * unchanged.
 */
#include "level_data/text_codepage.h"

#include <cstdint>

namespace quelbrin {
namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones map to the C1 control of the same value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The four branches give 1 to 4 bytes; for example 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one UTF-8 character at pos and moves pos past it; kInvalid for a broken sequence.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
    // pos has to be below s.size(); each caller's loop or position ensures that.
    const auto b0 = static_cast<uint8_t>(s[pos++]);
    if (b0 < 0x80) return b0;
    int extra;
    char32_t cp;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return kInvalid;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size()) return kInvalid;
        const auto b = static_cast<uint8_t>(s[pos]);
        if ((b & 0xC0) != 0x80) return kInvalid;
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    // The minimum for each length refuses overlong forms: C0 80 decodes to 0, which is below 0x80,
    // so it is invalid. Surrogates and values past 0x10FFFF are refused as well.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
    return cp;
}

int ToWindows1252(char32_t cp) {
    // Bytes 0x00..0x7F and 0xA0..0xFF equal their code points; only the 32 bytes in between need
    // the table.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

}  // namespace

Windows1252Char NextWindows1252Char(std::string_view utf8, size_t pos) {
    size_t next = pos;
    const char32_t cp = NextCodePoint(utf8, next);
    // A broken sequence passes its first byte through and advances by one, whereas
    // Utf8ToWindows1252 writes '?' for it.
    if (cp == kInvalid) return {1, static_cast<uint8_t>(utf8[pos])};
    const int code = ToWindows1252(cp);
    return {next - pos, code < 0 ? '?' : code};
}

namespace {

char32_t FoldCodePoint(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    // Latin-1 capitals 0xC0..0xDE sit 32 below their small forms; 0xD7 is the multiplication sign
    // and is left as it is.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    switch (cp) {
        case 0x0160: return 0x0161;  // S caron
        case 0x0152: return 0x0153;  // OE
        case 0x017D: return 0x017E;  // Z caron
        case 0x0178: return 0x00FF;  // Y diaeresis
        default: return cp;
    }
}

}  // namespace

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = NextCodePoint(utf8, pos);
        const int b = cp == kInvalid ? -1 : ToWindows1252(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        if (b >= 0x80 && b < 0xA0)
            AppendUtf8(out, kHigh[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::string FoldCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        const char32_t cp = NextCodePoint(utf8, pos);
        // A broken sequence is copied as read, so its bytes still tell keys apart.
        if (cp == kInvalid)
            out.append(utf8.substr(start, pos - start));
        else
            AppendUtf8(out, FoldCodePoint(cp));
    }
    return out;
}

}  // namespace quelbrin
