// The small information boxes over play: level complete, the bonus-round result, the pause notice,
// and the get-ready picture with the level's caption.
#include <algorithm>
#include <string>

#include "core/conventions.h"
#include "presentation/info_text.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

using namespace info;
// Shown in the pause box, whose panel is this text's measured width plus 20 pixels, centred on
// kCentreX.
constexpr char kPaused[] = "Paused...Hit 'P' to continue.";

}  // namespace

// Reuses the one shared panel sprite as a plain box (frame 8) and leaves it with this position,
// size and Active set, so any later use of the panel must set its own; with no panel sprite
// nothing is drawn and callers still draw their text.
void frmMain::DrawTextPanel(float x, float y, float width, float height) {
    if (!m_objSprites.m_sprPanel) return;
    cSprite& panel = *m_objSprites.m_sprPanel;
    panel.FrameCurrent = 8;
    panel.LocationX = x;
    panel.LocationY = y;
    panel.Width = width;
    panel.Height = height;
    panel.Active = true;
    panel.SetVertexes();
    panel.Render();
}

void frmMain::DrawLevelResultBox() {
    if (m_blnClosing) return;
    const std::string action = CallToAction(kClickToContinue);
    // Both boxes take the wider of the two texts plus a 20-pixel margin, centred on kCentreX.
    const float width = static_cast<float>(std::max(MeasureString(kClickToContinue), MeasureString(action)) + 20);
    const float left = kCentreX - width / 2;
    struct Row { float y; const char* label; int32_t value; uint32_t color; };
    // Each row's label ends at the centre line and its value ends at x 417, both right-aligned, so
    // the figures line up in a column.
    auto drawRows = [this](const auto& rows) {
        for (const Row& row : rows) {
            DrawString(row.label, kCentreX, row.y, kRight, row.color);
            DrawString(std::to_string(row.value), 417, row.y, kRight, row.color);
        }
    };
    if (m_intGameState == LevelComplete) {
        // Runs on every frame the box is drawn, so this count stays 0 for as long as the
        // level-complete box shows.
        m_session.Play().m_intBombsHandled = 0;
        // The level's figures sit between the points and the call to action, which moves down for them.
        DrawTextPanel(left, 145, width, 185);
        DrawString("Level " + std::to_string(m_session.Level()) + " Complete!", kCentreX, 160, kCentred, kYellow);
        DrawString("You scored " + std::to_string(m_session.Play().m_lngLevelPoints) + " Points!", 417, 190, kRight, kWhite);
        const cPlay::LevelFigures& figures = m_session.Play().m_levelFigures;
        const Row rows[] = {{218, "Bombs Caught:", figures.caught, kFigure},
                            {236, "Let Through:", figures.letThrough, kFigure},
                            {254, "Bombs Missed:", figures.missed, kFigure},
                            {272, "Paddles Left:", m_session.Play().Paddles.ActiveCount(), kFigure}};
        drawRows(rows);
        DrawString(action, kCentreX, 300, kCentred, kAction);
    } else if (m_intGameState == BonusSummary) {
        // The bonus panel spans y 66 to 261, holding the title, four rows and the call to action
        // at 235.
        DrawTextPanel(left, 66, width, 195);
        DrawString("Bonus Round", kCentreX, 75, kCentred, kYellow);
        const Row rows[] = {{125, "Bombs Caught:", m_session.Play().m_lngBombsCaught, kFigure},
                            {145, "Bombs Missed:", m_session.Play().m_lngBombsMissed, kFigure},
                            {165, "Points Missed:", m_session.Play().m_lngPointsMissed, kFigure},
                            {195, "Bonus Points:", m_session.Play().m_lngBonusPoints, kYellow}};
        drawRows(rows);
        DrawString(action, kCentreX, 235, kCentred, kAction);
    }
}

void frmMain::DrawPauseBox() {
    // Drawn only while paused, above the play sprites that stopped updating.
    if (!m_blnPaused) return;
    const float width = static_cast<float>(MeasureString(kPaused) + 20);
    DrawTextPanel(kCentreX - width / 2, 212, width, 21);
    DrawString(kPaused, kCentreX, 216, kCentred, kYellow);
}

void frmMain::DrawGetReady() {
    if (!m_objSprites.m_sprGetReady || !m_objSprites.m_sprGetReady->Active) return;
    m_objSprites.m_sprGetReady->Render();
    DrawLevelCaption();
}

void frmMain::DrawLevelCaption() {
    // DrawGetReady has already checked that this picture exists and is active; nothing here checks
    // again.
    const cSprite& picture = *m_objSprites.m_sprGetReady;
    // The caption sits 50 pixels below the picture's vertical centre, rounded: a picture at y 100
    // with height 80 gives y 190, and its panel runs from 186 for 21 pixels.
    const float y = static_cast<float>(NearestInt(picture.LocationY + picture.Height / 2 + 50));
    // Only Modern mode has per-level captions; every other mode shows the one survival caption.
    const std::string caption = g_intMode == kModeModern ? m_session.Play().m_strLevelCaption : kSurvivalCaption;
    const float width = static_cast<float>(MeasureString(caption) + 20);
    DrawTextPanel(kCentreX - width / 2, y - 4, width, 21);
    DrawString(caption, kCentreX, y, kCentred, kYellow);
}

}  // namespace quelbrin
