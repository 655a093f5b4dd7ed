#include "tools/sim/recording.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "core/file_reading.h"
#include "persistence/atomic_file.h"
#include "tools/sim/options.h"

namespace quelbrin::sim_tool {
namespace {
constexpr char kSignature[] = "quelbrin-sim recording 1";
// A recording takes about 20 bytes a frame: 64 MB is some 3 million frames, over 14 hours of play.
constexpr uint64_t kMaxRecordingBytes = 64u * 1024u * 1024u;
constexpr long long kMaxRecordedFrames = 1000000000LL;

std::string FloatText(float x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(x));
    return buffer;
}
}  // namespace

bool WriteRecording(const std::string& path, const SimulationOptions& o, const PaddleTrack& track, std::string& why) {
    // Only a regular file (or a new one) takes a recording: it is written beside its name and renamed
    // over it, so a pipe is never waited on and an old recording is never left half overwritten.
    if (!IsRegularFileOrMissing(path)) {
        why = "cannot write the recording " + path + ": not a regular file";
        return false;
    }
    std::ostringstream out;
    out << kSignature << "\n"
        << "mode " << (o.mode == 0 ? "classic" : "modern") << "\n"
        << "level " << o.level << "\n"
        << "count " << o.count << "\n"
        << "seed " << o.seed << "\n"
        << "player " << (o.player == SimPlayer::Idle ? "idle" : o.player == SimPlayer::Human ? "human" : "autopilot") << "\n"
        << "paddles " << o.paddles << "\n"
        << "max-frames " << o.maxFrames << "\n"
        << "frame-factor " << FloatText(o.frameFactor) << "\n"
        << "frames " << track.x.size() << "\n";
    for (size_t i = 0; i < track.x.size(); ++i) out << FloatText(track.x[i]) << " " << track.score[i] << "\n";
    if (!ReplaceFileContents(path, out.str())) {
        why = "cannot write the recording " + path;
        return false;
    }
    return true;
}

bool ReadRecording(const std::string& path, SimulationOptions& o, PaddleTrack& track, std::string& why) {
    // Read as the game reads its data files: a regular file only (a pipe or a device under the name is
    // not waited on), of a size no real recording comes near.
    std::string bytes;
    const FileRead read = ReadWholeFile(path, bytes, kMaxRecordingBytes);
    if (read != FileRead::Ok) {
        why = "cannot read the recording " + path + ": " + DescribeFileRead(read, kMaxRecordingBytes);
        return false;
    }
    std::istringstream in(bytes);
    std::string line;
    if (!std::getline(in, line) || line != kSignature) {
        why = path + " is not a quelbrin-sim recording";
        return false;
    }
    auto bad = [&](const std::string& what) {
        why = path + ": " + what;
        return false;
    };
    // Every value of the header is checked as the command line checks it.
    SimulationOptions header = o;
    long long frames = 0;
    std::set<std::string> seen;
    for (int field = 0; field < 9; ++field) {
        if (!std::getline(in, line)) return bad("the header is cut short");
        std::istringstream words(line);
        std::string name, value, extra;
        words >> name >> value >> extra;
        if (!extra.empty()) return bad("unreadable header line \"" + line + "\"");
        if (!seen.insert(name).second) return bad("the header gives " + name + " twice");
        long long n = 0;
        std::string problem;
        bool ok = true;
        if (name == "mode") ok = ParseMode(name, value, header.mode, problem);
        else if (name == "level") {
            ok = ParseWholeNumber(name, value, 1, kMaxLevel, n, problem);
            header.level = static_cast<int32_t>(n);
        } else if (name == "count") {
            ok = ParseWholeNumber(name, value, 1, kMaxCount, n, problem);
            header.count = static_cast<int32_t>(n);
        } else if (name == "seed") {
            ok = ParseWholeNumber(name, value, 0, kMaxSeed, n, problem);
            header.seed = static_cast<uint32_t>(n);
        } else if (name == "player") ok = ParsePlayer(name, value, header.player, problem);
        else if (name == "paddles") {
            // 0: each Modern level's own.
            ok = ParseWholeNumber(name, value, 0, 3, n, problem);
            header.paddles = static_cast<int16_t>(n);
        } else if (name == "max-frames") {
            ok = ParseWholeNumber(name, value, 1, kMaxFrames, n, problem);
            header.maxFrames = n;
        } else if (name == "frame-factor") ok = ParseFrameFactor(name, value, header.frameFactor, problem);
        else if (name == "frames") ok = ParseWholeNumber(name, value, 0, kMaxRecordedFrames, frames, problem);
        else return bad("unknown header line \"" + line + "\"");
        if (!ok) return bad(problem);
    }
    track.x.clear();
    track.score.clear();
    // Each frame takes a line of at least four bytes: room is made for no more than the file can hold.
    const auto room = std::min(static_cast<size_t>(frames), bytes.size() / 4);
    track.x.reserve(room);
    track.score.reserve(room);
    for (long long i = 0; i < frames; ++i) {
        float x = 0;
        long long score = 0;
        if (!std::getline(in, line) || std::sscanf(line.c_str(), "%f %lld", &x, &score) != 2)
            return bad("frame " + std::to_string(i + 1) + " is missing or unreadable");
        track.x.push_back(x);
        track.score.push_back(static_cast<int32_t>(score));
    }
    o = header;
    return true;
}

}  // namespace quelbrin::sim_tool
