#pragma once
// A player with a person's limits, for measuring how hard the levels are. It sees the screen late by
// its reaction time (bombs' places, speeds and colours, and where the target bombers are; never the
// level's schedule), moves the mouse no faster than a hand does, and aims a few pixels off. From what
// it saw it works out where each bomb will reach the paddles (walls included, as a player's eye
// follows a bounce), then picks the earliest dangerous bomb it can still reach, places the paddles
// under it so that no harmless bomb lands on them on the way, and hits a reversing bomb off-centre so
// that it flies back toward the nearest target bomber. On a mirrored level it moves the mouse the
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

    HumanLimits m_limits;
    float m_sngFactor;
    int32_t m_lngDelayFrames;
    double m_dblStep;  // pixels the paddles move in a frame at most
    std::mt19937 m_random;
    std::deque<Sight> m_seen;
    const void* m_target = nullptr;
    double m_dblAimError = 0;
    double m_dblHand = -1;  // the stack's centre where the hand has put it
};

}  // namespace quelbrin
