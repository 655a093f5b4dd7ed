#pragma once
// All text in the scene: one proportional bitmap font of 16 x 16 glyph cells with a table of the
// visible width of every glyph. Text is measured, laid out on one line or wrapped into a text area,
// and drawn one glyph at a time with the shared glyph sprite.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/game_globals.h"
#include "presentation/presentation_host.h"
#include "presentation/sprite.h"

namespace quelbrin {

class BitmapText {
public:
    explicit BitmapText(PresentationHost& host) : m_host(host) {}

    // The glyph sprite and the width table.
    void InitFont();
    int16_t MeasureString(const std::string& text);
    // alignment 1 left (x is the left edge), 2 centred (x is the centre), 3 right (x is the right edge);
    // wrap: into wrapArea, x and y ignored. A character without a glyph stops the text with a beep.
    void DrawString(const std::string& text, float x, float y, int16_t alignment, uint32_t color, bool wrap,
                    const Rect& wrapArea);
    // DrawString's layout and drawing; throws GameError at a character without a glyph.
    void DrawStringLines(const std::string& text, float x, float y, int16_t alignment, uint32_t color, bool wrap,
                         const Rect& wrapArea);
    // Lets go of the glyph sprite (the device is going).
    void Release() { m_sprFont.reset(); }

    std::unique_ptr<cSprite> m_sprFont;
    std::array<int32_t, 256> m_alngCharWidth{};  // visible width of each glyph

private:
    PresentationHost& m_host;
};

}  // namespace quelbrin
