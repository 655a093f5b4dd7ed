#pragma once
// The visible width of every glyph of the game's bitmap font (glyph g is the character whose
// Windows-1252 code is g + 32). The glyph sheet is drawn to these widths.
#include <array>
#include <cstdint>
#include <string_view>

namespace quelbrin::assets {

inline constexpr std::string_view kGlyphWidthText =
    "4|4|6|13|10|12|10|6|6|6|8|7|4|6|3|8|10|7|9|9|9|9|10|9|9|9|4|4|6|8|6|8|14|11|9|9|11|9|9|10|12|8|10|9|8|13|12|12|8|"
    "13|9|10|10|11|10|15|11|10|11|6|8|6|9|9|8|8|9|8|9|8|8|8|8|4|6|9|4|11|8|8|8|8|7|7|7|8|7|11|9|8|8|6|6|6|9|7|9|7|4|"
    "6|6|10|9|9|8|19|10|5|18|7|11|7|7|3|3|6|6|7|7|13|9|13|7|5|14|7|8|10|4|3|6|11|9|11|9|5|5|5|7|6|4|5|3|7|8|6|8|8|8|"
    "8|8|8|8|8|4|4|5|7|5|7|11|9|8|8|9|8|8|9|10|7|9|8|7|11|10|10|7|11|8|9|9|10|8|13|9|9|9|5|6|5|6|8|7|7|8|7|8|7|7|7|"
    "7|4|5|7|4|9|7|7|7|7|6|6|5|7|6|10|8|7|7|5|5|5|8|6|8|6|4|6|5|7|8|8|6|16|9|5|16|6|9|6|6|3|3|5|5|5|6|11|7|12|6|5|"
    "12|6|7|9";

inline std::array<int, 256> GlyphWidths() {
    std::array<int, 256> w{};
    size_t i = 0;
    int v = 0;
    for (char c : kGlyphWidthText) {
        if (c == '|') {
            if (i < w.size()) w[i++] = v;
            v = 0;
        } else {
            v = v * 10 + (c - '0');
        }
    }
    if (i < w.size()) w[i] = v;
    return w;
}

// The column of the cell where a glyph of visible width w starts, so that the game's pen rule puts
// consecutive glyphs one pixel apart: Nearest((16 - w) / 2), one less for widths 9 and 13.
inline int GlyphInkLeft(int w) {
    double half = (16.0 - w) / 2.0;
    double r = static_cast<double>(static_cast<int64_t>(half));
    double frac = half - r;
    int n = static_cast<int>(r);
    if (frac > 0.5 || (frac == 0.5 && (n % 2) != 0)) ++n;  // halves go to the even neighbour
    return n - ((w == 9 || w == 13) ? 1 : 0);
}

}  // namespace quelbrin::assets
