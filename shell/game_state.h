#pragma once
// The game's states; the numbers are the game's own (level-ending code enters them by number).
#include <cstdint>

namespace quelbrin {

enum GameState : int16_t {
    Playing = 1,
    Loading = 2,
    Demo = 3,
    Instructions = 4,
    HighScoreList = 5,
    MainMenu = 7,
    Options = 8,
    Players = 9,
    NewPlayer = 10,
    LevelSelect = 11,
    BonusSummary = 15,
    GameOver = 16,
    GetReady = 18,
    LevelComplete = 19,
};


// Answers and button sets of the in-scene message box.
inline constexpr int16_t kMsgOk = 1;
inline constexpr int16_t kMsgCancel = 2;
inline constexpr int16_t kMsgYes = 6;
inline constexpr int16_t kMsgNo = 7;
inline constexpr int16_t kButtonsOk = 1;
inline constexpr int16_t kButtonsYesNoCancel = 3;
inline constexpr int16_t kButtonsYesNo = 4;

// The intro and menu music track.
inline constexpr int16_t kTrackIntro = 4;

}  // namespace quelbrin
