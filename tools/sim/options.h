#pragma once
// The simulator's command line.
#include <string>

#include "gameplay/simulation.h"

namespace quelbrin::sim_tool {

struct CommandLine {
    SimulationOptions run;
    std::string levelsFile;
    std::string recordFile;
    std::string replayFile;
    std::string gameRecordFile;  // --record-game: the run recorded as the game records a game
    bool timing = true;  // the summary shows the run's own speed
    bool paddlesGiven = false;
    bool help = false;     // --help: print the usage and do nothing else
    bool version = false;  // --version: print the name and version and do nothing else
};

// The checks of the values the command line and a recording's header share. Each sets `value` and
// returns true when the text is good; otherwise it says why in `why`, naming the value `name`.
bool ParseWholeNumber(const std::string& name, const std::string& text, long long lo, long long hi, long long& value,
                      std::string& why);
bool ParseFrameFactor(const std::string& name, const std::string& text, float& value, std::string& why);
bool ParseMode(const std::string& name, const std::string& text, int16_t& mode, std::string& why);
bool ParsePlayer(const std::string& name, const std::string& text, SimPlayer& player, std::string& why);

// The ranges of the values.
inline constexpr long long kMaxLevel = 9999;
inline constexpr long long kMaxCount = 100000;
inline constexpr long long kMaxSeed = 4294967295LL;
inline constexpr long long kMaxFrames = 1000000000000LL;

// Reads the arguments; false with the reason in `why` when they are not usable.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& why);

extern const char kUsage[];

}  // namespace quelbrin::sim_tool
