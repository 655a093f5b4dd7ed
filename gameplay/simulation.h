#pragma once
// Plays the game's real rules headless, as fast as the machine allows: no window, renderer or sound.
// A run starts a level as a click on the get-ready screen does, plays it frame by frame at a fixed
// frame factor with the main loop's timing (a frame, then the drop timers of that pass), and goes on
// to the level the game would play next, carrying score and paddles as the game does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "presentation/sprite.h"

namespace quelbrin {

class cLevelFile;
class cPaddleStack;
class GameRecorder;
class PlaySession;

enum class SimPlayer { Autopilot, Idle, Human };
enum class LevelResult { Won, Lost, Timeout };

struct SimulationOptions {
    int16_t mode = 0;            // 0 Classic, 1 Modern
    int32_t level = 1;           // the first level played
    int32_t count = 1;           // levels played in all
    uint32_t seed = 1;
    SimPlayer player = SimPlayer::Autopilot;
    int16_t paddles = 3;         // paddles at the start (Modern: of every level; 0 keeps the level's own)
    int64_t maxFrames = 36600;   // frames a level may last before it counts as timed out (10 minutes)
    float frameFactor = 1.0f;    // 1: 61 frames per second of game time
    const cLevelFile* levels = nullptr;  // Modern levels
    // The human player's limits (SimPlayer::Human; its aim is drawn from the seed).
    int32_t reactionMs = 200;
    float maxSpeed = 1800;  // pixels per second
    float aimNoise = 6;     // pixels
};

struct LevelReport {
    int32_t level = 0;  // the level played
    LevelResult result = LevelResult::Won;
    int64_t frames = 0;
    int32_t score = 0;        // the game's score when the level ended
    int32_t levelPoints = 0;  // points of this level
    int16_t paddles = 0;      // paddles still in play
    int32_t caught = 0, missed = 0, bounced = 0;
    // The frames of the level (counted from 1) at whose end a paddle had gone, one entry per paddle lost.
    std::vector<int64_t> paddlesLostAt;
};

// In a paddle track: the pointer did not move in that frame.
inline constexpr float kPointerStill = -100000.0f;

// The pointer's x frame by frame, with the score after each frame as a check: what a run
// records and a replay follows.
struct PaddleTrack {
    std::vector<float> x;
    std::vector<int32_t> score;
};

// One mode's play as the simulator drives it.
class SimulatedPlay {
public:
    virtual ~SimulatedPlay() = default;
    // A new game with the given paddles, about to start at `level`.
    virtual void NewGame(int32_t level, int16_t paddles) = 0;
    // Starts a level, as a click on the get-ready screen does; false when the level file lacks it.
    virtual bool StartLevel(int32_t level) = 0;
    // One frame of play (bombers, bombs, chain explosions).
    virtual void Frame(double elapsedMs) = 0;
    // The main loop's drop timers of a pass (the one of each frame, and those the loop wakes for).
    virtual void Pass(double elapsedMs) = 0;
    // When the loop wakes next for a drop timer after `nowMs` (a huge value when it need not).
    virtual double NextDropMs(double nowMs) const = 0;
    // The level is still being played.
    virtual bool Running() const = 0;
    // After a level: it was completed; the game is over; the level the game plays next.
    virtual bool Won() const = 0;
    virtual bool GameOver() const = 0;
    virtual int32_t NextLevel() const = 0;
    // The game's score.
    virtual int32_t Score() const = 0;
    // The number of the level being played (a bonus level's own number).
    virtual int32_t LevelPlayed() const = 0;
    virtual void Tally(LevelReport& report) const = 0;
    // What the player sees and moves.
    virtual void Bombs(std::vector<const cSprite*>& bombs) const = 0;
    virtual cPaddleStack& Paddles() = 0;
    virtual bool Mirrored() const { return false; }
    // The centres of the bombers that are targets, for sending reversing bombs back.
    virtual void Targets(std::vector<float>&, std::vector<float>&) const {}
    // Frames as the window plays them: the explosion pieces fly and the sparks age as they are drawn.
    virtual void PlayAsShown() = 0;
    // The clicks a player gives after a level ends to be playing the next one.
    virtual int ClicksToNextLevel() const = 0;
    // The game in progress, for what a game's recording holds.
    virtual PlaySession& Session() = 0;
};

// The play of a mode; null (with a reason) when the mode cannot be simulated.
std::unique_ptr<SimulatedPlay> MakeSimulatedPlay(const SimulationOptions& options, std::string* why);

class Simulation {
public:
    explicit Simulation(SimulationOptions options) : m_options(std::move(options)) {}
    // Plays the run. `record` receives the paddle track; with `replay` the paddles follow it instead of
    // the player, and a run that departs from it stops and says at which frame in `divergence`.
    // Returns false (with the reason in `why`) when the run cannot start.
    bool Run(std::vector<LevelReport>& reports, PaddleTrack* record = nullptr, const PaddleTrack* replay = nullptr,
             std::string* divergence = nullptr, std::string* why = nullptr);
    int64_t Frames() const { return m_lngFrames; }
    // Records the run as the game records a game it plays, so that the game can watch it. The run is
    // then played as the window plays it: the explosion pieces fly and the sparks age as they are
    // drawn, play's stream starts from the seed again once the new game is set up, and a pointer that
    // did not move gives no move. A run so recorded can differ from the same run without it. The
    // recording is finished only when the run ends the game.
    void RecordGame(GameRecorder* recorder) { m_recorder = recorder; }

private:
    SimulationOptions m_options;
    GameRecorder* m_recorder = nullptr;
    int64_t m_lngFrames = 0;
};

// "level=N result=won frames=F score=S level_points=P paddles=K caught=C missed=M bounced=B
//  paddles_lost_at=F1,F2" (the frames at which paddles were lost, or "none")
std::string FormatLevelReport(const LevelReport& report);

}  // namespace quelbrin
