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

// The same start in its parts, for a loop that is not the game's own (the browser's, which then calls
// the form's InitApp once and its Step once a frame):
// Everything before the loading: the command line, the folders, the settings, the window and the
// form. Null when the game ends here, with the exit code set (a command-line answer, a start-up
// problem already told to the player).
StartedGamePtr PrepareGame(int argc, char** argv, int& exitCode);
frmMain& GameForm(StartedGame& game);
// The exit code once the main loop has ended.
int GameExitCode(StartedGame& game);

}  // namespace quelbrin
