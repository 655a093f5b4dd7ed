// The form's layers of a frame: thin calls into the presentation classes and play's effects, with
// what each layer shows of the game in progress; and the opening and closing zoom of the menu screens.
#include <algorithm>

#include "core/conventions.h"
#include "gameplay/obstacle_motion.h"
#include "presentation/effects.h"
#include "presentation/sprite_layers.h"
#include "shell/frm_main.h"

namespace quelbrin {

PanelFigures frmMain::CurrentPanelFigures() const {
    PanelFigures f;
    f.mode = g_intMode;
    f.level = m_session.Level();
    f.bonusLevel = m_session.Play().m_blnBonusLevel;
    f.bonusDue = m_session.Play().m_blnBonusDue;
    f.halveBombs = m_session.Classic().m_blnHalveBombs;
    f.bombsHandled = m_session.Play().m_intBombsHandled;
    f.classicBombs = static_cast<int32_t>(m_session.Classic().m_colClassicBombs.Count());
    f.classicCaught = m_session.Classic().m_intClassicCaught;
    return f;
}

void frmMain::DrawScore(int32_t score) { m_objScorePanel.DrawScore(score); }
void frmMain::DrawLevelNumber() { m_objScorePanel.DrawLevelNumber(CurrentPanelFigures()); }
void frmMain::DrawBombCount() { m_objScorePanel.DrawBombCount(CurrentPanelFigures()); }
void frmMain::ZoomLevelIn() { m_objScorePanel.ZoomLevelIn(CurrentPanelFigures(), clock_.Factor()); }
void frmMain::ZoomLevelOut() { m_objScorePanel.ZoomLevelOut(CurrentPanelFigures(), clock_.Factor()); }

void frmMain::DrawString(const std::string& text, float x, float y, int16_t alignment, uint32_t color, bool wrap) {
    // Wrapped text fills the message box's text area.
    m_objText.DrawString(text, x, y, alignment, color, wrap, RegionRect(ScreenRegistry::kMessageBoxSlot, 4));
}
int16_t frmMain::MeasureString(const std::string& text) { return m_objText.MeasureString(text); }

void frmMain::InitBackGround(int16_t background) { m_objBackgrounds.InitBackGround(background); }
void frmMain::CreateStars() { m_objBackgrounds.CreateStars(); }
void frmMain::CreateAsteroids() { m_objBackgrounds.CreateAsteroids(); }
void frmMain::CreateBubbles() { m_objBackgrounds.CreateBubbles(); }
void frmMain::CreateSharks() { m_objBackgrounds.CreateSharks(); }
void frmMain::CreateJunk() { m_objBackgrounds.CreateJunk(); }
void frmMain::CreateCityRow(int16_t style) { m_objBackgrounds.CreateCityRow(style); }

void frmMain::UpdateBackground() {
    m_objBackgrounds.UpdateBackground(m_intBackground, clock_.Factor());
    // The attractor drifts after the scenery of every background.
    if (m_intBackground >= 1 && m_intBackground <= 3) UpdateAttractor();
}

cSprite* frmMain::VisibleAttractor() const {
    const cPlay& play = m_session.Play();
    const bool shown =
        play.m_intEnvEffect != 0 && !m_blnHideObstacles && play.m_sprAttractor && play.m_sprAttractor->Active;
    return shown ? play.m_sprAttractor.get() : nullptr;
}

void frmMain::DrawBackgroundLayers() {
    m_objBackgrounds.DrawBackgroundLayers(m_intBackground, VisibleAttractor(), m_blnShowPaddles);
}

void frmMain::CreateAttractorSprite() { MakeAttractor(m_session.Play()); }
void frmMain::UpdateAttractor() { m_session.MoveAttractor(clock_.Factor()); }

void frmMain::UpdateSparks() { m_session.Effects().UpdateSparks(clock_.Factor()); }
void frmMain::DrawSparks() {
    quelbrin::DrawSparks(m_session.Effects().m_colSparks);
    m_session.Effects().AgeSparks();
}

void frmMain::DrawClassicBombs() { RenderAll(m_session.Classic().m_colClassicFalling); }
void frmMain::DrawClassicBomber() { RenderIfActive(m_objSprites.m_sprClassicBomber); }

void frmMain::DrawObstacles() {
    if (m_blnHideObstacles) return;
    const cPlay& play = m_session.Play();
    RenderAll(play.m_colPegSprites);
    RenderAll(play.m_colSplitterSprites);
    RenderAll(play.m_colShieldSprites);
}

void frmMain::DrawPaddles() {
    if (!m_blnShowPaddles) return;
    for (size_t i = 1; i <= 3; ++i) RenderIfActive(m_session.Paddles().Sprites[i].get());
}

void frmMain::DrawSplash() { RenderActive(m_session.Effects().m_colSplash); }
void frmMain::DrawExplosions() { RenderAll(m_session.Effects().m_colExplosions); }
void frmMain::DrawGameOver() { RenderIfActive(m_objSprites.m_sprGameOver); }

void frmMain::DrawPointer() {
    // In a window the system's own cursor is shown instead.
    if (!g_blnWindowed) RenderIfActive(m_objSprites.m_sprPointer);
}

void frmMain::AnimateMenuOverlays() {
    const Rect& r = g_rcPlayfield;
    const float cx = static_cast<float>(Nearest(r.left + (r.right - r.left) / 2.0));
    const float cy = static_cast<float>(Nearest(r.top + (r.bottom - r.top) / 2.0));
    const auto step = static_cast<int16_t>(Nearest(16.0 * clock_.Factor()));

    // Opening: the current screen grows about the playfield centre; the menu drawing shows it.
    Screen& current = ScreenOf(m_intGameState);
    if (current.Zooms() && current.ZoomPhase() == 1) {
        int32_t& size = current.ZoomSize();
        if (size > 255) {
            size = 256;
            current.ZoomPhase() = 0;
        } else {
            size = std::min<int32_t>(size + step, 256);
            ResizeMenuScreen(current.ZoomPicture(), current.ZoomOverlay(), size, cx, cy);
        }
    }

    // Closing: the screen that was left shrinks, drawn here under the current one.
    Screen& left = ScreenOf(m_intPrevMenuState);
    if (left.Zooms() && left.ZoomPhase() == 2) {
        int32_t& size = left.ZoomSize();
        if (size < 1) {
            size = 0;
            left.ZoomPhase() = 0;
            return;
        }
        size = std::max<int32_t>(size - step, 0);
        cSprite* screen = left.ZoomPicture();
        cSprite* overlay = left.ZoomOverlay();
        ResizeMenuScreen(screen, overlay, size, cx, cy);
        // At size 0 nothing is left to show (the sprites would keep their last vertices).
        if (size == 0) return;
        if (screen) screen->Render();
        if (overlay) overlay->Render();
    }
}

}  // namespace quelbrin
