/*
 * Creates bombs for a Modern bomber. A drop copies a random template from Bombs; a split copies an
 * existing bomb, with its sideways speed forced into one direction. Both kinds go into ActiveBombs
 * under the given number, and a whistle plays when a bomb's vertical speed exceeds 6. The drop
 * period and the finished test read the bomber's own counters.
 */
#include "gameplay/dropper.h"

#include <algorithm>
#include <cmath>

#include "audio_input/sound_effects.h"
#include "core/random.h"

namespace quelbrin {

namespace {
constexpr int kOrbSheet = 1;

void AddWithWhistle(SpriteCollection& bombs, std::shared_ptr<cSprite> bomb, int32_t index, PlayHost& host) {
    // The speed is read before the move, because the moved-from pointer can no longer be relied
    // on.
    const bool fast = std::fabs(bomb->VelocityY) > 6;
    bombs.Add(std::move(bomb), SpriteKey(index));
    if (fast) host.PlayEffect(kEffectWhistle);
}
}  // namespace

cDropper::cDropper() : Sprite(std::make_shared<cSprite>()) {}

void cDropper::AddActiveBomb(int32_t p_lngIndex, PlayHost& host) {
    if (Bombs.Empty()) return;
    // The template is picked uniformly from positions 1..Count, and the copy starts at the middle
    // of the bomber's top edge: a bomber at x 100 that is 64 wide gives x 132.
    const cSprite& t = *Bombs.Item1(static_cast<size_t>(RandomInteger(1, static_cast<int>(Bombs.Count()), false)));
    auto b = std::make_shared<cSprite>();
    b->Init(host.Texture(kOrbSheet));
    b->FramesPerRow = t.FramesPerRow;
    b->FramesTotal = t.FramesTotal;
    b->RowOffset = t.RowOffset;
    b->AnimDimensions = t.AnimDimensions;
    b->Width = t.Width;
    b->Height = t.Height;
    b->LocationX = Sprite->LocationX + Sprite->Width / 2;
    b->LocationY = Sprite->LocationY;
    b->VelocityX = t.VelocityX;
    b->VelocityY = t.VelocityY;
    // The start speeds record the template's speeds as the bomb first had them.
    b->StartVelocityX = b->VelocityX;
    b->StartVelocityY = b->VelocityY;
    b->StartFrame = t.StartFrame;
    b->EndFrame = t.EndFrame;
    b->Dangerous = t.Dangerous;
    b->Reverse = t.Reverse;
    // The start frame is drawn at random within the template's band.
    b->FrameCurrent = static_cast<float>(RandomInteger(t.StartFrame, t.EndFrame, false));
    b->RHW = t.RHW;
    b->Color = t.Color;
    b->ScaleSize = t.ScaleSize;
    b->AnimSpeed = t.AnimSpeed;
    b->Score = t.Score;
    b->Active = true;
    b->Mass = t.Mass;
    b->SetVertexes();
    b->Hits = 1;
    b->Index = static_cast<int16_t>(p_lngIndex);
    AddWithWhistle(ActiveBombs, std::move(b), p_lngIndex, host);
}

void cDropper::AddActiveBomb(int32_t p_lngIndex, const cSprite& g, int p_varDirection, PlayHost& host) {
    auto b = std::make_shared<cSprite>();
    b->Init(host.Texture(kOrbSheet));
    b->FramesPerRow = g.FramesPerRow;
    b->FramesTotal = g.FramesTotal;
    b->RowOffset = g.RowOffset;
    b->AnimDimensions = g.AnimDimensions;
    b->Width = g.Width;
    b->Height = g.Height;
    b->StartFrame = g.StartFrame;
    b->EndFrame = g.EndFrame;
    b->Dangerous = g.Dangerous;
    b->Reverse = g.Reverse;
    b->FrameCurrent = g.FrameCurrent;
    b->RHW = g.RHW;
    b->Color = g.Color;
    b->ScaleSize = g.ScaleSize;
    b->AnimSpeed = g.AnimSpeed;
    b->Score = g.Score;
    b->VelocityY = g.VelocityY;
    b->LocationX = g.LocationX;
    b->LocationY = g.LocationY;
    b->Mass = g.Mass;
    // Direction 1 moves right; any other value moves left, whatever the sign of the source's
    // speed.
    b->VelocityX = p_varDirection == 1 ? std::fabs(g.VelocityX) : -std::fabs(g.VelocityX);
    b->Active = true;
    b->Index = static_cast<int16_t>(p_lngIndex);
    AddWithWhistle(ActiveBombs, std::move(b), p_lngIndex, host);
}

double cDropper::DropPeriodMs() const {
    // Example: DropInterval 50 gives 2000 - 800 = 1200 ms. The period reaches 0 at 125 and goes
    // negative above it.
    const double period = 2000.0 - 16.0 * static_cast<double>(DropInterval);
    return std::clamp(period, -1.0e9, 1.0e9);
}

bool cDropper::Finished() const {
    // A target bomber is finished only when its sprite is inactive; its counters are ignored.
    if (IsTarget) return !Sprite->Active;
    return BombsToCatch == 0 && BombsToAvoid == 0;
}

}  // namespace quelbrin
