// The glyph sheet of the bitmap font: 224 glyphs (Windows-1252 codes 32 to 255), each drawn in white
// within its width from the width table and centred in its 16 x 16 cell the way the text layout
// expects, so that neighbouring glyphs stand one pixel apart. Letters and digits fill their width
// exactly (squeezed or widened to it), so the letters of a word stand evenly apart; marks narrower
// than their width keep their natural shape, centred in it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/assets/glyph_widths.h"
#include "tools/assets/painters.h"
#include "tools/assets/style.h"
#include "tools/assets/text.h"

namespace quelbrin::assets {

std::string FontFolder();

namespace {

constexpr int kBaseline = 12;  // row of the baseline within a cell
constexpr float kPixelSize = 13.0f;

// Unicode of a Windows-1252 code; 0 for the codes that have no character.
uint32_t FromWindows1252(int code) {
    static const uint32_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (code == 127) return 0;
    if (code >= 128 && code < 160) return k80[code - 128];
    return static_cast<uint32_t>(code);
}

struct GlyphBitmap {
    int w = 0, h = 0, left = 0, top = 0;
    std::vector<float> a;
    int inkLeft = 0, inkRight = -1;  // columns with visible ink
};

const float kInkThreshold = 0.30f;

GlyphBitmap Render(FT_Face face, uint32_t cp, float xscale) {
    FT_Matrix m{static_cast<FT_Fixed>(xscale * 65536.0f), 0, 0, 0x10000};
    FT_Set_Transform(face, &m, nullptr);
    GlyphBitmap g;
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    const FT_Bitmap& b = face->glyph->bitmap;
    g.w = static_cast<int>(b.width), g.h = static_cast<int>(b.rows);
    g.left = face->glyph->bitmap_left, g.top = face->glyph->bitmap_top;
    g.a.resize(static_cast<size_t>(g.w) * g.h);
    int minx = 1 << 20, maxx = -1;
    for (int r = 0; r < g.h; ++r)
        for (int c = 0; c < g.w; ++c) {
            float v = b.buffer[r * b.pitch + c] / 255.0f;
            g.a[static_cast<size_t>(r) * g.w + c] = v;
            if (v > kInkThreshold) minx = std::min(minx, c), maxx = std::max(maxx, c);
        }
    g.inkLeft = minx, g.inkRight = maxx;
    return g;
}

int InkWidth(const GlyphBitmap& g) { return g.inkRight >= g.inkLeft ? g.inkRight - g.inkLeft + 1 : 0; }

// Letters and digits of Windows-1252 (the accented ones and the few letters of codes 128 to 159 too).
bool IsLetterOrDigit(int code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) return true;
    switch (code) {
        case 131: case 138: case 140: case 142: case 154: case 156: case 158: case 159: return true;
        default: return code >= 192 && code != 215 && code != 247;
    }
}

// The apostrophes (straight and typographic) stand inside words: drawn over all but one column of
// their width, the letters around them keep the word's spacing.
bool IsApostrophe(int code) { return code == '\'' || code == 146; }

struct Face {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    Face(const std::string& path) {
        if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, path.c_str(), 0, &face) != 0)
            throw std::runtime_error("cannot open font " + path);
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(kPixelSize * 64), 72, 72);
    }
    ~Face() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
};

// Renders the character squeezed or stretched so that its ink is exactly `target` columns wide.
GlyphBitmap FitWidth(FT_Face face, uint32_t cp, int target) {
    GlyphBitmap g = Render(face, cp, 1.0f);
    int natural = InkWidth(g);
    if (natural == 0 || natural == target) return g;
    float scale = static_cast<float>(target) / static_cast<float>(natural);
    GlyphBitmap best = g;
    int bestErr = std::abs(natural - target);
    for (int i = 0; i < 8 && bestErr > 0; ++i) {
        GlyphBitmap t = Render(face, cp, scale);
        int w = InkWidth(t);
        if (w == 0) break;
        int err = std::abs(w - target);
        if (err < bestErr) best = t, bestErr = err;
        scale *= (static_cast<float>(target) + 0.3f * (w < target ? 1.0f : -1.0f)) / static_cast<float>(w);
    }
    // Hinting can skip a width between two scales: a finer search nearest the plain ratio finds it.
    const float ratio = static_cast<float>(target) / static_cast<float>(natural);
    for (int step = 1; step <= 200 && bestErr > 0; ++step)
        for (float sign : {-1.0f, 1.0f}) {
            GlyphBitmap t = Render(face, cp, ratio * (1.0f + sign * 0.002f * static_cast<float>(step)));
            if (InkWidth(t) == target) {
                best = t, bestErr = 0;
                break;
            }
        }
    return best;
}

}  // namespace

