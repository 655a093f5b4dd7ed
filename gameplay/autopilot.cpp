#include "gameplay/autopilot.h"

#include <cmath>

#include "core/conventions.h"
#include "core/game_globals.h"

namespace quelbrin {

float Autopilot::Step(const cPaddleStack& stack, const std::vector<const cSprite*>& bombs, float factor) {
    const cSprite* p1 = stack.Paddle(1);
    if (!p1) return 0;
    const float left = static_cast<float>(g_rcPlayfield.left);
    const float highest = static_cast<float>(g_rcPlayfield.right) - 64;
    float x = p1->LocationX;
    if (x <= left) {
        x = left;
        m_sngVelocity = 0;
    } else if (x >= highest) {
        x = highest;
        m_sngVelocity = 0;
    }

    // The bomb nearest the paddles.
    const cSprite* nearest = nullptr;
    for (const cSprite* b : bombs) {
        if (stack.m_intOrientation == 2) {
            if (b->LocationY < static_cast<float>(g_rcPlayfield.bottom) && (!nearest || b->LocationY < nearest->LocationY))
                nearest = b;
        } else if (b->LocationY > 0 && (!nearest || b->LocationY > nearest->LocationY)) {
            nearest = b;
        }
    }
    if (!nearest || nearest->VelocityY == 0) return x;

    const int32_t cx = NearestInt(nearest->CenterX());
    if (cx != m_lngTarget) {
        const int32_t y = NearestInt(nearest->LocationY);
        double h;
        if (stack.m_intOrientation == 2) {
            h = y - NearestInt(stack.Paddle(1)->LocationY + 8);
        } else {
            h = NearestInt(p1->LocationY) - (y + 32);
            for (int p = 2; p <= 3 && h < 0; ++p)
                if (const cSprite* s = stack.Paddle(p)) h = NearestInt(s->LocationY) - (y + 32);
        }
        const double vx = static_cast<double>(nearest->VelocityX) * factor;
        const double vy = static_cast<double>(nearest->VelocityY) * factor;
        const int64_t n = Nearest(std::fabs(h / vy));
        int32_t target = NearestInt(vx > 0 ? cx + n * std::fabs(vx) : cx - n * std::fabs(vx));
        double dist = target - (x + 32);
        if (!nearest->Dangerous) {
            target = dist < 0 ? target - 64 : target + 64;
            dist = target - (x + 32);
        }
        double speed = n == 0 ? 0 : std::fabs(dist / static_cast<double>(n));
        if (speed > std::fabs(dist)) speed = std::fabs(dist);
        m_sngVelocity = static_cast<float>(dist < 0 ? -speed : speed);
        m_lngTarget = target;
    }
    return x + m_sngVelocity;
}

}  // namespace quelbrin
