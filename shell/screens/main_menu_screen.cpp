// The main menu's buttons and what their releases do.
#include "shell/screens/main_menu_screen.h"

#include "audio_input/sound_effects.h"
#include "presentation/sprite_catalogue.h"
#include "shell/game_state.h"
#include "shell/screens/menu_pictures.h"

namespace quelbrin {

using namespace menu;

// The six buttons are each 173 x 14 and sit 34 apart, placed from the startup picture's corner.
// Index 0 stays empty so button n is region n.
void MainMenuScreen::BuildRegions() {
    const Corner c = CornerOf(host_.Sprites().m_sprMenuStartup, kMenuCornerX, kMenuCornerY);
    regions_.assign(1, Rect{});
    for (int32_t top : {25, 59, 93, 127, 161, 195}) regions_.push_back(At(c, 44, top, 217, top + 14));
}

const ScreenPattern* MainMenuScreen::Pattern() const {
    static const ScreenPattern kPattern{{6, 3, 5, 4, 2, 1}, {6, 3, 5, 4, 2, 1}, {1, 2, 4, 5, 3, 6},
                                        0, 0, 0, 1, Placement::Exact};
    return &kPattern;
}

const std::vector<int>& MainMenuScreen::FocusOrder() const {
    static const std::vector<int> kOrder{1, 2, 3, 4, 5, 6};
    return kOrder;
}

cSprite* MainMenuScreen::ZoomPicture() const { return host_.Sprites().m_sprMenuStartup.get(); }
cSprite* MainMenuScreen::ZoomOverlay() const { return host_.Sprites().m_sprOverlayStartup.get(); }

// Every return to the main menu resets the game and puts the pointer on the first button.
void MainMenuScreen::Enter() {
    ZoomPhase() = 1;
    host_.PlayEffect(kEffectSlide);
    host_.ResetGame();
    host_.MovePointerToRegionCentre(MainMenu, 1);
}

void MainMenuScreen::Release(int region) {
    switch (region) {
        // The first five buttons change state only when ReleaseActs accepts the release for that
        // same button.
        case 1: if (host_.ReleaseActs(1)) host_.SetGameState(Players); break;
        case 2: if (host_.ReleaseActs(2)) host_.SetGameState(Options); break;
        case 3: if (host_.ReleaseActs(3)) host_.SetGameState(Demo); break;
        case 4: if (host_.ReleaseActs(4)) host_.SetGameState(Instructions); break;
        case 5: if (host_.ReleaseActs(5)) host_.SetGameState(HighScoreList); break;
        case 6:
            // Exit acts on the release alone.
            host_.SaveGamePrompt([this] { host_.StopRunning(); });
            break;
        default: break;
    }
}

void MainMenuScreen::Draw(bool open) {
    SpriteCatalogue& s = host_.Sprites();
    menu::Draw(s.m_sprMenuStartup);
    // The highlight is shown only while the screen is open, and the overlay goes on top of it.
    if (open) DrawIfActive(s.m_sprHighlight);
    menu::Draw(s.m_sprOverlayStartup);
}

}  // namespace quelbrin
