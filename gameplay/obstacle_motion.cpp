/*
 * Moves a Modern level's attractor and bobbing obstacles, frame by frame, in the cPlay it is
 * given. MakeAttractor builds the sprite that MoveAttractor bounces and animates, and both do
 * nothing while m_intEnvEffect is 0. AnimateObstacles gives every shield, peg and splitter the
 * same bob-and-cycle step.
 */
#include "gameplay/obstacle_motion.h"

#include "core/game_globals.h"
#include "core/random.h"

namespace quelbrin {

void MakeAttractor(cPlay& play) {
    // Returning here keeps any m_sprAttractor left from an earlier level.
    if (play.m_intEnvEffect == 0) return;
    auto s = std::make_unique<cSprite>();
    s->Init(play.Host.Texture(35));
    s->FramesPerRow = 4;
    s->FramesTotal = 16;
    s->AnimDimensions = 0.25f;
    s->Width = s->Height = 64;
    s->LocationX = s->LocationY = 100;
    s->Color = 0x00FFFFFF;
    s->Active = true;
    s->ScaleSize = 1;
    s->RHW = 1;
    s->Mass = 50;
    s->AnimSpeed = 0.2f;
    s->VelocityX = static_cast<float>(RandomInteger(-2, 2, true));
    s->VelocityY = static_cast<float>(RandomInteger(-2, 2, true));
    s->SetVertexes();
    play.m_sprAttractor = std::move(s);
}

void MoveAttractor(cPlay& play, float factor) {
    if (play.m_intEnvEffect == 0 || !play.m_sprAttractor) return;
    cSprite& a = *play.m_sprAttractor;
    const float L = static_cast<float>(g_rcPlayfield.left), T = static_cast<float>(g_rcPlayfield.top);
    const float R = static_cast<float>(g_rcPlayfield.right), B = static_cast<float>(g_rcPlayfield.bottom);
    // Moves by whole steps per frame, not scaled by the frame time.
    a.LocationX += a.VelocityX;
    a.LocationY += a.VelocityY;
    // At a wall the velocity reverses and the sprite steps back: a sprite 1 past R - Width moving
    // at 2 reverses to -2 and lands 1 inside.
    if (a.LocationX > R - a.Width || a.LocationX < L) {
        a.VelocityX = -a.VelocityX;
        a.LocationX += a.VelocityX;
    }
    // The lower limit is half the playfield's height, B - T, less the sprite's height.
    if (a.LocationY >= (B - T) / 2 - a.Height || a.LocationY < T) {
        a.VelocityY = -a.VelocityY;
        a.LocationY += a.VelocityY;
    }
    if (a.Active) {
        // This is read before AnimateSprite runs, so it tests AnimTheta as it was before this
        // frame's advance.
        const bool steps = a.AnimTheta + a.AnimSpeed * factor > 1;
        AnimateSprite(a, factor);
        if (steps) a.FrameCounter += 1;
    }
    a.SetVertexes();
}

void AnimateObstacles(cPlay& play, float factor) {
    auto bobAndCycle = [factor](cSprite& s, bool backward) {
        s.LocationY += s.VelocityY;  // per frame, not scaled
        // With StartY 100 and velocity 1, the sprite moves to 105, flips, moves to 95 and flips
        // again.
        if (s.LocationY <= s.StartY - 5 || s.LocationY >= s.StartY + 5) s.VelocityY = -s.VelocityY;
        s.AnimTheta += s.AnimSpeed * factor;
        if (s.AnimTheta > 1) {
            s.AnimTheta = 0;
            if (!backward) {
                s.FrameCurrent += 1;
                if (s.FrameCurrent >= s.EndFrame) s.FrameCurrent = s.StartFrame;
            } else {
                s.FrameCurrent -= 1;
                // Going backward, reaching StartFrame wraps to EndFrame.
                if (s.StartFrame >= s.FrameCurrent) s.FrameCurrent = s.EndFrame;
            }
        }
        s.SetVertexes();
    };
    for (cSprite& s : play.m_colShieldSprites) bobAndCycle(s, false);
    // Pegs cycle backward unless AnimDirection is 1.
    for (cSprite& s : play.m_colPegSprites) bobAndCycle(s, s.AnimDirection != 1);
    for (cSprite& s : play.m_colSplitterSprites) bobAndCycle(s, false);
}

}  // namespace quelbrin
