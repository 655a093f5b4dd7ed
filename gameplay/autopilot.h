#pragma once
// The autopilot: it picks the bomb nearest the paddles, works out where it will arrive, and gives the
// stack the speed that gets it there as the bomb does (or, for a harmless bomb, a paddle's width beside
// it). The attract demonstration plays by it, moving the paddles itself; the simulator plays by the same
// rule through the pointer.
#include <cstdint>
#include <vector>

#include "gameplay/paddle_stack.h"

namespace quelbrin {

class Autopilot {
public:
    // The bomb nearest the paddles (the lowest, or the highest on an upside-down level), if any.
    static const cSprite* NearestBomb(const cPaddleStack& stack, const std::vector<const cSprite*>& bombs);
    // The stack's new speed toward `bomb` from its left edge `left`, when the bomb's centre is not the
    // target remembered from the previous frame; then `target` becomes the new one. Returns false, and
    // leaves everything alone, when the remembered target still stands.
    static bool Aim(const cPaddleStack& stack, const cSprite& bomb, float left, float factor, int32_t& target,
                    float& speed);

    // One frame for a player that moves the pointer: the stack's new left edge, from its present one and
    // the bombs in play.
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
