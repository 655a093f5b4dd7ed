#pragma once
// A game in progress: the Modern level with its paddle stack and effect bursts, the Classic level, and
// how far the game has come. The window's frame and the headless simulator both play a frame through
// Frame, so the order of a frame of play is written once, here.
#include <cstdint>
#include <memory>

#include "core/game_globals.h"
#include "gameplay/classic_host.h"
#include "gameplay/classic_play.h"
#include "gameplay/modern_play.h"
#include "gameplay/play_host.h"
#include "gameplay/progression.h"

namespace quelbrin {

// What one frame of play needs to know.
struct PlayFrame {
    int16_t mode = kModeModern;
    bool roundActive = false;  // a level is in play
    bool demo = false;         // the attract demo plays
    bool suspended = false;    // play stands still (the scenery goes on)
    float factor = 1.0f;       // the frame's length in 1/61 s
    // The explosion pieces fly and age. The simulator, which shows none, leaves them where they were
    // spawned, as it always has: its figures stay comparable from one version to the next (at the
    // burst cap this changes the draws, see the note in simulation.cpp).
    bool burstsFly = true;
};

// Returned by NextDropMs when no drop timer needs the loop to wake.
inline constexpr double kNoDropDue = 1e300;

class PlaySession {
public:
    PlaySession(PlayHost& host, ClassicHost& classicHost);
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // ---- A frame of play and the drop timers ----
    // One frame: obstacles, the demo's paddles, bombers, bombs (or the leftovers shrinking), splash,
    // explosions and the Classic chain explosion. Nothing moves while suspended.
    void Frame(const PlayFrame& frame);
    // The attractor drifts with the scenery, in every frame that is not paused.
    void MoveAttractor(float factor);
    // The drop timers of one pass of the main loop, framed or not (Modern: while a level is in play).
    void RunDropTimers(int16_t mode, bool roundActive, double nowMs);
    // Whether RunDropTimers at nowMs would fire a timer (start or release a drop); a recording keeps
    // the passes that do.
    bool DropDue(int16_t mode, bool roundActive, double nowMs) const;
    // When a drop timer next needs the loop awake after nowMs; kNoDropDue when none does.
    double NextDropMs(int16_t mode, bool roundActive, double nowMs) const;

    // ---- The pointer ----
    // The paddles follow the pointer's x (not in the demo, not while play is frozen).
    void MovePointer(int32_t x, int16_t mode, bool demo, bool frozen);

    // ---- Setting up ----
    // A new game: no score, level 0, every counter cleared, three paddles of the plain style in place.
    // `paddles` other than 0 replaces the three.
    void ResetGame(int16_t mode, int16_t paddles = 0);
    // Sets up Modern level Progress().Level; false when it could not be built. A Classic chain or drop
    // left due has no place in it.
    bool InitModernLevel(bool demo, int16_t demoIndex);
    // Builds the bombs of Classic level Progress().Level.
    void InitClassicLevel();
    // The scene of a Classic level (the next one after a pass, the previous one after a miss).
    void SetClassicScene(int16_t level);
    // Places the paddles for the mode's orientation.
    void SetPaddleOrientation(int16_t mode);
    // The bomber Classic play moves, owned by whoever draws it.
    void AttachClassicBomber(cSprite* bomber) { m_classic.AttachBomber(bomber); }

    // ---- What the game and drawing read ----
    GameProgress& Progress() { return m_play.Progress; }
    const GameProgress& Progress() const { return m_play.Progress; }
    int16_t Level() const { return m_play.Progress.Level; }
    // The Modern level with its paddles and bursts (drawing renders and ages their sprites).
    cPlay& Play() { return m_play; }
    const cPlay& Play() const { return m_play; }
    ClassicState& Classic() { return m_classicState; }
    const ClassicState& Classic() const { return m_classicState; }
    ClassicPlay& ClassicRules() { return m_classic; }
    cPaddleStack& Paddles() { return m_play.Paddles; }
    const cPaddleStack& Paddles() const { return m_play.Paddles; }
    cEffectBursts& Effects() { return m_play.Effects; }
    const cEffectBursts& Effects() const { return m_play.Effects; }

private:
    PlayHost& m_host;
    cPlay m_play;
    ClassicState m_classicState;
    ClassicPlay m_classic;
};

}  // namespace quelbrin
