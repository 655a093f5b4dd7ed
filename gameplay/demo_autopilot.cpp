// The autopilot of the attract demo: the paddle stack heads for where the nearest bomb will arrive.
#include <algorithm>
#include <cmath>

#include "core/game_globals.h"
#include "gameplay/modern_play.h"

namespace quelbrin {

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
        const float left = static_cast<float>(g_rcPlayfield.left), right = 555;
        if (p1->LocationX <= left || p1->LocationX >= right) {
            const float x = p1->LocationX <= left ? left : right;
            for (int p = 1; p <= 3; ++p)
                if (cSprite* s = ps.Paddle(p)) {
                    s->LocationX = x;
                    s->VelocityX = 0;
                }
        }

        const int16_t orientation = ps.m_intOrientation;
        const cSprite* nearest = nullptr;
        for (const auto& d : m_colDroppers)
            for (const cSprite& b : d->ActiveBombs) {
                if (orientation == 2) {
                    if (b.LocationY < static_cast<float>(g_rcPlayfield.bottom) &&
                        (!nearest || b.LocationY < nearest->LocationY))
                        nearest = &b;
                } else if (b.LocationY > 0 && (!nearest || b.LocationY > nearest->LocationY)) {
                    nearest = &b;
                }
            }
        if (!nearest || nearest->VelocityY == 0) return;
        const int32_t y = NearestInt(nearest->LocationY), cx = NearestInt(nearest->CenterX());
        const float vx = nearest->VelocityX, vy = nearest->VelocityY;

        int32_t target = ps.m_lngDemoTarget;
        if (cx != ps.m_lngDemoTarget) {
            int32_t h;
            if (orientation == 2) {
                h = y - (NearestInt(p1->LocationY) + 8);
            } else {
                h = NearestInt(p1->LocationY) - (y + 32);
                for (int p = 2; p <= 3 && h < 0; ++p)
                    if (const cSprite* s = ps.Paddle(p)) h = NearestInt(s->LocationY) - (y + 32);
            }
            const int32_t n = NearestInt(std::fabs(static_cast<float>(h) / (vy * f)));
            const float step = std::fabs(vx * f);
            target = NearestInt(vx * f > 0 ? static_cast<float>(cx) + static_cast<float>(n) * step
                                           : static_cast<float>(cx) - static_cast<float>(n) * step);
            float dist = static_cast<float>(target) - (p1->LocationX + 32);
            if (!nearest->Dangerous) {
                target = dist < 0 ? target - 64 : target + 64;
                dist = static_cast<float>(target) - (p1->LocationX + 32);
            }
            float speed = n == 0 ? 0.0f : std::fabs(dist / static_cast<float>(n));
            speed = std::min(speed, std::fabs(dist));
            if (dist < 0) speed = -speed;
            for (int p = 1; p <= 3; ++p)
                if (cSprite* s = ps.Paddle(p)) s->VelocityX = speed;
        }
        ps.StepPaddles(f);
        ps.m_lngDemoTarget = target;
    } catch (const std::exception&) {
        Host.Beep();
    }
}

}  // namespace quelbrin
