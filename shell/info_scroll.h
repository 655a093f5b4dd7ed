#pragma once
// Where the information screens' texts are and how far they move each frame: the story (and credits)
// rising from below the playfield, the high scores sliding down from above it, the congratulations
// rising slowly while the fireworks go off at their own pace.
#include <cstdint>

#include "core/game_globals.h"

namespace quelbrin {

class InfoScroll {
public:
    // The start positions of the sliding texts and their steps at the frame factor (ResetScrollPositions).
    void ResetScrollPositions(const Rect& playfield, float factor);
    // This frame's slide and scroll steps, seven pixels a frame at 61 frames per second.
    void UpdateScrollSteps(float factor);

    // The texts start over out of sight when their screen opens.
    void StartStory(const Rect& playfield) { m_lngInstructionsTop = playfield.bottom + 5; }
    void StartHighScores(const Rect& playfield) { m_lngHighScoresTop = playfield.top - 420; }
    // The congratulations start below the playfield, their fireworks a second after `frameNumber`.
    void StartCongrats(const Rect& playfield, int32_t frameNumber);

    // One frame's move of a text towards its resting top, and the top it is drawn at this frame.
    float ScrollStory(int32_t restTop);
    float SlideHighScores(int32_t restTop);
    float ScrollCongrats(int32_t restTop);

    // Whether the wait since the last burst of fireworks is over at `frameNumber`, at `frameRate` frames a second.
    bool FireworksDue(int32_t frameNumber, int32_t frameRate) const;
    // A burst went off at `frameNumber`; the next waits `nextWait` seconds.
    void FireworksWent(int32_t frameNumber, float nextWait) {
        m_lngLastFireworkFrame = frameNumber;
        m_sngFireworkWait = nextWait;
    }

    // The game's own names for the positions and steps, in pixels.
    int32_t m_lngInstructionsTop = 420;  // the story's (and the credits') top
    int32_t m_lngHighScoresTop = -403;   // the high score tables' top
    int32_t m_lngCongratsTop = 420;      // the congratulations' top
    int32_t m_lngSlideStep = 0;          // down, for the high scores
    int32_t m_lngScrollStep = 0;         // up, for the story
    int32_t m_lngSlowScrollStep = -2;    // up, for the congratulations: two pixels a frame, whatever the rate
    int32_t m_lngLastFireworkFrame = 0;  // the frame of the last burst of fireworks
    float m_sngFireworkWait = 1;         // seconds until the next burst
};

}  // namespace quelbrin
