/*
 * Renders UTF-8 text with FreeType into coverage masks and composites those masks onto a Canvas as
 * glow, shadow, outline and fill layers. One process-wide FreeType library is started on the first
 * font load. Font files are looked up in the folder last given to SetFontFolder, which is read
 * only when a Font is constructed. A Font owns one face that carries a horizontal-scale transform.
 * Measure sums glyph advances, RenderLine rasterises glyphs at sub-pixel pen positions into a
 * padded white mask, and DrawText places that mask so capitals centre on a row, drawing from the
 * back layer (glow) to the front (fill).
 */
#include "tools/assets/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <vector>

namespace quelbrin::assets {

namespace {
// Relative to the working directory until SetFontFolder changes it; fonts already opened keep
// their path.
std::string g_fontFolder = ".";

FT_Library Library() {
    // The lambda runs once per process. If it throws, the static is not initialised, so a later
    // call tries again. The library is never released.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType could not start");
        return l;
    }();
    return lib;
}

// Lenient UTF-8 decode: the lead byte gives its payload bits and how many continuation bytes
// follow, and each continuation byte adds its low six bits. For example, C3 A9 gives 0x03 and then
// (0x03 << 6) | 0x29 = 0xE9. A byte below 0xC0 is taken as its own code point.
std::vector<uint32_t> Codepoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) cp = c & 0x07, extra = 3;
        else if (c >= 0xE0) cp = c & 0x0F, extra = 2;
        else if (c >= 0xC0) cp = c & 0x1F, extra = 1;
        ++i;
        // Stops at the end of the string, so a cut-off sequence yields the bits gathered so far
        // rather than reading past the end.
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}
}  // namespace

void SetFontFolder(const std::string& folder) { g_fontFolder = folder; }

struct Font::Impl {
    FT_Face face = nullptr;
    float scale = 1.0f;
};

// Sizes are in FreeType fixed point: 26.6 for the character size and 16.16 for the matrix. At 72
// dpi, points equal pixels. A pixelSize of 24 is passed as 1536, and a scale of 0.9 becomes about
// 58982 against 0x10000 for 1.0.
Font::Font(const std::string& file, float pixelSize, float horizontalScale) : impl_(std::make_unique<Impl>()) {
    std::string path = g_fontFolder + "/" + file;
    if (FT_New_Face(Library(), path.c_str(), 0, &impl_->face) != 0)
        throw std::runtime_error("cannot open font " + path);
    FT_Set_Char_Size(impl_->face, 0, static_cast<FT_F26Dot6>(pixelSize * 64.0f), 72, 72);
    impl_->scale = horizontalScale;
    FT_Matrix m{static_cast<FT_Fixed>(horizontalScale * 65536.0f), 0, 0, 0x10000};
    FT_Set_Transform(impl_->face, &m, nullptr);
    // The cap height is the top of the rendered 'H' above the baseline, with the scale transform
    // applied. If 'H' cannot load, CapHeight stays 0.
    if (FT_Load_Char(impl_->face, 'H', FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0)
        capHeight_ = static_cast<float>(impl_->face->glyph->bitmap_top);
}

Font::~Font() {
    if (impl_ && impl_->face) FT_Done_Face(impl_->face);
}

// Advances are read with the face's scaled transform, so they already include horizontalScale.
// Tracking goes only between glyphs, and a glyph that fails to load adds neither advance nor
// tracking. Two 10 px glyphs with tracking 2 measure 22.
float Font::Measure(const std::string& text, float tracking) const {
    float pen = 0;
    auto cps = Codepoints(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (FT_Load_Char(impl_->face, cps[i], FT_LOAD_TARGET_LIGHT) != 0) continue;
        pen += static_cast<float>(impl_->face->glyph->advance.x) / 64.0f;
        if (i + 1 < cps.size()) pen += tracking;
    }
    return pen;
}

Canvas Font::RenderLine(const std::string& text, int pad, int* baseline, float tracking) const {
    FT_Face face = impl_->face;
    float asc = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    float desc = -static_cast<float>(face->size->metrics.descender) / 64.0f;
    // Four spare columns beyond the padding leave room for glyph ink that overhangs the measured
    // advance.
    int width = static_cast<int>(std::ceil(Measure(text, tracking))) + 2 * pad + 4;
    int height = static_cast<int>(std::ceil(asc + desc)) + 2 * pad;
    Canvas mask(width, height);
    int base = pad + static_cast<int>(std::ceil(asc));
    float pen = static_cast<float>(pad);
    for (uint32_t cp : Codepoints(text)) {
        // The fractional part of the pen becomes a 26.6 offset in the transform, so the bitmap is
        // rendered at its sub-pixel position and then placed at floor(pen). A pen of 12.75 gives
        // an offset of 48/64.
        FT_Vector delta{static_cast<FT_Pos>((pen - std::floor(pen)) * 64.0f), 0};
        FT_Matrix m{static_cast<FT_Fixed>(impl_->scale * 65536.0f), 0, 0, 0x10000};
        FT_Set_Transform(face, &m, &delta);
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
        FT_GlyphSlot g = face->glyph;
        int ox = static_cast<int>(std::floor(pen)) + g->bitmap_left;
        int oy = base - g->bitmap_top;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned c = 0; c < g->bitmap.width; ++c) {
                // Each row starts pitch bytes after the previous one. Coverage is one byte per
                // pixel scaled to 0..1, and overlapping glyphs add their coverage up to a cap of
                // 1.
                float v = g->bitmap.buffer[r * static_cast<unsigned>(g->bitmap.pitch) + c] / 255.0f;
                if (v <= 0) continue;
                int x = ox + static_cast<int>(c), y = oy + static_cast<int>(r);
                if (!mask.Inside(x, y)) continue;
                Canvas::Px& p = mask.At(x, y);
                float a = std::min(1.0f, p.a + v);
                p = {a, a, a, a};
            }
        pen += static_cast<float>(g->advance.x) / 64.0f + tracking;
    }
    // Restores the transform without the last pen offset, so later Measure calls and loads are not
    // shifted.
    FT_Matrix m{static_cast<FT_Fixed>(impl_->scale * 65536.0f), 0, 0, 0x10000};
    FT_Set_Transform(face, &m, nullptr);
    if (baseline) *baseline = base;
    return mask;
}

