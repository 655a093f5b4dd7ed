/*
 * Moves the information screens' texts towards their resting tops and times the fireworks; each
 * Scroll or Slide call both advances one step and clamps the drawn top.
 */
#include "shell/info_scroll.h"

#include "core/conventions.h"

namespace quelbrin {

void InfoScroll::ResetScrollPositions(const Rect& playfield, float factor) {
    m_lngHighScoresTop = playfield.top - 420;
    m_lngInstructionsTop = playfield.bottom + 5;
    m_lngCongratsTop = playfield.bottom + 5;
    UpdateScrollSteps(factor);
    m_lngSlowScrollStep = -2;
}

void InfoScroll::UpdateScrollSteps(float factor) {
    // At factor 1 both steps are 7 pixels, at 2 they are 14; sliding moves down, scrolling up.
    m_lngSlideStep = NearestInt(7.0 * factor);
    m_lngScrollStep = NearestInt(-7.0 * factor);
}

void InfoScroll::StartCongrats(const Rect& playfield, int32_t frameNumber) {
    m_lngCongratsTop = playfield.bottom + 5;
    m_lngLastFireworkFrame = frameNumber;
    m_sngFireworkWait = 1;
}

float InfoScroll::ScrollStory(int32_t restTop) {
    // Moving stops once the top passes restTop, and the drawn top is clamped: from 10 towards 8 it
    // becomes 3 but draws at 8.
    if (m_lngInstructionsTop >= restTop) m_lngInstructionsTop += m_lngScrollStep;
    return static_cast<float>(m_lngInstructionsTop < restTop ? restTop : m_lngInstructionsTop);
}

float InfoScroll::SlideHighScores(int32_t restTop) {
    if (m_lngHighScoresTop <= restTop) m_lngHighScoresTop += m_lngSlideStep;
    return static_cast<float>(m_lngHighScoresTop > restTop ? restTop : m_lngHighScoresTop);
}

float InfoScroll::ScrollCongrats(int32_t restTop) {
    if (m_lngCongratsTop >= restTop) m_lngCongratsTop += m_lngSlowScrollStep;
    return static_cast<float>(m_lngCongratsTop < restTop ? restTop : m_lngCongratsTop);
}

// At wait 1 and 60 frames a second, a burst is due 60 frames after the last one.
bool InfoScroll::FireworksDue(int32_t frameNumber, int32_t frameRate) const {
    return !(static_cast<float>(frameNumber - m_lngLastFireworkFrame) <
             m_sngFireworkWait * static_cast<float>(frameRate));
}

}  // namespace quelbrin
