#include "presentation/score_panel.h"

#include <cstdio>
#include <string>

#include "core/conventions.h"
#include "core/game_globals.h"
#include "presentation/graphics_globals.h"
#include "presentation/sprite_builder.h"

namespace quelbrin {

namespace {

constexpr float kPanelY = 435;
constexpr float kDigitPitch = 34;
constexpr float kZoomCentreX = 317;
constexpr float kZoomCentreY = 216;

// The value with at least `digits` digits, leading zeros filling.
std::string ZeroPadded(int32_t value, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", digits, static_cast<int>(value));
    return buf;
}

// Draws each digit of the text with the digit sprite, the first at x0, 34 pixels apart.
void DrawPanelNumber(cSprite& digit, const std::string& text, float x0) {
    float x = x0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit.LocationX = x;
            digit.LocationY = kPanelY;
            digit.FrameCurrent = static_cast<float>(c - '0');
            digit.SetVertexes();
            digit.Render();
        }
        x += kDigitPitch;
    }
}

// The sprite's own clipping cuts one edge of each axis; a digit taller than the playfield is cut at
// the playfield's top here, by showing only the lower part of its frame, and at the bottom by the sprite.
void ClipTopToPlayfield(cSprite& digit) {
    const auto top = static_cast<float>(g_rcPlayfield.top);
    if (digit.LocationY >= top) return;
    const float cut = top - digit.LocationY, height = digit.Height, dims = digit.AnimDimensions;
    const auto row = static_cast<float>(static_cast<int>(digit.FrameCurrent) / digit.FramesPerRow);
    digit.AnimDimensionsY = dims * (height - cut) / height;
    // The frame's top row of texels moves down by the share cut off; the rows above it keep their place.
    digit.RowOffset = row * (dims - digit.AnimDimensionsY) + dims * cut / height;
    digit.LocationY = top;
    digit.Height = height - cut;
}

// Draws the zooming level number at size n about the playfield centre; digits overlap by a pixel.
void DrawZoomText(cSprite& digit, const std::string& text, int16_t size) {
    // Blown up from a small digit: sampled smoothly, so its edges stay soft rather than blocky.
    struct Smooth {
        Smooth() { if (g_objDevice) g_objDevice->SetSmoothSampling(true); }
        ~Smooth() { if (g_objDevice) g_objDevice->SetSmoothSampling(false); }
    } smooth;
    const float n = size;
    const float x0 = text.size() == 1 ? static_cast<float>(Nearest(kZoomCentreX - n / 2)) : kZoomCentreX - n;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') continue;
        const float k = static_cast<float>(i);
        digit.Width = n;
        digit.Height = n;
        digit.LocationX = x0 + k * n - k;
        digit.LocationY = kZoomCentreY - n / 2;
        digit.FrameCurrent = static_cast<float>(c - '0');
        ClipTopToPlayfield(digit);
        digit.SetVertexes();
        digit.Render();
        digit.RowOffset = 0;
        digit.AnimDimensionsY = digit.AnimDimensions;
    }
}

}  // namespace

void ScorePanel::CreateDigitSprite() {
    m_sprDigit = BuildSprite({12, 4, 10, 0.25f, 0, 32, 32, 0, 0, 1, true, false});
}

void ScorePanel::CreateZoomDigitSprite() {
    // Clipped to the playfield: at its largest the number must not cover the score panel.
    m_sprZoomDigit = BuildSprite({12, 4, 10, 0.25f, 0, 32, 32, 0, 0, 1, false, true});
}

void ScorePanel::DrawScore(int32_t score) {
    if (!m_sprDigit) return;
    DrawPanelNumber(*m_sprDigit, ZeroPadded(score, 7), 74);
}

void ScorePanel::DrawLevelNumber(const PanelFigures& figures) {
    // After a miss Survival's level is set two back (the next start adds one) with the bombs halved:
    // the box shows the level about to be played, level 1's miss included.
    const int32_t level = figures.level + (figures.halveBombs ? 1 : 0);
    if (!m_sprDigit || figures.bonusLevel || level < 0) return;
    DrawPanelNumber(*m_sprDigit, ZeroPadded(level, 2), 375);
}

void ScorePanel::DrawBombCount(const PanelFigures& figures) {
    if (!m_sprDigit) return;
    int32_t count = 0;
    if (figures.mode == kModeModern) {
        count = figures.bombsHandled;
    } else {
        const int32_t bombs = figures.classicBombs;
        count = bombs == 0 || figures.classicCaught == 0 ? 0 : bombs - figures.classicCaught;
    }
    if (count < 0) return;
    DrawPanelNumber(*m_sprDigit, ZeroPadded(count, 3), 522);
}

void ScorePanel::ZoomLevelIn(const PanelFigures& figures, float factor) {
    if (!m_blnZoomIn || figures.bonusDue || figures.bonusLevel || !m_sprZoomDigit) return;
    cSprite& digit = *m_sprZoomDigit;
    if (figures.mode == kModeClassic) {
        // The number is fixed when the zoom starts.
        if (!digit.Active) {
            m_strZoomInText = std::to_string(figures.level + 1);
            digit.Active = true;
        }
    } else {
        m_strZoomInText = std::to_string(figures.level);
    }
    if (m_intZoomSize > 800) {
        m_intZoomSize = 8;
        m_blnZoomIn = false;
        digit.Active = false;
        return;
    }
    m_intZoomSize = static_cast<int16_t>(Nearest(m_intZoomSize + 24.0 * factor));
    DrawZoomText(digit, m_strZoomInText, m_intZoomSize);
}

void ScorePanel::ZoomLevelOut(const PanelFigures& figures, float factor) {
    if (!m_blnZoomOut || !m_sprZoomDigit) return;
    cSprite& digit = *m_sprZoomDigit;
    if (!digit.Active) {
        m_strZoomOutText = std::to_string(figures.level + 1);
        if (m_strZoomOutText == "0") m_strZoomOutText = "1";
        digit.Active = true;
    }
    if (m_intZoomSize < 8) {
        m_intZoomSize = 8;
        m_blnZoomOut = false;
        digit.Active = false;
        return;
    }
    m_intZoomSize = static_cast<int16_t>(Nearest(m_intZoomSize - 24.0 * factor));
    DrawZoomText(digit, m_strZoomOutText, m_intZoomSize);
}

void ScorePanel::Release() {
    m_sprDigit.reset();
    m_sprZoomDigit.reset();
}

}  // namespace quelbrin
