#pragma once
// The motion of a Modern level's objects that bends the bombs' paths: the attractor drifting about the
// upper half of the playfield, and the shields, pegs and splitters bobbing about their start height.
// The frame dispatcher runs it in the game; the simulator runs the same.
#include "gameplay/modern_play.h"

namespace quelbrin {

// A level with an environment effect gets a fresh attractor; otherwise the old one stays.
void MakeAttractor(cPlay& play);
// The attractor drifts by whole steps a frame and cycles its frames (when the level has one).
void MoveAttractor(cPlay& play, float factor);
// Shields, pegs and splitters bob within 5 pixels of their start height and cycle their frames.
void AnimateObstacles(cPlay& play, float factor);

}  // namespace quelbrin
