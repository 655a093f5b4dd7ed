#pragma once
#include <memory>

namespace quelbrin {

class frmMain;
// The game started on the real platform: its system services, window and form.
struct StartedGame;
struct EndStartedGame {
    void operator()(StartedGame* game) const;
};
using StartedGamePtr = std::unique_ptr<StartedGame, EndStartedGame>;

// Starts the game on the real platform (window, sound, mouse) and runs it until the player leaves.
int RunGame(int argc, char** argv);

// The same start in its parts, for a loop that is not the game's own (the browser's):
// Everything before the loading: the command line, the folders, the settings, the window and the
// form. Null when the game ends here, with the exit code set (a command-line answer, a start-up
// problem already told to the player).
StartedGamePtr PrepareGame(int argc, char** argv, int& exitCode);
frmMain& GameForm(StartedGame& game);
// After the form's loading: the sliders, the intro music, the menu's first visit. False (with the exit
// code set, the form unloaded) when the loading failed or the player closed the game meanwhile.
bool FinishLoading(StartedGame& game, int& exitCode);
// The exit code once the main loop has ended.
int GameExitCode(StartedGame& game);

}  // namespace quelbrin
