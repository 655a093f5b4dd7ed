// The gameplay and interface layers of a frame, and the opening and closing zoom of the menu
// screens. The layers only draw: the owners have rebuilt the sprites' vertices in the update part.
#include <algorithm>

#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::DrawClassicBombs() {
    for (cSprite& s : m_session.Classic().m_colClassicFalling) s.Render();
}

void frmMain::DrawClassicBomber() {
    if (m_sprClassicBomber && m_sprClassicBomber->Active) m_sprClassicBomber->Render();
}

void frmMain::DrawObstacles() {
    if (m_blnHideObstacles) return;
    for (cSprite& s : m_session.Play().m_colPegSprites) s.Render();
    for (cSprite& s : m_session.Play().m_colSplitterSprites) s.Render();
    for (cSprite& s : m_session.Play().m_colShieldSprites) s.Render();
}

void frmMain::DrawPaddles() {
    if (!m_blnShowPaddles) return;
    for (size_t i = 1; i <= 3; ++i)
        if (cSprite* paddle = m_session.Paddles().Sprites[i].get(); paddle && paddle->Active) paddle->Render();
}

void frmMain::DrawSplash() {
    for (cSprite& s : m_session.Effects().m_colSplash)
        if (s.Active) s.Render();
}

void frmMain::DrawExplosions() {
    for (cSprite& s : m_session.Effects().m_colExplosions) s.Render();
}

void frmMain::DrawGameOver() {
    if (m_sprGameOver && m_sprGameOver->Active) m_sprGameOver->Render();
}

void frmMain::DrawPointer() {
    // In a window the system's own cursor is shown instead.
    if (!g_blnWindowed && m_sprPointer && m_sprPointer->Active) m_sprPointer->Render();
}

namespace {

bool IsZoomingMenu(int16_t state) {
    return state == MainMenu || state == Options || state == Players || state == LevelSelect;
}

}  // namespace

void frmMain::AnimateMenuOverlays() {
    const Rect& r = g_rcPlayfield;
    const float cx = static_cast<float>(Nearest(r.left + (r.right - r.left) / 2.0));
    const float cy = static_cast<float>(Nearest(r.top + (r.bottom - r.top) / 2.0));
    const auto step = static_cast<int16_t>(Nearest(16.0 * g_sngFrameFactor));

    auto spritesOf = [this](int16_t state) -> std::pair<cSprite*, cSprite*> {
        switch (state) {
            case MainMenu: return {m_sprMenuStartup.get(), m_sprOverlayStartup.get()};
            case Options: return {m_sprMenuOptions.get(), m_sprOverlayOptions.get()};
            case Players: return {m_sprMenuPlayers.get(), m_sprOverlayPlayers.get()};
            case LevelSelect: return {m_sprMenuLevels.get(), m_sprOverlayLevels.get()};
            default: return {nullptr, nullptr};
        }
    };
    auto resize = [&](cSprite* s, int32_t size) {
        if (!s) return;
        const float n = static_cast<float>(size);
        s->Width = n;
        s->Height = n;
        s->LocationX = cx - n / 2;
        s->LocationY = cy - n / 2;
        s->SetVertexes();
    };

    // Opening: the current screen grows about the playfield centre; the menu drawing shows it.
    const int16_t state = m_intGameState;
    if (IsZoomingMenu(state) && m_aintOverlayPhase[static_cast<size_t>(state)] == 1) {
        int32_t& size = m_alngOverlaySize[static_cast<size_t>(state)];
        if (size > 255) {
            size = 256;
            m_aintOverlayPhase[static_cast<size_t>(state)] = 0;
        } else {
            size = std::min<int32_t>(size + step, 256);
            auto [screen, overlay] = spritesOf(state);
            resize(screen, size);
            resize(overlay, size);
        }
    }

    // Closing: the screen that was left shrinks, drawn here under the current one.
    const int16_t prev = m_intPrevMenuState;
    if (IsZoomingMenu(prev) && m_aintOverlayPhase[static_cast<size_t>(prev)] == 2) {
        int32_t& size = m_alngOverlaySize[static_cast<size_t>(prev)];
        if (size < 1) {
            size = 0;
            m_aintOverlayPhase[static_cast<size_t>(prev)] = 0;
            return;
        }
        size = std::max<int32_t>(size - step, 0);
        auto [screen, overlay] = spritesOf(prev);
        resize(screen, size);
        resize(overlay, size);
        // At size 0 nothing is left to show (the sprites would keep their last vertices).
        if (size == 0) return;
        if (screen) screen->Render();
        if (overlay) overlay->Render();
    }
}

}  // namespace quelbrin
