// The story screen's button and keys.
#include "shell/screens/story_screen.h"

#include "platform/system.h"
#include "presentation/sprite_catalogue.h"
#include "shell/game_state.h"

namespace quelbrin {

namespace {

// Only region 1 is tested against the pointer.
const std::vector<int> kCreditsButton{1};

}  // namespace

void StoryScreen::BuildRegions() {
    regions_.assign(1, Rect{});
    regions_.push_back(Rect{525, 377, 594, 393});
}

bool StoryScreen::Press(int) {
    cSprite* highlight = host_.Sprites().m_sprHighlight.get();
    // Records on the highlight that the press began on Credits; any press returns true.
    if (FindRegion(kCreditsButton, host_.PointerX(), host_.PointerY()) == 1 && highlight) {
        highlight->Region_MouseDown = 1;
        highlight->FrameCurrent = 1;
    }
    return true;
}

void StoryScreen::Release(int) {
    const int region = FindRegion(kCreditsButton, host_.PointerX(), host_.PointerY());
    cSprite* highlight = host_.Sprites().m_sprHighlight.get();
    const bool pressedOnCredits = highlight && highlight->Region_MouseDown == 1;
    if (highlight) highlight->Region_MouseDown = 0;
    // Credits open only if both the press and the release were on the button while the story
    // showed; otherwise the page resets and the menu returns.
    if (region == 1 && pressedOnCredits && !showCredits_) {
        showCredits_ = true;  // the text keeps its place
        return;
    }
    showCredits_ = false;
    host_.SetGameState(MainMenu);
}

void StoryScreen::Key(int keyCode, int) {
    // The first Right turns to the credits; a second Right goes back.
    if (keyCode == kKeyRight && !showCredits_) {
        showCredits_ = true;
        return;
    }
    showCredits_ = false;
    host_.SetGameState(MainMenu);
}

}  // namespace quelbrin
