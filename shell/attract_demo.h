#pragma once
// The attract demo's run: seven levels of Modern play, each shown for five seconds' worth of frames,
// and the player's own mode kept to be given back when it ends.
#include <cstdint>
#include <vector>

namespace quelbrin {

class AttractDemo {
public:
    static constexpr int16_t kLevels = 7;
    static constexpr int32_t kSecondsPerLevel = 5;

    // The demo starts at `frameNumber`, keeping the player's mode; its first level is the first chosen.
    void Begin(int16_t savedMode, int32_t frameNumber);
    // Takes the levels chosen to show; a short choice comes round again until there are seven. False
    // when not one level was chosen (there is nothing to show).
    bool TakeLevels(const std::vector<int16_t>& chosen);
    // The level shown first.
    int16_t FirstLevel() const { return m_colDemoLevels.size() > 1 ? m_colDemoLevels[1] : 0; }
    // Whether the level in view has had its five seconds at `frameRate` frames a second.
    bool LevelOver(int32_t frameNumber, int32_t frameRate) const {
        return frameNumber - m_lngDemoLevelStart >= kSecondsPerLevel * frameRate;
    }
    // Goes on to the next level: false when all seven have been shown; `level` becomes the next one's
    // number (left as it is when there is none).
    bool NextLevel(int16_t& level);
    // The level in view started at `frameNumber`.
    void LevelStarted(int32_t frameNumber) { m_lngDemoLevelStart = frameNumber; }

    std::vector<int16_t> m_colDemoLevels;  // the demo's seven level numbers, from index 1 (0 unused)
    int16_t m_intDemoIndex = 0;            // the place of the level in view, from 1
    int32_t m_lngDemoLevelStart = 0;       // the frame number its level started at
    int16_t m_intSavedMode = 0;            // the player's mode, given back when the demo ends
};

}  // namespace quelbrin
