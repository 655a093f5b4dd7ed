#pragma once
// The game's command line: --windowed and --fullscreen (stored like the options screen's check box),
// --version, --help, --frames N (end after N frames, wherever the game is; for trying an install) and
// --watch FILE (watch a recorded game, then end).
#include <cstdio>
#include <string>
#include <vector>

namespace quelbrin {

struct CommandLine {
    enum class Action { Run, Version, Help, Usage };
    Action action = Action::Run;
    int windowed = -1;     // -1 as stored, 0 full screen, 1 windowed
    long frames = 0;       // 0: run until the player leaves
    std::string watchFile; // --watch FILE: watch that recording and end
    std::string problem;   // what was wrong, for Action::Usage
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();

// What the program does for a command line that does not run the game: the text written (to `out`
// for --help and --version, to `err` otherwise) and the exit status, which is not 0 when the text
// could not be written.
int AnswerCommandLine(const CommandLine& line, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace quelbrin
