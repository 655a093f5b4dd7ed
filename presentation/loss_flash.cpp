/*
 * Flashes the playfield's edges when a paddle is lost. Update compares the running count of lost
 * paddles with the last count seen and, on a rise, restarts a countdown of kFrames. Draw then
 * spends one frame of that countdown per call, rendering four strips of one glow sprite whose
 * thickness shrinks with the frames left.
 */
#include "presentation/loss_flash.h"

#include "presentation/sprite_builder.h"

namespace quelbrin {

namespace {

constexpr int kHighlightSheetSlot = 44;
constexpr float kAmberGlowFrame = 5;
constexpr uint32_t kFlashColor = 0xFF4830;
constexpr float kThickest = 22;

}  // namespace

void LossFlash::Update(int32_t paddlesLost) {
    // Only a rise starts the flash; a count that falls is just recorded, so the next loss is
    // measured from it.
    if (paddlesLost > m_lngLossesSeen) m_intFramesLeft = kFrames;
    m_lngLossesSeen = paddlesLost;
}

void LossFlash::Draw(const Rect& playfield) {
    if (m_intFramesLeft <= 0) return;
    // Thickness falls linearly: with 14 frames left it is 22 pixels, with 7 it is 11, and with the
    // last frame it is 22/14, about 1.6.
    const float thickness = kThickest * static_cast<float>(m_intFramesLeft) / kFrames;
    m_intFramesLeft -= 1;  // a few frames, whatever the frame rate
    const Rect& r = playfield;
    const auto left = static_cast<float>(r.left), top = static_cast<float>(r.top);
    const auto width = static_cast<float>(r.right - r.left), height = static_cast<float>(r.bottom - r.top);
    auto glow = BuildSprite({kHighlightSheetSlot, 2, 16, 0.5f, 0.125f, 0, 0, 0, 0, kAmberGlowFrame, true, true});
    glow->Color = kFlashColor;
    struct Strip { float x, y, w, h; };
    // The side strips span the full height, so each corner is covered twice.
    const Strip strips[] = {{left, top, width, thickness},
                            {left, top + height - thickness, width, thickness},
                            {left, top, thickness, height},
                            {left + width - thickness, top, thickness, height}};
    for (const Strip& s : strips) {
        glow->LocationX = s.x;
        glow->LocationY = s.y;
        glow->Width = s.w;
        glow->Height = s.h;
        glow->SetVertexes();
        glow->Render();
    }
}

}  // namespace quelbrin
