// The list of the game's screens: a new screen is made here, under its state.
#include "shell/screen_registry.h"

#include "shell/game_state.h"
#include "shell/screens/high_score_screen.h"
#include "shell/screens/level_select_screen.h"
#include "shell/screens/main_menu_screen.h"
#include "shell/screens/message_box_screen.h"
#include "shell/screens/new_player_screen.h"
#include "shell/screens/options_screen.h"
#include "shell/screens/players_screen.h"
#include "shell/screens/story_screen.h"

namespace quelbrin {

// none_ is made first in the initialiser list and answers for every state without a screen here;
// the message box takes slot 0, each other screen its state's number.
ScreenRegistry::ScreenRegistry(ScreenHost& host, MessageBoxOverlay& box) : none_(std::make_unique<Screen>(host)) {
    screens_[kMessageBoxSlot] = std::make_unique<MessageBoxScreen>(host, box);
    screens_[MainMenu] = std::make_unique<MainMenuScreen>(host);
    screens_[Options] = std::make_unique<OptionsScreen>(host);
    screens_[Players] = std::make_unique<PlayersScreen>(host);
    screens_[NewPlayer] = std::make_unique<NewPlayerScreen>(host);
    screens_[LevelSelect] = std::make_unique<LevelSelectScreen>(host);
    screens_[Instructions] = std::make_unique<StoryScreen>(host);
    screens_[HighScoreList] = std::make_unique<HighScoreScreen>(host);
}

Screen& ScreenRegistry::At(int16_t state) const {
    const auto found = screens_.find(state);
    // An unknown state gets none_, whose hooks all do nothing, so callers never need a null check.
    return found != screens_.end() ? *found->second : *none_;
}

// CreateHitRegions: every screen builds its own.
void ScreenRegistry::BuildRegions() {
    // The map visits states in ascending order, so the message box (slot 0) builds its regions
    // first.
    for (auto& [state, screen] : screens_) screen->BuildRegions();
}

}  // namespace quelbrin
