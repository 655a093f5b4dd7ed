/*
 * Steers the paddle stack toward the bomb it will meet. NearestBomb picks the bomb closest to the
 * paddles, and Aim predicts where that bomb will be, in x, when it reaches the paddle height. Aim
 * then sets a per-frame speed that gets the stack there as the bomb arrives. Step keeps the
 * remembered speed and target between frames, keeps the stack inside the playfield, and returns
 * the stack's new left edge.
 */
#include "gameplay/autopilot.h"

#include <algorithm>
#include <cmath>

#include "core/conventions.h"
#include "core/game_globals.h"

namespace quelbrin {

const cSprite* Autopilot::NearestBomb(const cPaddleStack& stack, const std::vector<const cSprite*>& bombs) {
    const cSprite* nearest = nullptr;
    for (const cSprite* b : bombs) {
        // Orientation 2 means bombs travel upward: the nearest is the smallest Y still above the
        // playfield bottom; otherwise it is the largest Y below the top.
        if (stack.m_intOrientation == 2) {
            if (b->LocationY < static_cast<float>(g_rcPlayfield.bottom) && (!nearest || b->LocationY < nearest->LocationY))
                nearest = b;
        } else if (b->LocationY > 0 && (!nearest || b->LocationY > nearest->LocationY)) {
            nearest = b;
        }
    }
    return nearest;
}

bool Autopilot::Aim(const cPaddleStack& stack, const cSprite& bomb, float left, float factor, int32_t& target,
                    float& speed) {
    const cSprite* p1 = stack.Paddle(1);
    const int32_t cx = NearestInt(bomb.CenterX());
    // A centre equal to the remembered target leaves the earlier speed in force.
    if (!p1 || cx == target) return false;
    const int32_t y = NearestInt(bomb.LocationY);
    const float vx = bomb.VelocityX, vy = bomb.VelocityY;
    // How far the bomb has to fall to the paddle that will meet it (the next one down while it is
    // already past the first), and in how many frames.
    int32_t h;
    if (stack.m_intOrientation == 2) {
        h = y - (NearestInt(p1->LocationY) + 8);
    } else {
        h = NearestInt(p1->LocationY) - (y + 32);
        // When the bomb is already past paddle 1 (h below 0), the first of paddles 2 and 3 still
        // below it sets the distance.
        for (int p = 2; p <= 3 && h < 0; ++p)
            if (const cSprite* s = stack.Paddle(p)) h = NearestInt(s->LocationY) - (y + 32);
    }
    // Frames until contact: h 200 at a fall of 4 per frame (factor 1) gives n = 50.
    const int32_t n = NearestInt(std::fabs(static_cast<float>(h) / (vy * factor)));
    const float step = std::fabs(vx * factor);
    // Predicted arrival x: centre 300 drifting 2 per frame for 50 frames gives a target of 400.
    target = NearestInt(vx * factor > 0 ? static_cast<float>(cx) + static_cast<float>(n) * step
                                        : static_cast<float>(cx) - static_cast<float>(n) * step);
    // The distance is measured from left+32, the centre of a stack 64 wide (Step keeps the left
    // edge at most right-64).
    float dist = static_cast<float>(target) - (left + 32);
    if (!bomb.Dangerous) {
        // For a harmless bomb the target moves 64 further from the stack centre, so the bomb lands
        // beyond the stack's edge instead of on it.
        target = dist < 0 ? target - 64 : target + 64;
        dist = static_cast<float>(target) - (left + 32);
    }
    // Spreads the distance over the frames left (dist 100 over 50 frames is 2 per frame); the cap
    // at the whole distance keeps the stack from passing the target in one step, and n of 0 gives
    // no movement.
    speed = n == 0 ? 0.0f : std::fabs(dist / static_cast<float>(n));
    speed = std::min(speed, std::fabs(dist));
    if (dist < 0) speed = -speed;
    return true;
}

float Autopilot::Step(const cPaddleStack& stack, const std::vector<const cSprite*>& bombs, float factor) {
    const cSprite* p1 = stack.Paddle(1);
    if (!p1) return 0;
    const float left = static_cast<float>(g_rcPlayfield.left);
    const float highest = static_cast<float>(g_rcPlayfield.right) - 64;
    float x = p1->LocationX;
    // At either edge the stack is held in place and the remembered speed drops to 0.
    if (x <= left) {
        x = left;
        m_sngVelocity = 0;
    } else if (x >= highest) {
        x = highest;
        m_sngVelocity = 0;
    }
    const cSprite* nearest = NearestBomb(stack, bombs);
    // With no bomb, or one not moving vertically, the stack stays where it is.
    if (!nearest || nearest->VelocityY == 0) return x;
    // Aim's result is ignored: when the target still stands, the speed from an earlier frame
    // carries on.
    Aim(stack, *nearest, x, factor, m_lngTarget, m_sngVelocity);
    return x + m_sngVelocity;
}

}  // namespace quelbrin