Canvas PaintGlyphSheet() {
    Face sans(FontFolder() + "/" + kSansBold);
    Face serif(FontFolder() + "/" + kSerifBold);
    auto widths = GlyphWidths();
    Canvas sheet(256, 256);
    for (int g = 0; g < 224; ++g) {
        int code = g + 32;
        int target = std::min(widths[static_cast<size_t>(g)], 16);
        uint32_t cp = FromWindows1252(code);
        if (code == 173) cp = '-';  // the soft hyphen shows as a hyphen
        int cellX = (g % 16) * 16, cellY = (g / 16) * 16;
        Canvas cell(16, 16);
        if (cp == 0) {
            // Codes without a character show a small hollow box of the glyph's width.
            int x0 = GlyphInkLeft(target);
            cell.RectOutline(static_cast<float>(x0), 3, static_cast<float>(x0 + target), 12, 1.2f, palette::kWhite);
        } else if (IsApostrophe(code)) {
            // A wedge leaning right, thick at the top like a written apostrophe, over all but the
            // last column of its width (the font's own is a thin upright tick).
            const float x0 = static_cast<float>(GlyphInkLeft(target));
            const float ink = static_cast<float>(target - 1);
            cell.Polygon({{x0 + ink * 0.45f, 2.0f}, {x0 + ink, 2.0f}, {x0 + ink * 0.62f, 4.6f}, {x0 + 0.15f, 7.0f}},
                         palette::kWhite);
        } else if (cp != ' ' && cp != 0xA0) {
            // Sans bold throughout; a few letters the table makes very wide (I, J, backquote) read
            // better as serif shapes, which fill more of the width, than as thin sans bars.
            GlyphBitmap natural = Render(sans.face, cp, 1.0f);
            FT_Face face = sans.face;
            if (InkWidth(natural) > 0 && static_cast<float>(target) / static_cast<float>(InkWidth(natural)) > 1.7f) {
                GlyphBitmap s = Render(serif.face, cp, 1.0f);
                if (InkWidth(s) > InkWidth(natural)) face = serif.face;
            }
            // A mark narrower than its width keeps its own shape, centred in the width (a quote or a
            // colon stretched to the width would read as a flat bar); a wider glyph is squeezed, a
            // letter or digit always fits its width.
            GlyphBitmap b = Render(face, cp, 1.0f);
            int shiftX = GlyphInkLeft(target) - b.inkLeft;
            if (InkWidth(b) < target && !IsLetterOrDigit(code)) {
                shiftX += (target - InkWidth(b)) / 2;
            } else {
                b = FitWidth(face, cp, target);
                shiftX = GlyphInkLeft(target) - b.inkLeft;
            }
            int top = kBaseline - b.top;
            if (top < 0) top = 0;  // tall accented capitals are nudged down into the cell
            if (top + b.h > 16 && b.h <= 16 && b.top <= kBaseline) top = 16 - b.h;
            for (int r = 0; r < b.h; ++r)
                for (int c = 0; c < b.w; ++c) {
                    float v = b.a[static_cast<size_t>(r) * b.w + c];
                    int x = c + shiftX, y = r + top;
                    if (v <= 0 || !cell.Inside(x, y)) continue;
                    // Faint fringes outside the counted width are dropped so the width stays exact.
                    if (v <= kInkThreshold && (c < b.inkLeft || c > b.inkRight)) continue;
                    cell.Plot(x, y, palette::kWhite, v);
                }
        }
        // A soft shadow one row below lifts the letters off busy backgrounds without widening them.
        Canvas out(16, 16);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x) {
                float a = cell.At(x, y).a;
                if (a > 0) out.Plot(x, y + 1, Hex(0x000000), a * 0.55f);
            }
        out.Draw(cell, 0, 0);
        sheet.Draw(out, cellX, cellY);
    }
    return sheet;
}

}  // namespace quelbrin::assets
