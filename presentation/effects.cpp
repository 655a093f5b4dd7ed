// Environment effects and the short-lived effect pieces: the drifting attractor and the sparks (the
// level objects and the explosion pieces move with play's frame).
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {
float L() { return static_cast<float>(g_rcPlayfield.left); }
float T() { return static_cast<float>(g_rcPlayfield.top); }
float R() { return static_cast<float>(g_rcPlayfield.right); }
float B() { return static_cast<float>(g_rcPlayfield.bottom); }
}  // namespace

void frmMain::UpdateAttractor() { m_session.MoveAttractor(g_sngFrameFactor); }

void frmMain::DrawAttractor() {
    const cPlay& play = m_session.Play();
    if (play.m_intEnvEffect != 0 && !m_blnHideObstacles && play.m_sprAttractor && play.m_sprAttractor->Active)
        play.m_sprAttractor->Render();
}

void frmMain::UpdateSparks() {
    for (cSprite& s : m_session.Effects().m_colSparks) {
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
    for (size_t pos = m_session.Effects().m_colSparks.Count(); pos >= 1; --pos) {
        cSprite* s = m_session.Effects().m_colSparks.Item1(pos);
        s->Render();
        s->Age();
        if (!s->Active) m_session.Effects().m_colSparks.RemoveAt(pos);
    }
}

}  // namespace quelbrin
