#include "tools/sim/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quelbrin::sim_tool {

const char kUsage[] =
    "usage: quelbrin-sim --levels FILE --mode modern|classic --level N [--count K] [--seed S]\n"
    "                    [--player autopilot|idle] [--paddles P] [--max-frames F] [--frame-factor X]\n"
    "                    [--record FILE | --replay FILE] [--no-timing]\n"
    "       quelbrin-sim --help\n"
    "Plays level N and the K - 1 levels the game plays after it, headless, and prints one line per level\n"
    "and a summary. Exit status: 0 every level won, 1 a level lost or timed out, 2 bad arguments or files.\n"
    "--levels is needed for Modern only. A replay takes the mode, levels, seed and the rest from its\n"
    "recording. --no-timing leaves the run's speed out of the summary, so that runs compare byte for byte.\n";

namespace {

bool ParseInteger(const char* text, long long lo, long long hi, long long& out) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& why) {
    bool haveMode = false, haveLevel = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            line.help = true;
            return true;
        }
        if (name == "--no-timing") {
            line.timing = false;
            continue;
        }
        if (name.rfind("--", 0) != 0) {
            why = "unexpected argument \"" + name + "\"";
            return false;
        }
        if (i + 1 >= argc) {
            why = name + " needs a value";
            return false;
        }
        const char* value = argv[++i];
        long long n = 0;
        auto integer = [&](long long lo, long long hi) {
            if (ParseInteger(value, lo, hi, n)) return true;
            why = name + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                  ", not \"" + value + "\"";
            return false;
        };
        if (name == "--levels") {
            line.levelsFile = value;
        } else if (name == "--mode") {
            if (std::strcmp(value, "classic") == 0) line.run.mode = 0;
            else if (std::strcmp(value, "modern") == 0) line.run.mode = 1;
            else {
                why = "--mode is modern or classic, not \"" + std::string(value) + "\"";
                return false;
            }
            haveMode = true;
        } else if (name == "--level") {
            if (!integer(1, 9999)) return false;
            line.run.level = static_cast<int32_t>(n);
            haveLevel = true;
        } else if (name == "--count") {
            if (!integer(1, 100000)) return false;
            line.run.count = static_cast<int32_t>(n);
        } else if (name == "--seed") {
            if (!integer(0, 4294967295LL)) return false;
            line.run.seed = static_cast<uint32_t>(n);
        } else if (name == "--player") {
            if (std::strcmp(value, "autopilot") == 0) line.run.player = SimPlayer::Autopilot;
            else if (std::strcmp(value, "idle") == 0) line.run.player = SimPlayer::Idle;
            else {
                why = "--player is autopilot or idle, not \"" + std::string(value) + "\"";
                return false;
            }
        } else if (name == "--paddles") {
            if (!integer(1, 3)) return false;
            line.run.paddles = static_cast<int16_t>(n);
            line.paddlesGiven = true;
        } else if (name == "--max-frames") {
            if (!integer(1, 1000000000000LL)) return false;
            line.run.maxFrames = n;
        } else if (name == "--frame-factor") {
            errno = 0;
            char* end = nullptr;
            const float x = std::strtof(value, &end);
            if (errno != 0 || end == value || *end != '\0' || !(x > 0.0f && x < 10.0f)) {
                why = "--frame-factor takes a number above 0 and below 10, not \"" + std::string(value) + "\"";
                return false;
            }
            line.run.frameFactor = x;
        } else if (name == "--record") {
            line.recordFile = value;
        } else if (name == "--replay") {
            line.replayFile = value;
        } else {
            why = "unknown option " + name;
            return false;
        }
    }
    if (!line.recordFile.empty() && !line.replayFile.empty()) {
        why = "--record and --replay cannot be used together";
        return false;
    }
    if (!line.paddlesGiven && line.run.mode == 1) line.run.paddles = 0;  // each Modern level's own
    if (line.replayFile.empty()) {
        if (!haveMode) {
            why = "--mode is needed";
            return false;
        }
        if (!haveLevel) {
            why = "--level is needed";
            return false;
        }
    }
    return true;
}

}  // namespace quelbrin::sim_tool
