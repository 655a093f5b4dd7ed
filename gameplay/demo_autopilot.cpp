// The attract demo plays by the autopilot: the paddle stack heads for where the nearest bomb will arrive.
#include <exception>

#include "core/game_globals.h"
#include "gameplay/autopilot.h"
#include "gameplay/modern_play.h"

namespace quelbrin {

// Stops all three paddles unless a round is active and the demo is running. Otherwise it pins the
// stack to any wall it has reached, then lets the autopilot steer it toward the nearest bomb from
// any dropper.
void cPlay::MoveDemoPaddles(bool roundActive, bool demo) {
    cPaddleStack& ps = Paddles;
    cSprite* p1 = ps.Paddle(1);
    if (!p1) return;
    try {
        const float f = Factor();
        if (!(roundActive && demo)) {
            for (int p = 1; p <= 3; ++p)
                if (cSprite* s = ps.Paddle(p)) s->VelocityX = 0;
            return;
        }
        // The right limit is the fixed 555 rather than the playfield's right edge.
        const float left = static_cast<float>(g_rcPlayfield.left), right = 555;
        if (p1->LocationX <= left || p1->LocationX >= right) {
            const float x = p1->LocationX <= left ? left : right;
            for (int p = 1; p <= 3; ++p)
                if (cSprite* s = ps.Paddle(p)) {
                    s->LocationX = x;
                    s->VelocityX = 0;
                }
        }

        // Rebuilt on every call from every dropper's active bombs, holding pointers only.
        m_demoBombs.clear();
        for (const auto& d : m_colDroppers)
            for (const cSprite& b : d->ActiveBombs) m_demoBombs.push_back(&b);
        const cSprite* nearest = Autopilot::NearestBomb(ps, m_demoBombs);
        // With no bomb, or one that is not falling, the paddles keep their current speed and are
        // not stepped.
        if (!nearest || nearest->VelocityY == 0) return;

        int32_t target = ps.m_lngDemoTarget;
        float speed = 0;
        if (Autopilot::Aim(ps, *nearest, p1->LocationX, f, target, speed))
            for (int p = 1; p <= 3; ++p)
                if (cSprite* s = ps.Paddle(p)) s->VelocityX = speed;
        ps.StepPaddles(f);
        // The target is written back so the next call to Aim starts from it.
        ps.m_lngDemoTarget = target;
    } catch (const std::exception&) {
        Host.Beep();
    }
}

}  // namespace quelbrin
