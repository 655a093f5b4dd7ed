#pragma once
// The stack of up to three paddles that the player moves with the mouse: its placement for the level's
// orientation and style, which paddles are in play, the pointer's control, and losing and regaining.
// Paddle 1 is the one nearest the bombers, paddle 3 the one at the screen edge.
#include <array>
#include <cstdint>
#include <memory>

#include "gameplay/play_host.h"
#include "presentation/sprite.h"

namespace quelbrin {

class cPaddleStack {
public:
    // The three paddle sprites (index 0 unused); made with the other sprites while loading.
    std::array<std::unique_ptr<cSprite>, 4> Sprites;

    int16_t m_intOrientation = 1;  // 1 bottom, bombs fall; 2 top, bombs rise
    int16_t m_intPaddleStyle = 1;  // frame band 1..3
    int16_t m_intPaddles = 3;      // paddles in play as the level or the game sets them, 1..3
    int16_t m_intPaddlesLeft = 0;  // after the last loss: 2, 1 or 0
    bool m_blnMirrored = false;    // the stack moves opposite to the mouse (Modern levels)
    int32_t m_lngDemoTarget = 0;   // the autopilot's target x of the previous frame
    int32_t m_lngLosses = 0;       // paddles lost since the run began (the screen flashes at each)

    cSprite* Paddle(int p) const { return p >= 1 && p <= 3 ? Sprites[static_cast<size_t>(p)].get() : nullptr; }

    // Paddles in play now (active), 0 to 3.
    int ActiveCount() const;
    // Places the stack for the orientation and style and activates paddles for the count and mode.
    void SetPaddleOrientation(int16_t mode, PlayHost& host);
    // The stack follows the pointer (not during the demo, and not while the game is halted).
    void MovePaddles(int32_t x, int16_t mode, bool demo, bool halted);
    // The pointer x that puts the stack where it is now (the inverse of MovePaddles, mirroring included).
    float PointerXOfStack(int16_t mode) const;
    // Takes the first active paddle of the mode's order away; returns its number (0 when none was
    // active) and sets *last when it was the last of the order.
    int LosePaddle(int16_t mode, bool* last);
    // Gives the first inactive paddle back (Classic); false when all three are in play.
    bool RegainPaddle(PlayHost& host);
    // Every paddle still and in place; the autopilot's step 8 (move, animate, vertices).
    void StepPaddles(float factor);
};

// Top edge of paddle p for an orientation (0 for an orientation that places nothing).
float PaddleTop(int16_t orientation, int p);

}  // namespace quelbrin
