/*
 * Owns one cPlay together with the Classic state and rules, and sends the main loop's calls to
 * whichever mode is in play. Frame fixes the order of a frame's steps. RunDropTimers, DropDue and
 * NextDropMs answer for the drop timers under the same mode and round state. ResetGame, the level
 * setups and SetPaddleOrientation prepare play, and Frame, InitModernLevel and
 * SetPaddleOrientation each hold a PlayRandom while they run.
 */
#include "gameplay/play_session.h"

#include <algorithm>

#include "core/game_globals.h"
#include "gameplay/obstacle_motion.h"
#include "core/random.h"

namespace quelbrin {

PlaySession::PlaySession(PlayHost& host, ClassicHost& classicHost)
    : m_host(host), m_play(host), m_classic(m_play, classicHost, m_classicState) {}

void PlaySession::Frame(const PlayFrame& f) {
    // The factor is set before the suspended check, so it stays current even while nothing moves.
    m_play.SetFrameFactor(f.factor);
    if (f.suspended) return;
    PlayRandom play;  // play's own random stream, apart from the scenery's
    if (f.mode == kModeModern) AnimateObstacles(m_play, f.factor);
    // This step runs in both modes, like the splash and the chain explosion below.
    m_play.MoveDemoPaddles(f.roundActive, f.demo);
    if (f.mode == kModeClassic) m_classic.MoveBomber();  // MoveClassicBomber
    else m_play.MoveBombers(f.roundActive);
    if (f.roundActive) {
        if (f.mode == kModeModern) m_play.UpdateModerBombs(f.demo);
        else m_classic.UpdateBombs();  // UpdateClassicBombs
    } else {
        // Between rounds no bombs are updated, and any leftovers shrink instead.
        m_play.ShrinkLeftoverBombs();
    }
    m_play.Effects.UpdateSplash(m_play.Paddles.m_intOrientation, f.factor);
    if (f.burstsFly) m_play.Effects.UpdateExplosions(f.factor, m_host);
    m_classic.ChainExplode();  // ChainExplodeBombs
}

void PlaySession::MoveAttractor(float factor) { quelbrin::MoveAttractor(m_play, factor); }

void PlaySession::RunDropTimers(int16_t mode, bool roundActive, double nowMs) {
    // A mode other than Modern or Classic runs no timer.
    if (mode == kModeModern) {
        if (roundActive) m_play.RunDropSchedule(nowMs);  // ModernDropSchedule
    } else if (mode == kModeClassic) {
        m_classic.DropTimer(nowMs);  // ClassicDropTimer
    }
}

bool PlaySession::DropDue(int16_t mode, bool roundActive, double nowMs) const {
    if (mode == kModeModern) return roundActive && m_play.DropDue(nowMs);
    // Classic is due once nowMs reaches the stored time, whatever the round state, which matches
    // RunDropTimers.
    return mode == kModeClassic && nowMs >= m_classicState.m_dblClassicDropMs;
}

double PlaySession::NextDropMs(int16_t mode, bool roundActive, double nowMs) const {
    if (mode == kModeModern && roundActive) return m_play.NextDropTimeMs(nowMs);
    // The Classic drop timer runs in every state; from level 10 on it is due on every pass anyway.
    if (mode == kModeClassic && m_classicState.m_dblClassicDropMs > nowMs) return m_classicState.m_dblClassicDropMs;
    return kNoDropDue;
}

void PlaySession::MovePointer(int32_t x, int16_t mode, bool demo, bool frozen) {
    m_play.Paddles.MovePaddles(x, mode, demo, frozen);
}

void PlaySession::ResetGame(int16_t mode, int16_t paddles) {
    m_play.Progress.Score = 0;
    m_play.Progress.Level = 0;
    m_play.m_lngLevelPoints = 0;
    m_play.m_lngRegainPoints = 0;
    m_play.m_lngBombsCaught = m_play.m_lngBonusPoints = m_play.m_lngBombsMissed = m_play.m_lngPointsMissed = 0;
    m_play.m_levelFigures = {};
    m_play.m_intBombsHandled = 0;
    m_play.m_blnBonusDue = false;
    m_play.m_intEnvEffect = 0;
    m_play.m_blnLevelEnding = false;
    m_classic.ResetGame();
    // The last level's bombers with their bombs, and its pegs, shields and splitters go with the game:
    // the menus show their own scene only.
    m_play.m_colDroppers.clear();
    m_play.m_colPegSprites.Clear();
    m_play.m_colShieldSprites.Clear();
    m_play.m_colSplitterSprites.Clear();
    cPaddleStack& stack = m_play.Paddles;
    stack.m_intOrientation = 1;
    stack.m_intPaddleStyle = 1;
    // All three paddles come back before SetPaddleOrientation, which then deactivates those
    // outside the count; a paddles value of 0 or less gives three.
    for (int p = 1; p <= 3; ++p)
        if (cSprite* s = stack.Paddle(p)) s->Active = true;
    stack.m_intPaddles = paddles > 0 ? paddles : 3;
    SetPaddleOrientation(mode);
}

bool PlaySession::InitModernLevel(bool demo, int16_t demoIndex) {
    m_classicState.m_blnChainExplode = false;
    m_classicState.m_colChainMarkers.Clear();
    m_play.Effects.m_colSplash.Clear();
    m_play.Effects.m_blnSplashActive = false;
    bool built;
    {
        PlayRandom play;
        built = m_play.InitLevel(demo, demoIndex);
    }
    // Clearing this after the build keeps a Classic drop left due from firing in the new level.
    m_classicState.m_blnClassicDropDue = false;
    return built;
}

void PlaySession::InitClassicLevel() { m_classic.InitLevel(); }

void PlaySession::SetClassicScene(int16_t level) { m_classic.SetScene(level); }

void PlaySession::SetPaddleOrientation(int16_t mode) {
    // Held while SetPaddleOrientation draws each paddle's random start frame.
    PlayRandom play;
    m_play.SetPaddleOrientation(mode);
}

}  // namespace quelbrin
