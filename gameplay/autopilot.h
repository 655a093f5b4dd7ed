#pragma once
// The autopilot that plays the attract demonstration: it picks the bomb nearest the paddles, works out
// where it will arrive, and moves the stack so that it gets there in time (or, for a harmless bomb,
// a paddle's width beside it). The simulator uses the same rule as a player.
#include <cstdint>
#include <vector>

#include "gameplay/paddle_stack.h"

namespace quelbrin {

class Autopilot {
public:
    // One frame: the stack's new left edge, from its present one and the bombs in play.
    float Step(const cPaddleStack& stack, const std::vector<const cSprite*>& bombs, float factor);
    // Forgets the speed and the target (a new level, or the demonstration's end).
    void Reset() {
        m_sngVelocity = 0;
        m_lngTarget = 0;
    }
    float Velocity() const { return m_sngVelocity; }

private:
    float m_sngVelocity = 0;
    int32_t m_lngTarget = 0;  // the target remembered from the previous frame
};

}  // namespace quelbrin
