#pragma once
// A player with a person's limits, for measuring how hard the levels are. It sees the screen late by
// its reaction time (bombs' places, speeds and colours, and where the target bombers are; never the
// level's schedule), and its hand speeds up over a fifth of a second, no faster than a hand does, and
// overshoots a little before it settles. A quick move ends off by a share of its length, corrected by a
// smaller move only once the hand has stopped and the player has seen the paddles. It guesses where a bomb will reach the paddles, the worse the
// farther the bomb still has to fall, and sees a bounce off a side wall coming only once the bomb is
// close to that wall. It watches one bomb at a time: the earliest dangerous bomb it can still reach,
// and after switching to another it takes a moment before the hand follows. It steps aside from a
// harmless bomb about to land on the paddles, and hits a reversing bomb off-centre so that it flies
// back toward the nearest target bomber. On a mirrored level it moves the mouse the
// other way, as a player who read the caption does; on an upside-down level it watches the top.
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "gameplay/paddle_stack.h"

namespace quelbrin {

struct HumanLimits {
    int32_t reactionMs = 200;  // how late the player sees the screen
    float maxSpeed = 1800;     // pixels per second the paddles move at most
    float aimNoise = 6;        // pixels of error (standard deviation) in where it aims
};

// What a player sees of one bomb.
struct SeenBomb {
    const void* id = nullptr;  // the same bomb from frame to frame
    float x = 0, y = 0;        // top left, 32 x 32
    float vx = 0, vy = 0;      // pixels per frame at the normal frame rate
    bool dangerous = false, reverse = false;
};

// What a player sees in a frame: the bombs, and the centres of the bombers that are targets.
struct Sight {
    std::vector<SeenBomb> bombs;
    std::vector<float> targetX, targetY;
};

class HumanPlayer {
public:
    HumanPlayer(HumanLimits limits, uint32_t seed, float frameFactor);
    // A new level: nothing seen yet.
    void Reset();
    // One frame: the screen as it is now, and the pointer's x for this frame.
    float Step(const cPaddleStack& stack, const Sight& now, bool mirrored);

private:
    struct Landing {
        const SeenBomb* bomb;
        double frames;  // from now until it reaches the paddles
        double x;       // its centre then
    };
    void Landings(const cPaddleStack& stack, const Sight& seen, double hand, std::vector<Landing>& out) const;
    double Gaussian();
    double Estimate(double x, double dx, double frames) const;

    HumanLimits m_limits;
    float m_sngFactor;
    int32_t m_lngDelayFrames;
    double m_dblStep;  // pixels the paddles move in a frame at most
    std::mt19937 m_random;
    std::deque<Sight> m_seen;
    const void* m_target = nullptr;
    double m_dblAimError = 0;   // standard normal: how this guess of the target's landing is off
    int32_t m_lngSwitching = 0; // frames left before the hand follows a newly chosen target
    double m_dblVelocity = 0;   // the hand's speed now, pixels a frame
    double m_dblAccel;          // pixels a frame the hand's speed changes by in a frame at most
    double m_dblGoal = -1;      // where the hand is heading
    double m_dblHand = -1;  // the stack's centre where the hand has put it
    double m_dblMotorError = 0;  // pixels beside the goal where the present move of the hand ends
    int32_t m_lngCorrecting = -1;  // frames until a correcting move once the hand has stopped (-1: not stopped)
};

}  // namespace quelbrin