float DrawText(Canvas& canvas, const Font& font, const std::string& text, float x, float midY, Align align,
               const TextStyle& st) {
    // Padding leaves room for the outline dilation and for a blur reaching 1.5 × glowRadius, plus
    // 2 pixels.
    int pad = static_cast<int>(std::ceil(std::max(st.outlineWidth, st.glowRadius * 1.5f))) + 2;
    int base = 0;
    Canvas mask = font.RenderLine(text, pad, &base, st.tracking);
    float w = font.Measure(text, st.tracking);
    float left = align == Align::Left ? x : align == Align::Center ? x - w / 2 : x - w;
    // The mask's pen starts at pad, so the mask is moved left by pad to put the ink at `left`.
    int dx = static_cast<int>(std::lround(left)) - pad;
    // Puts the mask's baseline at midY + capHeight/2, so capitals span midY ± capHeight/2. With
    // midY 100, cap height 20 and base 30, dy is 80 and the baseline lands on row 110.
    int dy = static_cast<int>(std::lround(midY + font.CapHeight() / 2.0f)) - base;
    if (st.glowRadius > 0 && st.glow.a > 0) {
        // When there is an outline, the glow is blurred from the dilated mask so it surrounds the
        // outline. It is drawn first so every later layer covers it.
        Canvas g = (st.outlineWidth > 0 ? mask.Dilated(st.outlineWidth) : mask).Blurred(st.glowRadius);
        canvas.DrawTinted(g, dx, dy, st.glow, Blend::Over);
    }
    if (st.shadow.a > 0) {
        Canvas s = st.outlineWidth > 0 ? mask.Dilated(st.outlineWidth) : mask;
        canvas.DrawTinted(s, dx + st.shadowDx, dy + st.shadowDy, st.shadow);
    }
    if (st.outlineWidth > 0 && st.outline.a > 0) canvas.DrawTinted(mask.Dilated(st.outlineWidth), dx, dy, st.outline);
    if (st.fillBottom.a < 0) {
        canvas.DrawTinted(mask, dx, dy, st.fill);
    } else {
        // The gradient runs from fill at the cap top to fillBottom at the baseline and is clamped
        // outside that span. With base 30 and cap height 20, row 19 has t = (19.5 − 10)/20 =
        // 0.475.
        float top = static_cast<float>(base) - font.CapHeight(), bottom = static_cast<float>(base);
        for (int y = 0; y < mask.H(); ++y) {
            Color c = Mix(st.fill, st.fillBottom, Clamp01((static_cast<float>(y) + 0.5f - top) / (bottom - top)));
            for (int xx = 0; xx < mask.W(); ++xx) {
                float a = mask.At(xx, y).a;
                if (a > 0) canvas.Plot(xx + dx, y + dy, c, a);
            }
        }
    }
    // Returns the measured pen width, not the width of the padded mask.
    return w;
}

}  // namespace quelbrin::assets
