#pragma once

namespace quelbrin {
// Starts the game on the real platform (window, sound, mouse) and runs it until the player leaves.
int RunGame(int argc, char** argv);
}
