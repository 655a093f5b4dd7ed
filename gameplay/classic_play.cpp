/*
 * Runs one Classic level frame by frame. InitLevel builds the numbered bombs in the shared
 * ClassicState, and DropTimer raises a drop flag on its clock. UpdateBombs uses that flag to move
 * the next bomb from the level's list into the falling list, under the bomber that MoveBomber
 * wanders across the playfield. Each falling bomb is either caught by the first active paddle it
 * touches (CatchBy) or, on passing the bottom, ends the round through Miss; Miss stops further
 * drops and starts ChainExplode on the bombs left falling. When every bomb is out and none is
 * falling, LevelComplete sets the next scene, and the next InitLevel builds it.
 */
#include "gameplay/classic_play.h"

#include <exception>
#include <memory>

#include "audio_input/sound_effects.h"
#include "core/conventions.h"
#include "core/game_globals.h"
#include "core/random.h"

namespace quelbrin {
namespace {
// Music track that LevelComplete starts between levels.
constexpr int16_t kTrackIntroLoop = 4;
// Texture slot that every Classic bomb is made from.
constexpr int kBombSlot = 1;

// The playfield edges as floats, read afresh on each call so they follow any change to
// g_rcPlayfield.
float Left() { return static_cast<float>(g_rcPlayfield.left); }
float Right() { return static_cast<float>(g_rcPlayfield.right); }
float Bottom() { return static_cast<float>(g_rcPlayfield.bottom); }
}  // namespace

// Takes the bomber sheet from texture slot 17, with a 4-wide grid of 15 frames, each a quarter of
// the sheet's side; SetVertexes comes last so the vertices reflect every field set before it.
void SetUpClassicBomber(cSprite& b, PlayHost& host) {
    b.Init(host.Texture(17));
    b.FramesPerRow = 4;
    b.FramesTotal = 15;
    b.AnimDimensions = 0.25f;
    b.Width = b.Height = 64;
    b.LocationX = 200;
    b.LocationY = 25;
    b.AnimSpeed = 0.3f;
    b.RHW = 1;
    b.Color = 0xFFFFFF;
    b.ScaleSize = 1;
    b.SetVertexes();
}

// Holds references only, so the cPlay, the host and the state must outlive this object.
ClassicPlay::ClassicPlay(cPlay& play, ClassicHost& host, ClassicState& state)
    : m_play(play), m_host(host), s(state) {}

// Clears the counts and the halve flag so a new game starts with the full bomb count; the falling
// list and the chain markers are left for InitLevel to clear.
void ClassicPlay::ResetGame() {
    s.m_intClassicCaught = 0;
    s.m_colClassicBombs.Clear();
    s.m_blnHalveBombs = false;
    s.m_tally = {};
}

// Levels 0 and below change nothing, because ClassicSceneOf gives no scene for them. The bomber is
// re-skinned only when one is attached, from the scene's slot (17, 6 or 7).
void ClassicPlay::SetScene(int32_t level) {
    const auto scene = ClassicSceneOf(level);
    if (!scene) return;
    PlayRandom play;
    cPaddleStack& paddles = m_play.Paddles;
    paddles.m_intOrientation = 1;
    m_host.ShowClassicScene(*scene);
    paddles.m_intPaddleStyle = scene->paddleStyle;
    m_play.SetPaddleOrientation(kModeClassic);
    if (m_sprBomber) {
        m_sprBomber->Init(m_play.Host.Texture(scene->bomberSlot));
        m_sprBomber->SetVertexes();
    }
}

// Rebuilds the level from scratch: both lists and the chain markers are emptied, the release
// counter restarts at 1 and the tally is cleared. Only the halve flag carries over from a missed
// level, and it is read once here and then cleared.
void ClassicPlay::InitLevel() {
    PlayRandom play;
    s.m_colClassicBombs.Clear();
    s.m_colClassicFalling = SpriteCollection{};
    s.m_intClassicNextBomb = 1;
    s.m_intClassicCaught = 0;
    s.m_tally = {};
    m_host.HideGetReady();
    s.m_blnChainExplode = false;
    s.m_colChainMarkers = SpriteCollection{};

    // Level() returns a reference, so this raise to 1 writes the game's progress before anything
    // else reads it.
    if (Level() <= 0) m_play.Progress.Level = 1;
    const int32_t level = Level();
    if (level > 1) m_host.CreateStars();

    // Example: level 6 gives 6*25-75 = 75 bombs, or 38 when halved. The flag is reset at once, so
    // only one level is halved.
    const int32_t count = ClassicBombCount(level, s.m_blnHalveBombs);
    s.m_blnHalveBombs = false;
    const float bomberY = 25;
    // The bomber goes back to its top row each level, and every bomb starts at that same height.
    if (m_sprBomber) m_sprBomber->LocationY = bomberY;

    const TextureRef texture = m_play.Host.Texture(kBombSlot);
    // Bombs are keyed 1..count in release order, with the same number as their Index, which
    // UpdateBombs and the falling list use to find them.
    for (int32_t j = 1; j <= count; ++j) {
        auto b = std::make_shared<cSprite>();
        b->Init(texture);
        b->FramesPerRow = 8;
        b->FramesTotal = 64;
        b->Index = static_cast<int16_t>(j);
        b->RowOffset = 0;
        b->AnimDimensions = 0.125f;
        b->Width = b->Height = 32;
        b->LocationX = 0;
        b->LocationY = bomberY;
        b->VelocityX = 0;
        // Bombs fall 6 per frame, scaled by the frame factor in UpdateBombs, with no sideways
        // speed.
        b->VelocityY = 6;
        // Only a dangerous bomb causes a miss when it passes the bottom.
        b->Dangerous = true;
        // Example: at level 3 (odd) every bomb uses frames 0..15. At level 8, bombs 1..24 use
        // 0..15 and bombs 25..49 use 48..63.
        const FrameBand band = ClassicBombBand(level, j);
        b->StartFrame = band.first;
        b->EndFrame = band.last;
        // A random start frame inside the band keeps the bombs from animating in step.
        b->FrameCurrent = static_cast<float>(RandomInteger(band.first, band.last, false));
        b->RHW = 1;
        b->Color = 0xFFFFFF;
        b->ScaleSize = 1;
        b->AnimSpeed = 0.4f;
        s.m_colClassicBombs.Add(b, SpriteKey(j));
    }

    // The fuse sound runs through the level, and both Miss and LevelComplete stop it.
    m_play.Host.PlayEffect(kEffectFuse);
    // The first drop waits until the timer next fires.
    s.m_blnClassicDropDue = false;
}

// Once the stored time is reached, this sets the drop flag and schedules the next firing. The flag
// stays set until UpdateBombs consumes it, so several passes never queue more than one drop.
// Example: at level 2, firing at 10000 ms schedules 10400 ms.
void ClassicPlay::DropTimer(double nowMs) {
    if (nowMs < s.m_dblClassicDropMs) return;
    s.m_blnClassicDropDue = true;
    s.m_dblClassicDropMs = ClassicNextDropMs(nowMs, Level());
}

// The bomber moves only while a round is active but animates in every call.
void ClassicPlay::MoveBomber() {
    if (!m_sprBomber) return;
    PlayRandom play;
    cSprite& b = *m_sprBomber;
    const float factor = m_play.Factor();
    if (m_host.RoundActive()) {
        // The move timer counts calls, not milliseconds. Reaching an edge clamps the bomber and
        // zeroes the timer, so a new speed is picked in the same call.
        s.m_sngClassicMoveTimer -= 1;
        b.LocationX += b.VelocityX;  // the velocity already holds the frame factor
        if (b.LocationX < Left()) {
            b.LocationX = Left();
            s.m_sngClassicMoveTimer = 0;
        }
        if (b.LocationX > Right() - b.Width) {
            b.LocationX = Right() - b.Width;
            s.m_sngClassicMoveTimer = 0;
        }
        if (s.m_sngClassicMoveTimer <= 0) {
            // Example: level 2 with factor 1 gives speeds from -20 to 20 in steps of 4. The loop
            // redraws a zero speed, and the scale check stops it looping forever when scale is 0.
            const float scale = static_cast<float>(Level()) * 2 * factor;
            do {
                b.VelocityX = static_cast<float>(RandomInteger(-5, 5, false)) * scale;
            } while (b.VelocityX == 0 && scale != 0);
            // The next change comes after 1 to level*10+5 calls, so at most 25 at level 2.
            s.m_sngClassicMoveTimer = static_cast<float>(RandomInteger(1, Level() * 10 + 5, false));
        }
    }
    // A frame advances each time the accumulated theta passes 1, wrapping from FramesTotal back to
    // 0.
    b.AnimTheta += b.AnimSpeed * factor;
    if (b.AnimTheta > 1) {
        b.AnimTheta = 0;
        b.FrameCurrent += 1;
        if (b.FrameCurrent >= static_cast<float>(b.FramesTotal)) b.FrameCurrent = 0;
    }
    b.SetVertexes();
}

// Returns at once when the release counter is 0, which Miss sets. No bomb moves or drops after a
// miss until InitLevel restarts the counter at 1.
void ClassicPlay::UpdateBombs() {
    if (s.m_intClassicNextBomb == 0) return;
    PlayRandom play;
    try {
        const float factor = m_play.Factor();
        // 1. Release the next bomb when a drop is due.
        if (s.m_blnClassicDropDue && s.m_intClassicNextBomb <= static_cast<int32_t>(s.m_colClassicBombs.Count())) {
            // Consuming the flag here means one timer firing releases exactly one bomb.
            s.m_blnClassicDropDue = false;
            if (cSprite* next = s.m_colClassicBombs.Get(SpriteKey(s.m_intClassicNextBomb))) {
                // The falling list needs the shared pointer, so the bomb is found by address in
                // the level's list; both lists then hold the same object.
                for (const auto& item : s.m_colClassicBombs.Items()) {
                    if (item.get() != next) continue;
                    s.m_colClassicFalling.Add(item, SpriteKey(next->Index));
                    break;
                }
                if (m_sprBomber) {
                    // Example: a bomber at x 200 that is 64 wide releases the bomb at x 232, at
                    // the bomber's current height.
                    next->LocationX = m_sprBomber->LocationX + m_sprBomber->Width / 2;
                    next->LocationY = m_sprBomber->LocationY;
                }
            }
            // The counter advances even when no bomb has that key, so a missing key cannot stall
            // the level.
            s.m_intClassicNextBomb += 1;
        }

        // 2. Every falling bomb.
        for (const auto& item : s.m_colClassicFalling.Items()) {
            cSprite& b = *item;
            b.LocationY += b.VelocityY * factor;
            b.LocationX += b.VelocityX * factor;
            // A bomb past either side wall reverses its sideways speed and steps back once.
            if (b.LocationX > Right() - b.Width || b.LocationX < Left()) {
                b.VelocityX = -b.VelocityX;
                b.LocationX += b.VelocityX;
            }
            b.AnimTheta += b.AnimSpeed * factor;
            if (b.AnimTheta > 1) {
                b.AnimTheta = 0;
                b.FrameCurrent += 1;
                if (b.FrameCurrent >= b.EndFrame) b.FrameCurrent = b.StartFrame;
            }
            b.SetVertexes();

            // Paddles are tried from 1 to 3, and the first active one touching the bomb catches
            // it.
            int catcher = 0;
            for (int p = 1; p <= 3 && catcher == 0; ++p) {
                const cSprite* paddle = m_play.Paddles.Paddle(p);
                if (paddle && paddle->Active && b.Collided(*paddle)) catcher = p;
            }
            if (catcher != 0) {
                CatchBy(b, catcher);
                // CatchBy has already removed the caught bomb, so the bottom test is skipped for
                // it.
                continue;
            }
            // A dangerous bomb past the bottom is removed before Miss runs. Because Miss ends the
            // round, the completion check below is skipped for this call.
            if (b.LocationY > Bottom() && b.Dangerous) {
                m_play.Host.PlayEffect(kEffectExplode);
                s.m_colClassicFalling.Remove(SpriteKey(b.Index));
                Miss();
                return;  // the other falling bombs are left to the chain explosion
            }
        }

        // 3. The level is complete when its last bomb is out and none is falling.
        if (s.m_intClassicNextBomb > static_cast<int32_t>(s.m_colClassicBombs.Count()) && s.m_colClassicFalling.Empty()) LevelComplete();
    } catch (const std::exception&) {
        // Any standard exception during the update is reported with a beep, and play goes on with
        // the next call.
        m_play.Host.Beep();
    }
}

// Each catch is worth level*100 points (500 at level 5), added both to the score and to the regain
// points.
void ClassicPlay::CatchBy(cSprite& b, int paddle) {
    s.m_intClassicCaught += 1;
    s.m_tally.caught += 1;
    const int32_t points = ClassicCatchPoints(Level());
    m_play.Progress.Score += points;
    m_play.m_lngRegainPoints += points;
    // Once the regain points pass 99999 they restart at 0 and a lost paddle is given back; any
    // surplus above the threshold is dropped.
    if (m_play.m_lngRegainPoints > 99999) {
        m_play.m_lngRegainPoints = 0;
        m_play.Paddles.RegainPaddle(m_play.Host);
    }
    m_play.m_intCatchPaddle = static_cast<int16_t>(paddle);
    // Paddle(paddle) is non-null here because UpdateBombs passes only a paddle it found active.
    m_play.Effects.SpawnSplash(b, *m_play.Paddles.Paddle(paddle), m_play.Paddles.m_intOrientation,
                               m_play.Factor());
    m_play.Host.PlayEffect(kEffectSplash);
    s.m_colClassicFalling.Remove(SpriteKey(b.Index));
}

// The round is stopped and the release counter zeroed before the chain flag is set, so UpdateBombs
// does nothing more while ChainExplode clears the bombs still falling.
void ClassicPlay::Miss() {
    s.m_tally.missed += 1;
    bool last = false;
    const int lost = m_play.Paddles.LosePaddle(kModeClassic, &last);
    // The regain points restart at 0 only when LosePaddle returns 3.
    if (lost == 3) m_play.m_lngRegainPoints = 0;
    m_host.SetRoundActive(false);
    s.m_intClassicNextBomb = 0;
    s.m_blnChainExplode = true;
    m_play.Host.StopEffect(kEffectFuse);
    // The game ends when this was the last paddle or none could be lost; otherwise the player
    // drops back a level.
    if (last || lost == 0) {
        m_play.Host.EndPlay(PlayEnd::GameOver);
    } else {
        // Example: a miss at level 5 shows the scene of level 4 and stores 3. The next start
        // raises that to 4, with half of its 40 bombs, 20.
        SetScene(Level() - 1);
        s.m_blnHalveBombs = true;
        m_play.Progress.Level = static_cast<int16_t>(Level() - 2);  // the next start adds 1: the previous level
        m_host.StartLevelZoom(false);
        m_play.Host.PlayEffect(kEffectLevel);
        m_host.EnterGetReady();
    }
    m_host.ReleaseMouse();
}

// Shows the next level's scene and plays the intro track but leaves the stored level alone; the
// next start adds 1 to match the scene.
void ClassicPlay::LevelComplete() {
    m_host.StartLevelZoom(true);
    m_host.SetRoundActive(false);
    m_play.Host.PlayEffect(kEffectLevel);
    m_play.Host.StopEffect(kEffectFuse);
    m_host.PlayMusic(kTrackIntroLoop);
    SetScene(Level() + 1);
    m_host.ReleaseMouse();
    m_host.EnterGetReady();
}

// Runs only after a miss. On the first call it makes one marker per bomb still falling, keyed by
// the bomb's Index. The markers then go off one after another: each removes its bomb and spawns an
// explosion when its frame counter reaches 1, and hands over to the next marker once the counter
// passes the last frame.
void ClassicPlay::ChainExplode() {
    if (!s.m_blnChainExplode) return;
    const float factor = m_play.Factor();
    if (s.m_colChainMarkers.Empty()) {
        for (const cSprite& bomb : s.m_colClassicFalling) {
            auto m = std::make_shared<cSprite>();
            m->FramesPerRow = 4;
            m->FramesTotal = 7;
            m->RowOffset = 0;
            m->AnimDimensions = 0.25f;
            m->FrameCurrent = 0;
            m->AnimSpeed = 0.75f;
            m->Index = bomb.Index;
            m->LocationX = bomb.LocationX;
            m->LocationY = bomb.LocationY;
            s.m_colChainMarkers.Add(m, SpriteKey(m->Index));
        }
    }
    // With no bombs left falling, each call finds no markers to make and returns here until
    // InitLevel clears the flag.
    if (s.m_colChainMarkers.Empty()) return;
    // Marker 1 is switched on in every call. Once its counter is past the last frame, it only
    // switches itself off again and re-activates marker 2.
    s.m_colChainMarkers.Item1(1)->Active = true;

    // From level 8 on, each marker hands over after 1 frame instead of 3, so the chain runs
    // faster.
    const int32_t lastFrame = Level() < 8 ? 3 : 1;
    const size_t n = s.m_colChainMarkers.Count();
    for (size_t i = 1; i <= n; ++i) {
        cSprite& m = *s.m_colChainMarkers.Item1(i);
        if (!m.Active) continue;
        // At frame counter 1 the marker's bomb leaves the falling list and a style 3 explosion
        // appears at the bomb's rounded position.
        if (m.FrameCounter == 1) {
            s.m_colClassicFalling.Remove(SpriteKey(m.Index));
            m_play.Effects.SpawnExplosion(NearestInt(m.LocationX), NearestInt(m.LocationY), 3, m_play.Host);
        }
        if (m.FrameCounter > lastFrame) {
            m.Active = false;
            // Handing over stops at the last marker; the chain flag stays set after it.
            if (i < n) s.m_colChainMarkers.Item1(i + 1)->Active = true;
            continue;
        }
        m.AnimTheta += m.AnimSpeed * factor;
        if (m.AnimTheta > 1) {
            m.AnimTheta = 0;
            m.FrameCurrent += 1;
            if (m.FrameCurrent >= 7) m.FrameCurrent = 0;
            m.FrameCounter += 1;
            // The explode sound plays once per marker, on the frame its counter first reaches 1.
            if (m.FrameCounter == 1) m_play.Host.PlayEffect(kEffectExplode);
        }
    }
}

}  // namespace quelbrin
