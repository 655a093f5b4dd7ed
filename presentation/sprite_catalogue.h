#pragma once
// The sprites that live for the whole run: the menu screens and their parts, the markers, the pointer
// and the big pictures of the play screens. Each builder makes its sprite anew with the catalogue's
// values; the sprites are null until loading makes them.
#include <array>
#include <memory>

#include "presentation/sprite.h"

namespace quelbrin {

class SpriteCatalogue {
public:
    void CreateLockMarkSprite();
    void CreateMenuSprites();
    void CreateCheckSprite();
    void CreateClassicBomberSprite();
    void CreateGetReadySprite();
    void CreateGameOverSprite();
    void CreatePointerSprite();
    void CreateProgressBar();
    // Lets go of every sprite (the device is going).
    void Release();

    std::unique_ptr<cSprite> m_sprLockMark, m_sprProgress, m_sprPointer, m_sprClassicBomber, m_sprCheck,
        m_sprGetReady, m_sprGameOver;
    std::unique_ptr<cSprite> m_sprMenuStartup, m_sprOverlayStartup, m_sprMenuOptions, m_sprOverlayOptions,
        m_sprMenuPlayers, m_sprOverlayPlayers, m_sprMenuLevels, m_sprOverlayLevels, m_sprMenuNewPlayer,
        m_sprOverlayNewPlayer, m_sprMessageBox;
    std::array<std::unique_ptr<cSprite>, 4> m_asprSliderKnobs;  // 1..3
    std::array<std::unique_ptr<cSprite>, 4> m_asprSliderBars;   // 1..3
    std::array<std::unique_ptr<cSprite>, 5> m_asprMsgBoxParts;  // 0..4
    std::unique_ptr<cSprite> m_sprHighlight, m_sprPanel;
};

// The three paddles (1 the top one), bottom paddle first; each shows a random frame of its own band
// of the sheet.
void CreatePaddleSprites(std::array<std::unique_ptr<cSprite>, 4>& paddles);

}  // namespace quelbrin
