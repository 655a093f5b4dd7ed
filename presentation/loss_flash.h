#pragma once
// The flash that tells the player a paddle is gone: a red glow along the playfield's edges for a
// few frames, thinning as it fades, so the bombs in the middle stay in sight.
#include <cstdint>

#include "core/game_globals.h"

namespace quelbrin {

class LossFlash {
public:
    static constexpr int16_t kFrames = 14;

    // Starts the flash when the count of paddles lost has grown since the last frame.
    void Update(int32_t paddlesLost);
    // Draws this frame's strips along the edges of the playfield (nothing when no flash runs).
    void Draw(const Rect& playfield);

private:
    int32_t m_lngLossesSeen = 0;
    int16_t m_intFramesLeft = 0;
};

}  // namespace quelbrin
