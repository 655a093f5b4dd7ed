#pragma once
// Play: the Modern level in play (its droppers, the per-bomber drop state, pegs, shields and
// splitters, the counters of the level) with the paddle stack and the effect bursts it spawns.
// It reaches the rest of the game only through PlayHost, so a level runs the same without a window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/dropper.h"
#include "gameplay/effect_bursts.h"
#include "gameplay/paddle_stack.h"
#include "gameplay/play_host.h"
#include "gameplay/progression.h"
#include "level_data/level_file.h"
#include "presentation/sprite_collection.h"

namespace quelbrin {

class cPlay {
public:
    explicit cPlay(PlayHost& host) : Host(host) {}
    cPlay(const cPlay&) = delete;
    cPlay& operator=(const cPlay&) = delete;

    PlayHost& Host;
    const cLevelFile* LevelFile = &g_objLevelFile;

    GameProgress Progress;
    cPaddleStack Paddles;
    cEffectBursts Effects;
    std::unique_ptr<cSprite> m_sprAttractor;  // made by the scenery when the level has an attractor

    // ---- The Modern level ----
    std::vector<std::unique_ptr<cDropper>> m_colDroppers;  // in the level's bomber order
    // Per bomber, index i = the i-th dropper, from 1 (index 0 unused).
    std::vector<float> m_asngMoveTimer;
    std::vector<int32_t> m_aintNextBomb;
    std::vector<bool> m_ablnDropDue;
    std::vector<int32_t> m_alngNextDropMs;
    std::vector<const cSprite*> m_demoBombs;  // the demo's view of the bombs in play, kept between frames
    SpriteCollection m_colPegSprites, m_colShieldSprites, m_colSplitterSprites;

    int32_t m_lngBomberOffset = 250;
    int16_t m_intEnvEffect = 0;
    bool m_blnBonusLevel = false;
    bool m_blnBonusDue = false;
    bool m_blnLevelEnding = false;
    int16_t m_intBombsHandled = 0;
    int16_t m_intBounceCount = 0;
    int16_t m_intCatchPaddle = 1;
    int32_t m_lngLevelStartScore = 0;
    std::string m_strLevelCaption;

    // ---- Scoring of the level and the game ----
    int32_t m_lngLevelPoints = 0;
    int32_t m_lngRegainPoints = 0;
    int32_t m_lngBombsCaught = 0, m_lngBonusPoints = 0, m_lngBombsMissed = 0, m_lngPointsMissed = 0;
    // What the player did with the level's bombs, shown when it is complete: dangerous bombs caught
    // or bounced back, harmless ones let through, and mistakes (a dangerous bomb that got past or a
    // harmless one that a paddle took). Cleared when a level gets ready.
    struct LevelFigures {
        int32_t caught = 0, letThrough = 0, missed = 0;
    } m_levelFigures;
    // Bombs a paddle took, dangerous bombs that got past, and bounces, since the tally was last cleared.
    struct Tally {
        int32_t caught = 0, missed = 0, bounced = 0;
    } m_tally;

    // ---- Level set-up ----
    // Builds level Progress.Level from the level file. False when the level could not be built: the
    // number is missing from the file (nothing is built), or a damaged level stopped set-up part way.
    // Errors are logged under "form.InitLevel".
    bool InitLevel(bool demo, int16_t demoIndex);
    // True when the last InitLevel found no level of that number in the file.
    bool LevelMissing() const { return m_blnLevelMissing; }
    // The level number of the file that the last InitLevel looked for.
    int16_t LevelToPlayNumber() const { return m_intLevelPlayed; }
    // The seven (or, from a short file, fewer) level numbers of the attract demo.
    std::vector<int16_t> ChooseDemoLevels() const;
    // The number of the level the file plays for a level number (the bonus levels after 15, 30, 45).
    int16_t LevelToPlay(int16_t level);

    // ---- Bombers and drops ----
    // The drop schedule at time now (every pass of the main loop while a level is in play).
    void RunDropSchedule(double nowMs);
    // The earliest scheduled drop time after now; a huge value when none is scheduled.
    double NextDropTimeMs(double nowMs) const;
    // Whether RunDropSchedule at nowMs would change anything.
    bool DropDue(double nowMs) const;
    // Puts every due drop into play (the first step of the bomb update).
    void ReleaseDueDrops();
    void MoveBombers(bool roundActive);

    // ---- The bombs ----
    void UpdateModerBombs(bool demo);
    // Leftover bombs shrink by a pixel a frame and vanish; true while any is left.
    bool ShrinkLeftoverBombs();
    // The attractor's pull (mode 0) or push (mode 1) on a bomb.
    void Attraction(cSprite& bomb, const cSprite& attractor, int mode);

    // ---- Paddles ----
    void SetPaddleOrientation(int16_t mode) { Paddles.SetPaddleOrientation(mode, Host); }
    void MoveDemoPaddles(bool roundActive, bool demo);

    // Bombs in play over all droppers.
    size_t BombsInPlay() const;

    // The frame's length in 1/61 s, given by each frame (PlaySession::Frame); every step is scaled by it.
    float Factor() const { return frameFactor_; }
    void SetFrameFactor(float factor) { frameFactor_ = factor; }

private:
    float frameFactor_ = 1.0f;
    bool MovesTowardPaddles(const cSprite& b) const;
    bool PastPaddles(const cSprite& b) const;
    // One bomb's steps; false when the rest of this dropper's bombs wait for the next frame, and
    // *stop when the whole update ends for this frame (the last paddle lost).
    bool UpdateBomb(cDropper& d, const std::shared_ptr<cSprite>& b, bool demo, bool* stop);
    void PegStep(cSprite& b);
    void ShieldStep(cSprite& b);
    void SplitterStep(cDropper& d, cSprite& b);
    void HitOwnBomber(cDropper& d, cSprite& b);
    // A paddle is lost (Modern order); true when it was the last one (then the game is over).
    bool LoseModernPaddle(bool demo);
    bool LevelGoesOn() const;
    void EndLevel(bool demo);
    void BuildDroppers(const class cLevel& level);
    void BuildObstacles(const class cLevel& level);

    bool m_blnLevelMissing = false;
    int16_t m_intLevelPlayed = 0;
};

// Level groups of five: 1..5 -> 1, ..., 46..50 -> 10, anything else 11.
int16_t GroupOfLevel(int16_t level);
// The first level of a group, 0 for any other group.
int16_t FirstLevelOfGroup(int16_t group);
// Adds the value under its text; false (and nothing added) when it is there already.
bool AddToUniqueList(std::vector<int16_t>& list, int16_t value);
// The UniqueID of the first level of the file with that LevelNumber, "" when none has it.
std::string GetLevelUniqueID(const cLevelFile& file, int16_t level);
// The campaign's levels (1 to 50 and the bonus levels 51 to 53) the file has no level for, in order.
std::vector<int16_t> MissingCampaignLevels(const cLevelFile& file);
// The demo's tagline for a demo index 1..6 (empty for any other).
const char* DemoTagline(int16_t index);

}  // namespace quelbrin
