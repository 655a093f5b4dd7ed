#pragma once
// Text through FreeType: coverage masks of lines of text and styled drawing onto a canvas.
#include <memory>
#include <string>

#include "tools/assets/canvas.h"

namespace quelbrin::assets {

class Font {
public:
    // `file` is a font file name in the font folder given to the generator.
    Font(const std::string& file, float pixelSize, float horizontalScale = 1.0f);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A white mask of the line (alpha = coverage) with `pad` pixels of room on every side.
    // `baseline` receives the row of the baseline, `inkLeft` the column where the pen started.
    Canvas RenderLine(const std::string& text, int pad, int* baseline, float tracking = 0) const;
    // Pen advance of the line in pixels.
    float Measure(const std::string& text, float tracking = 0) const;
    // Height of a capital letter above the baseline, in pixels.
    float CapHeight() const { return capHeight_; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    float capHeight_ = 0;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    Color fill = Hex(0xFFFFFF);
    Color fillBottom = {0, 0, 0, -1};  // a second colour for a vertical gradient (alpha < 0: none)
    Color outline = {};
    float outlineWidth = 0;
    Color glow = {};
    float glowRadius = 0;
    Color shadow = {};
    int shadowDx = 0, shadowDy = 0;
    float tracking = 0;
};

// Draws one line with its capitals vertically centred on `midY`; x is the left edge, centre or right
// edge by `align`. Returns the pen width.
float DrawText(Canvas& canvas, const Font& font, const std::string& text, float x, float midY, Align align,
               const TextStyle& style);

// Sets the folder that holds the font files.
void SetFontFolder(const std::string& folder);

}  // namespace quelbrin::assets
