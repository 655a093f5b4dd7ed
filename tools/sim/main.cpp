// quelbrin-sim: plays levels with the game's own rules, headless and as fast as the machine allows.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "core/file_reading.h"
#include "gameplay/game_recording.h"
#include "gameplay/simulation.h"
#include "level_data/level_file.h"
#include "tools/sim/options.h"
#include "tools/sim/recording.h"

namespace {

// Prints the reason with the program's prefix on stderr, adds the usage text when asked, and
// returns 2, the status the usage text gives for bad arguments or files. Each caller hands that
// value straight back as the exit status.
int Refuse(const std::string& why, bool usage = false) {
    std::fprintf(stderr, "quelbrin-sim: %s\n", why.c_str());
    if (usage) std::fputs(quelbrin::sim_tool::kUsage, stderr);
    return 2;
}

// Takes one of three paths: printing help or the version, describing a window-recorded game, or
// playing the run and printing its reports. It returns 0 only when at least one level was played
// and all were won, 1 on a loss or a replay divergence, and 2 through Refuse.
int Run(int argc, char** argv) {
    using namespace quelbrin;
    using namespace quelbrin::sim_tool;
    CommandLine line;
    std::string why;
    // Only parse failures add the usage text; file and run failures print the reason alone.
    if (!ParseCommandLine(argc, argv, line, why)) return Refuse(why, true);
    if (line.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (line.version) {
        std::puts("quelbrin-sim " QUELBRIN_VERSION);
        return 0;
    }

    // A game recorded in the window (version 2) is read whole, every event decoded and checked, and its
    // end told; the window's --watch plays it.
    if (!line.replayFile.empty()) {
        std::string bytes;
        // A file that cannot be read, or is not a game recording, falls through to ReadRecording,
        // which reports any read failure itself.
        if (ReadWholeFile(line.replayFile, bytes, kMaxGameRecordingBytes) == FileRead::Ok && IsGameRecording(bytes)) {
            GameRecording game;
            if (!game.Parse(bytes, line.replayFile, why)) return Refuse(why);
            const GameRecordingHeader& h = game.Header();
            std::printf("recording: mode=%s level=%d score=%d frames=%lld ends at level=%d score=%d\n",
                        h.mode == 0 ? "classic" : "modern", h.level, h.score, static_cast<long long>(h.frames),
                        h.levelEnd, h.scoreEnd);
            return 0;
        }
    }

    PaddleTrack replay;
    // On success, ReadRecording replaces line.run with the options stored in the recording. The
    // mode check and the run below then use the recorded options, not those typed.
    if (!line.replayFile.empty() && !ReadRecording(line.replayFile, line.run, replay, why)) return Refuse(why);

    // This must outlive simulation, because line.run.levels points at it.
    cLevelFile levels;
    if (!line.levelsFile.empty()) {
        if (!LoadLevelFile(line.levelsFile, levels, &why))
            return Refuse("cannot read the level file " + line.levelsFile + (why.empty() ? "" : ": " + why));
        line.run.levels = &levels;
    } else if (line.run.mode == 1) {
        return Refuse("Modern play needs --levels FILE", true);
    }

    Simulation simulation(line.run);
    GameRecorder gameRecorder;
    // The recorder is attached before Run, so it sees the run from its first frame.
    if (!line.gameRecordFile.empty()) simulation.RecordGame(&gameRecorder);
    std::vector<LevelReport> reports;
    PaddleTrack record;
    std::string divergence;
    const auto started = std::chrono::steady_clock::now();
    // A null pointer turns recording or replay off. The track fills only when --record was given.
    if (!simulation.Run(reports, line.recordFile.empty() ? nullptr : &record,
                        line.replayFile.empty() ? nullptr : &replay, &divergence, &why))
        return Refuse(why);
    // Wall-clock time covers Run alone, not file reading or printing.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    int won = 0, lost = 0;
    for (const LevelReport& r : reports) {
        std::printf("%s\n", FormatLevelReport(r).c_str());
        (r.result == LevelResult::Won ? won : lost) += 1;
    }
    std::printf("levels=%zu won=%d lost=%d frames=%lld", reports.size(), won, lost,
                static_cast<long long>(simulation.Frames()));
    if (line.timing)
        std::printf(" seconds=%.3f frames_per_second=%.0f", seconds,
                    seconds > 0 ? static_cast<double>(simulation.Frames()) / seconds : 0.0);
    std::printf("\n");
    // Flushed so the reports are out before a divergence message goes to stderr.
    std::fflush(stdout);

    // A replay that diverged exits 1, and nothing is written after it.
    if (!divergence.empty()) {
        std::fprintf(stderr, "quelbrin-sim: %s\n", divergence.c_str());
        return 1;
    }
    if (!line.recordFile.empty() && !WriteRecording(line.recordFile, line.run, record, why)) return Refuse(why);
    if (!line.gameRecordFile.empty()) {
        // A game recording must cover a whole game; an unfinished one is refused with status 2 and
        // no file.
        if (!gameRecorder.Finished())
            return Refuse("--record-game " + line.gameRecordFile +
                          ": the run ended before the game did (the game can watch only a whole game; give a larger "
                          "--count or --max-frames); nothing was written");
        if (!WriteGameRecording(line.gameRecordFile, gameRecorder, why)) return Refuse(why);
    }
    // An empty report list counts as failure: 1, not 0.
    return lost == 0 && !reports.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    try {
        status = Run(argc, argv);
    } catch (const std::exception& e) {
        // Any exception escaping Run is reported like a bad argument, with status 2.
        return Refuse(e.what());
    }
    // What was printed must have reached its destination (a full disk, a closed pipe): say so otherwise.
    errno = 0;
    // This final flush catches buffered output that could not be written; even a successful run
    // then exits 2.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return Refuse(std::string("cannot write the output: ") + (errno ? std::strerror(errno) : "write error"));
    return status;
}
