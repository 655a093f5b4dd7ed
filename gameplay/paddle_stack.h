#pragma once
// The stack of up to three paddles as play sees it: which are in play, where they stand, and the
// paddles as lives (lost in the mode's order, regained in Classic with enough points).
// Paddle 1 is the one nearest the bombers, paddle 3 the one at the screen edge.
#include <array>
#include <cstdint>

#include "presentation/sprite.h"

namespace quelbrin {

struct PaddleStack {
    std::array<cSprite*, 4> sprite{};  // 1..3 (0 unused); null before the sprites exist
    int16_t paddles = 3;               // paddles in play as the level or the last loss set them
    int16_t paddlesLeft = 0;           // paddles left after the last loss
    int16_t orientation = 1;           // 1 at the bottom, 2 upside down at the top
    int16_t style = 1;                 // frame band of the paddle sheet, 1..3
    int16_t catchPaddle = 0;           // the paddle that took the last bomb
    int32_t regainPoints = 0;          // points collected toward the next paddle (Classic)

    cSprite* Paddle(int p) const { return p >= 1 && p <= 3 ? sprite[static_cast<size_t>(p)] : nullptr; }
    bool IsActive(int p) const { return Paddle(p) && Paddle(p)->Active; }
    int ActiveCount() const { return IsActive(1) + IsActive(2) + IsActive(3); }
};

inline constexpr int16_t kPaddleModeClassic = 0;
inline constexpr int16_t kPaddleModeModern = 1;

// Places the stack for its orientation and style and activates the paddles for its count: Modern
// keeps the paddles at the edge (1 -> 3; 2 -> 3, 2), Classic those nearest the bombers (1 -> 1; 2 -> 1, 2).
void PlacePaddles(PaddleStack& stack, int16_t mode);

// Takes away the first active paddle of the mode's order (Modern 1, 2, 3; Classic 3, 2, 1) and returns
// its number, 0 when none was active. Sets paddlesLeft (2, 1 or 0); losing the first of the order
// also resets the regain points; in Classic the paddle count follows.
int LosePaddle(PaddleStack& stack, int16_t mode);

// Gives back the lowest-numbered missing paddle and returns its number; 0 when all three are in play.
int RegainPaddle(PaddleStack& stack);

// Adds a catch's points toward the next paddle; true when they pass 99,999 (they then start again at 0).
bool CollectRegainPoints(PaddleStack& stack, int32_t points);

// The stack's left edge for a pointer x: limited to the playfield; a mirrored level moves it the other way.
float PaddleXForPointer(float pointerX, bool mirrored);
// Moves every paddle to the left edge x.
void MovePaddlesTo(PaddleStack& stack, float x);

}  // namespace quelbrin
