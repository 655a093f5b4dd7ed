#pragma once
// Classic play ("Survival"): one bomber roams the top of the playfield and releases the level's bombs
// one by one; every bomb falls straight down and must be caught. A miss costs the paddle at the edge,
// sets off every bomb still falling and sends the player back a level with half the bombs.
#include <cstdint>

#include "gameplay/classic_host.h"
#include "gameplay/modern_play.h"
#include "presentation/sprite_collection.h"

namespace quelbrin {

// What one Classic level has seen so far (also what the simulator reports).
struct ClassicLevelTally {
    int32_t caught = 0, missed = 0;
};

// The state of a Classic level, kept where the game keeps it (the main form, or the simulator).
struct ClassicState {
    SpriteCollection m_colClassicBombs;    // every bomb of the level, numbered 1..N in release order
    SpriteCollection m_colClassicFalling;  // bombs released and still in play (the same objects)
    SpriteCollection m_colChainMarkers;    // the chain explosion's timers
    int16_t m_intClassicNextBomb = 0;      // number of the next bomb to release; 0: none
    int16_t m_intClassicCaught = 0;        // bombs caught in this level
    bool m_blnHalveBombs = false;          // the next level played has half the bombs
    bool m_blnChainExplode = false;        // the chain explosion after a miss is running
    float m_sngClassicMoveTimer = 0;       // frames until the bomber picks a new speed
    bool m_blnClassicDropDue = false;      // the drop timer has fired
    double m_dblClassicDropMs = 0;         // when the drop timer fires next
    ClassicLevelTally m_tally;             // cleared with each level
};

class ClassicPlay {
public:
    // Play shares the paddles, the effect bursts, the regain points and the play interface with the
    // Modern level held by `play`.
    ClassicPlay(cPlay& play, ClassicHost& host, ClassicState& state);

    // The bomber sprite, owned by whoever draws it (the form's sprite catalogue, or the simulator).
    void AttachBomber(cSprite* bomber) { m_sprBomber = bomber; }
    cSprite* Bomber() const { return m_sprBomber; }
    ClassicState& State() { return s; }

    // Sets the scene of a level (the next one after a pass, the previous one after a miss).
    void SetScene(int32_t level);
    // Builds the bombs of the game's level (raised to 1 when below).
    void InitLevel();
    // The drop timer, on every pass of the main loop, framed or not.
    void DropTimer(double nowMs);
    // One frame: the bomber, the bombs (while a level is in play), the chain explosion.
    void MoveBomber();
    void UpdateBombs();
    void ChainExplode();
    // Clears the bombs and counts of a game (a new game starts afresh).
    void ResetGame();

private:
    int16_t& Level() { return m_play.Progress.Level; }
    // A bomb reached the bottom: lose a paddle and end the level (drop back or game over).
    void Miss();
    void LevelComplete();
    void CatchBy(cSprite& bomb, int paddle);

    cPlay& m_play;
    ClassicHost& m_host;
    ClassicState& s;
    cSprite* m_sprBomber = nullptr;
};

// The Classic bomber as the sprite catalogue makes it: 64 x 64, 4 frames a row, 15 frames, at (200, 25).
void SetUpClassicBomber(cSprite& bomber, PlayHost& host);

}  // namespace quelbrin
