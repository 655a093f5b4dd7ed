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
    bool timing = true;  // the summary shows the run's own speed
    bool paddlesGiven = false;
    bool help = false;   // --help: print the usage and do nothing else
};

// Reads the arguments; false with the reason in `why` when they are not usable.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& why);

extern const char kUsage[];

}  // namespace quelbrin::sim_tool
