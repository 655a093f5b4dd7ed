#include "presentation/bitmap_text.h"

#include <string>
#include <utility>
#include <vector>

#include "presentation/ansi_text.h"
#include "presentation/sprite_builder.h"
#include "presentation/textures.h"
#include "core/conventions.h"

namespace quelbrin {

namespace {

// Visible width of each glyph (space first), in pixels, centred in its 16-pixel cell.
constexpr const char* kCharWidths =
    "4|4|6|13|10|12|10|6|6|6|8|7|4|6|3|8|10|7|9|9|9|9|10|9|9|9|4|4|6|8|6|8|14|11|9|9|11|9|9|10|12|8|10|9|8|13|"
    "12|12|8|13|9|10|10|11|10|15|11|10|11|6|8|6|9|9|8|8|9|8|9|8|8|8|8|4|6|9|4|11|8|8|8|8|7|7|7|8|7|11|9|8|8|6|6|"
    "6|9|7|9|7|4|6|6|10|9|9|8|19|10|5|18|7|11|7|7|3|3|6|6|7|7|13|9|13|7|5|14|7|8|10|4|3|6|11|9|11|9|5|5|5|7|6|4|"
    "5|3|7|8|6|8|8|8|8|8|8|8|8|4|4|5|7|5|7|11|9|8|8|9|8|8|9|10|7|9|8|7|11|10|10|7|11|8|9|9|10|8|13|9|9|9|5|6|5|6|"
    "8|7|7|8|7|8|7|7|7|7|4|5|7|4|9|7|7|7|7|6|6|5|7|6|10|8|7|7|5|5|5|8|6|8|6|4|6|5|7|8|8|6|16|9|5|16|6|9|6|6|3|3|"
    "5|5|5|6|11|7|12|6|5|12|6|7|9";

constexpr int kCell = 16;
constexpr int kLineHeight = 16;

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Splits at every single space: consecutive spaces give empty words.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        const size_t p = text.find(' ', start);
        if (p == std::string::npos) {
            words.push_back(text.substr(start));
            return words;
        }
        words.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

}  // namespace

void BitmapText::InitFont() {
    m_sprFont = BuildSprite({18, 16, 255, 0.0625f, 0, 16, 16, 50, 50, 1, false, true});
    m_sprFont->SetVertexes();
    m_alngCharWidth.fill(0);
    const std::string table = kCharWidths;
    size_t start = 0;
    for (size_t i = 0; i < m_alngCharWidth.size(); ++i) {
        const size_t p = table.find('|', start);
        const std::string field = table.substr(start, p == std::string::npos ? std::string::npos : p - start);
        m_alngCharWidth[i] = field.empty() ? 0 : std::stoi(field);
        if (p == std::string::npos) break;
        start = p + 1;
    }
}

int16_t BitmapText::MeasureString(const std::string& text) {
    const std::vector<int> codes = AnsiCodes(text);
    int32_t width = 0;
    for (int code : codes) {
        if (code < 32) throw GameError(kErrSubscript, "MeasureString", "Subscript out of range");
        width += m_alngCharWidth[static_cast<size_t>(code - 32)];
    }
    return static_cast<int16_t>(width + static_cast<int32_t>(codes.size()) - 1);
}

namespace {

// Places and draws one glyph at the pen; returns the next pen position.
float PlaceGlyph(cSprite& font, const std::array<int32_t, 256>& widths, int code, float pen, float y,
                 uint32_t color) {
    const int g = code - 32;
    const int32_t w = widths[static_cast<size_t>(g)];
    const bool narrowOdd = w == 9 || w == 13;
    const float offset = static_cast<float>(Nearest((kCell - w) / 2.0));
    const float cellX = pen - offset + (narrowOdd ? 1.0f : 0.0f);
    font.LocationX = cellX;
    font.LocationY = y;
    font.FrameCurrent = static_cast<float>(g);
    font.Color = color;
    font.SetVertexes();
    float next = static_cast<float>(Nearest(static_cast<double>(cellX) + kCell - offset));
    if (w % 2 == 0 || narrowOdd) next += 1;
    font.Render();
    return next;
}

}  // namespace

void BitmapText::DrawString(const std::string& text, float x, float y, int16_t alignment, uint32_t color, bool wrap,
                            const Rect& wrapArea) {
    if (!m_sprFont) return;
    // A character without a glyph met while measuring stops the text with a beep, like one met
    // while drawing; it does not end the rest of the frame.
    try {
        DrawStringLines(text, x, y, alignment, color, wrap, wrapArea);
    } catch (const GameError&) {
        m_host.Beep();
    }
}

void BitmapText::DrawStringLines(const std::string& text, float x, float y, int16_t alignment, uint32_t color,
                                 bool wrap, const Rect& wrapArea) {
    cSprite& font = *m_sprFont;
    // Draws a line's glyphs from the pen on; false when it met a character without a glyph.
    auto drawLine = [&](const std::string& line, float pen, float top) {
        for (int code : AnsiCodes(line)) {
            if (code < 32) {
                m_host.Beep();
                return false;
            }
            pen = PlaceGlyph(font, m_alngCharWidth, code, pen, top, color);
        }
        return true;
    };

    if (!wrap) {
        float pen = 0;
        switch (alignment) {
            case 1: pen = x; break;
            case 2: pen = x - static_cast<float>(MeasureString(text) / 2); break;
            case 3: pen = x - static_cast<float>(MeasureString(text)); break;
            default: pen = 0; break;
        }
        drawLine(text, pen, y);
        return;
    }

    const Rect& area = wrapArea;
    const int32_t areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    // Lay out the lines, each measured as it will be drawn: its words with one space between each
    // two, a space taking its glyph and the pixel on each side. A line takes words while it fits the
    // text area, so the text stays on the box's panel.
    std::vector<std::pair<std::string, int32_t>> lines;
    std::vector<std::string> words = SplitWords(text);
    std::string line;
    for (size_t i = 0; i < words.size();) {
        const std::string& word = words[i];
        const std::string withWord = Trim(line + " " + word);
        if (MeasureString(withWord) <= areaWidth) {
            line = withWord;
            ++i;
            continue;
        }
        if (!line.empty()) {
            // The line ends before this word; the word starts the next line.
            lines.emplace_back(line, MeasureString(line));
            line.clear();
            continue;
        }
        if (word.empty()) {
            ++i;  // nothing to place (an area too small even for an empty line)
            continue;
        }
        // The word does not fit even on a line of its own: break it after as many characters as
        // fit (at least one), and go on with the rest.
        const std::vector<size_t> cuts = CharacterEnds(word);
        size_t take = cuts.front();
        for (size_t c : cuts) {
            if (MeasureString(word.substr(0, c)) > areaWidth) break;
            take = c;
        }
        const std::string piece = word.substr(0, take);
        lines.emplace_back(piece, MeasureString(piece));
        words[i] = word.substr(take);
        if (words[i].empty()) ++i;
    }
    // The last line; an empty text is one empty line.
    if (!line.empty() || lines.empty()) lines.emplace_back(line, MeasureString(line));

    float top = static_cast<float>(area.top + (areaHeight - static_cast<int32_t>(lines.size()) * kLineHeight) / 2);
    for (const auto& [lineText, lineWidth] : lines) {
        float pen = 0;
        switch (alignment) {
            case 1: pen = static_cast<float>(area.left); break;
            case 2: pen = static_cast<float>(area.left + areaWidth / 2 - lineWidth / 2); break;
            case 3: pen = static_cast<float>(area.right - lineWidth); break;
            default: pen = 0; break;
        }
        if (!drawLine(lineText, pen, top)) return;
        top += kLineHeight;
    }
}

}  // namespace quelbrin
