// Environment effects and the short-lived effect pieces: the drifting attractor, the bobbing and
// frame cycling of the Modern level objects, sparks and explosion pieces.
#include "core/conventions.h"
#include "gameplay/obstacle_motion.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {
float L() { return static_cast<float>(g_rcPlayfield.left); }
float T() { return static_cast<float>(g_rcPlayfield.top); }
float R() { return static_cast<float>(g_rcPlayfield.right); }
float B() { return static_cast<float>(g_rcPlayfield.bottom); }
}  // namespace

void frmMain::UpdateAttractor() { MoveAttractor(m_play, g_sngFrameFactor); }

void frmMain::DrawAttractor() {
    if (m_intEnvEffect != 0 && !m_blnHideObstacles && m_sprAttractor && m_sprAttractor->Active) m_sprAttractor->Render();
}

void frmMain::AnimateObstacles() { quelbrin::AnimateObstacles(m_play, g_sngFrameFactor); }

void frmMain::UpdateSparks() {
    for (cSprite& s : m_colSparks) {
        s.LocationX += s.VelocityX;
        s.LocationY += s.VelocityY;
        if (s.LocationX < L() || s.LocationX > R() || s.LocationY < T() || s.LocationY > B()) s.Active = false;
        // Sparks fall twice as fast as they move sideways.
        s.LocationY += s.VelocityY;
        s.AnimTheta += s.AnimSpeed * g_sngFrameFactor;
        if (s.AnimTheta > 1) {
            s.AnimTheta = 0;
            s.FrameCurrent += 1;
            if (s.FrameCurrent >= s.EndFrame) s.FrameCurrent = s.StartFrame;
        }
        s.SetVertexes();
    }
}

void frmMain::DrawSparks() {
    // From the last to the first; a spark that has ended is drawn once more, then removed.
    for (size_t pos = m_colSparks.Count(); pos >= 1; --pos) {
        cSprite* s = m_colSparks.Item1(pos);
        s->Render();
        s->Age();
        if (!s->Active) m_colSparks.RemoveAt(pos);
    }
}

void frmMain::UpdateExplosions() {
    try {
        for (const auto& piece : m_colExplosions.Items()) {
            cSprite& s = *piece;
            s.LocationY -= s.VelocityY;  // a positive velocity moves it up
            s.LocationX += s.VelocityX;
            s.AnimTheta += s.AnimSpeed * g_sngFrameFactor;
            if (s.AnimTheta > 1) {
                s.AnimTheta = 0;
                s.FrameCurrent += 1;
                if (s.FrameCurrent >= s.FramesTotal) s.FrameCurrent = 0;
                // A piece's life counts frame steps, not frames.
                s.Age();
                if (!s.Active) m_colExplosions.Remove(SpriteKey(s.Index));
            }
            s.SetVertexes();
            if (s.LocationY >= B() + 64) m_colExplosions.Remove(SpriteKey(s.Index));
        }
    } catch (const GameError&) {
        if (m_platform.system) m_platform.system->Beep();
    }
}

}  // namespace quelbrin
