#pragma once
// The three numbers of the score panel below the playfield (score, level, bombs) and the large level
// number that zooms in or out over the playfield when a level starts or is dropped back.
#include <cstdint>
#include <memory>
#include <string>

#include "presentation/sprite.h"

namespace quelbrin {

// What the panel and the zoom show of the game in progress, as play has it this frame.
struct PanelFigures {
    int16_t mode = 0;               // 0 Classic, 1 Modern
    int16_t level = 0;
    bool bonusLevel = false;        // a bonus level shows no level number and no zoom
    bool bonusDue = false;
    bool halveBombs = false;        // Classic: the level shown is one on
    int32_t bombsHandled = 0;       // Modern: the bombs caught or missed
    int32_t classicBombs = 0;       // Classic: the level's bombs and those caught of them
    int32_t classicCaught = 0;
};

class ScorePanel {
public:
    void CreateDigitSprite();
    void CreateZoomDigitSprite();

    void DrawScore(int32_t score);
    void DrawLevelNumber(const PanelFigures& figures);
    void DrawBombCount(const PanelFigures& figures);
    // The level number zooming in while m_blnZoomIn, out while m_blnZoomOut, a step a frame.
    void ZoomLevelIn(const PanelFigures& figures, float factor);
    void ZoomLevelOut(const PanelFigures& figures, float factor);
    // Lets go of the digit sprites (the device is going).
    void Release();

    std::unique_ptr<cSprite> m_sprDigit, m_sprZoomDigit;
    int16_t m_intZoomSize = 16;  // the level-number zoom
    bool m_blnZoomIn = false;
    bool m_blnZoomOut = false;
    std::string m_strZoomInText, m_strZoomOutText;
};

}  // namespace quelbrin
