/*
 * Turns the argument list into a CommandLine and supplies the value checks that recording headers
 * reuse. ParseCommandLine walks argv, pairing each option with the argument after it. It converts
 * values with the Parse helpers, which write their target only when the text is good and otherwise
 * fill `why`. After the loop it checks combinations of options: --record against --replay,
 * regular-file targets, --record-game's limits, and --mode and --level, which are needed unless a
 * replay supplies them. --help and --version stop parsing at once, so later arguments are never
 * checked.
 */
#include "tools/sim/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include "core/file_reading.h"

namespace quelbrin::sim_tool {

// Usage text printed for --help and after parse errors. Its statement about exit statuses matches
// the values Run returns.
const char kUsage[] =
    "usage: quelbrin-sim --levels FILE --mode modern|classic --level N [--count K] [--seed S]\n"
    "                    [--player autopilot|idle|human] [--reaction-ms MS] [--max-speed PX] [--aim-noise PX]\n"
    "                    [--paddles P] [--max-frames F] [--frame-factor X]\n"
    "                    [--record FILE | --replay FILE] [--record-game FILE] [--no-timing]\n"
    "       quelbrin-sim --version | --help\n"
    "Plays level N and the K - 1 levels the game plays after it, headless, and prints one line per level\n"
    "and a summary. Exit status: 0 every level won, 1 a level lost or timed out, 2 bad arguments or files.\n"
"--levels is needed for Modern only. A replay takes the mode, levels, seed and the rest from its\n"
    "recording; a game recorded by the game itself is read and checked whole and its end printed. --player human plays like a person: it sees the screen MS milliseconds late (200), moves\n"
    "the paddles at most PX pixels a second (1800) and aims off by PX pixels (6), drawn from the seed.\n"
    "--record-game FILE records the run as the game records a game, so that the game can watch it; the run\n"
    "is then played as the window plays it (explosions and sparks fly), so its figures can differ from\n"
    "the same run without it. The run must end the game (a Classic one starts at level 1, and the game's\n"
    "own paddles are played); otherwise nothing is written and the exit status is 2.\n"
    "--no-timing leaves the run's speed out of the summary, so that runs compare byte for byte.\n"
    "--version prints the program's name and version, -h or --help this text.\n";

// Base-10 strtoll. Empty text fails because end stays at the start, "12x" fails on the leftover
// 'x', and out-of-range text fails through errno. Leading whitespace or a sign is accepted by
// strtoll.
bool ParseWholeNumber(const std::string& name, const std::string& text, long long lo, long long hi, long long& value,
                      std::string& why) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // With --level "0", v is 0, which is below lo = 1, so the message reads: --level takes a whole
    // number from 1 to 9999, not "0".
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < lo || v > hi) {
        why = name + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" +
              text + "\"";
        return false;
    }
    value = v;
    return true;
}

bool ParseFrameFactor(const std::string& name, const std::string& text, float& value, std::string& why) {
    errno = 0;
    char* end = nullptr;
    const float x = std::strtof(text.c_str(), &end);
    // The negated comparison also rejects NaN, since every comparison with NaN is false, and "inf"
    // fails x < 10.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !(x > 0.0f && x < 10.0f)) {
        why = name + " takes a number above 0 and below 10, not \"" + text + "\"";
        return false;
    }
    value = x;
    return true;
}

bool ParseMode(const std::string& name, const std::string& text, int16_t& mode, std::string& why) {
    if (text == "classic" || text == "modern") {
        // 0 stands for classic and 1 for modern, the same values main prints and checks.
        mode = text == "classic" ? 0 : 1;
        return true;
    }
    why = name + " is modern or classic, not \"" + text + "\"";
    return false;
}

bool ParsePlayer(const std::string& name, const std::string& text, SimPlayer& player, std::string& why) {
    if (text == "autopilot" || text == "idle" || text == "human") {
        // Only the three listed names reach here, so the final fallback is "autopilot".
        player = text == "idle" ? SimPlayer::Idle : text == "human" ? SimPlayer::Human : SimPlayer::Autopilot;
        return true;
    }
    why = name + " is autopilot, idle or human, not \"" + text + "\"";
    return false;
}

bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& why) {
    // Tracks the two options a run without --replay must have.
    bool haveMode = false, haveLevel = false;
    // Holds option names seen so far, to catch repeats.
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Help stops at once, but options before it are already parsed. For example, "--mode foo
        // --help" fails on the mode instead.
        if (name == "--help" || name == "-h") {
            line.help = true;
            return true;
        }
        if (name == "--version") {
            line.version = true;
            return true;
        }
        // Takes no value and is not put in `given`, so repeating it is accepted.
        if (name == "--no-timing") {
            line.timing = false;
            continue;
        }
        // A prefix test. A stray value that follows no option, such as a lone "5", is rejected
        // here.
        if (name.rfind("--", 0) != 0) {
            why = "unexpected argument \"" + name + "\"";
            return false;
        }
        // Checked before the repeat test, so a trailing "--seed" reports a missing value.
        if (i + 1 >= argc) {
            why = name + " needs a value";
            return false;
        }
        // An option given twice is a mistake in a script: which one was meant cannot be known.
        if (!given.insert(name).second) {
            why = name + " is given twice";
            return false;
        }
        // ++i consumes the value, so the loop resumes at the next option.
        const std::string value = argv[++i];
        long long n = 0;
        if (name == "--levels") {
            line.levelsFile = value;
        } else if (name == "--mode") {
            if (!ParseMode(name, value, line.run.mode, why)) return false;
            haveMode = true;
        } else if (name == "--level") {
            if (!ParseWholeNumber(name, value, 1, kMaxLevel, n, why)) return false;
            // The range check keeps n within int32_t, so the cast cannot wrap.
            line.run.level = static_cast<int32_t>(n);
            haveLevel = true;
        } else if (name == "--count") {
            if (!ParseWholeNumber(name, value, 1, kMaxCount, n, why)) return false;
            line.run.count = static_cast<int32_t>(n);
        } else if (name == "--seed") {
            if (!ParseWholeNumber(name, value, 0, kMaxSeed, n, why)) return false;
            // kMaxSeed is 2^32 - 1, so every accepted seed fits in uint32_t.
            line.run.seed = static_cast<uint32_t>(n);
        } else if (name == "--player") {
            if (!ParsePlayer(name, value, line.run.player, why)) return false;
        } else if (name == "--reaction-ms") {
            if (!ParseWholeNumber(name, value, 0, 5000, n, why)) return false;
            line.run.reactionMs = static_cast<int32_t>(n);
        } else if (name == "--max-speed") {
            if (!ParseWholeNumber(name, value, 1, 100000, n, why)) return false;
            // Only whole pixels per second are accepted, though the field is a float.
            line.run.maxSpeed = static_cast<float>(n);
        } else if (name == "--aim-noise") {
            if (!ParseWholeNumber(name, value, 0, 1000, n, why)) return false;
            line.run.aimNoise = static_cast<float>(n);
        } else if (name == "--paddles") {
            if (!ParseWholeNumber(name, value, 1, 3, n, why)) return false;
            line.run.paddles = static_cast<int16_t>(n);
            // Remembered because --record-game refuses explicit paddles and Modern picks its
            // default from it.
            line.paddlesGiven = true;
        } else if (name == "--max-frames") {
            if (!ParseWholeNumber(name, value, 1, kMaxFrames, n, why)) return false;
            line.run.maxFrames = n;
        } else if (name == "--frame-factor") {
            if (!ParseFrameFactor(name, value, line.run.frameFactor, why)) return false;
        } else if (name == "--record") {
            line.recordFile = value;
        } else if (name == "--replay") {
            line.replayFile = value;
        } else if (name == "--record-game") {
            line.gameRecordFile = value;
        } else {
            why = "unknown option " + name;
            return false;
        }
    }
    // Checks below need the whole line, so they run after the loop.
    if (!line.recordFile.empty() && !line.replayFile.empty()) {
        why = "--record and --replay cannot be used together";
        return false;
    }
    // The recording is written once the run is over, beside its name and renamed over it: a pipe or a
    // device under the name would be waited on for a reader, or replaced by a file.
    if (!line.recordFile.empty() && !IsRegularFileOrMissing(line.recordFile)) {
        why = "--record " + line.recordFile + ": not a regular file (a recording is written to a file of its own)";
        return false;
    }
    if (!line.gameRecordFile.empty()) {
        // What the game can play: a new game as its menus start one.
        if (!line.replayFile.empty()) {
            why = "--record-game records a run of its own: it does not go with --replay";
            return false;
        }
        if (!IsRegularFileOrMissing(line.gameRecordFile)) {
            why = "--record-game " + line.gameRecordFile + ": not a regular file (a recording is written to a file of its own)";
            return false;
        }
        if (line.paddlesGiven) {
            why = "--record-game plays with the game's own paddles: --paddles cannot be given";
            return false;
        }
        // Only mode 0, Classic, is limited to starting at level 1.
        if (line.run.mode == 0 && line.run.level != 1) {
            why = "--record-game: a Classic game starts at level 1";
            return false;
        }
    }
    // Classic keeps the default count from SimulationOptions. With a replay, ReadRecording later
    // overwrites this anyway.
    if (!line.paddlesGiven && line.run.mode == 1) line.run.paddles = 0;  // each Modern level's own
    // A replay takes its mode and level from the recording, so neither is required then.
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
