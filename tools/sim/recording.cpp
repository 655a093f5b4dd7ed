#include "tools/sim/recording.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace quelbrin::sim_tool {
namespace {
constexpr char kSignature[] = "quelbrin-sim recording 1";

std::string FloatText(float x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(x));
    return buffer;
}
}  // namespace

bool WriteRecording(const std::string& path, const SimulationOptions& o, const PaddleTrack& track, std::string& why) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        why = "cannot write the recording " + path;
        return false;
    }
    out << kSignature << "\n"
        << "mode " << (o.mode == 0 ? "classic" : "modern") << "\n"
        << "level " << o.level << "\n"
        << "count " << o.count << "\n"
        << "seed " << o.seed << "\n"
        << "player " << (o.player == SimPlayer::Idle ? "idle" : "autopilot") << "\n"
        << "paddles " << o.paddles << "\n"
        << "max-frames " << o.maxFrames << "\n"
        << "frame-factor " << FloatText(o.frameFactor) << "\n"
        << "frames " << track.x.size() << "\n";
    for (size_t i = 0; i < track.x.size(); ++i) out << FloatText(track.x[i]) << " " << track.score[i] << "\n";
    out.flush();
    if (!out) {
        why = "cannot write the recording " + path;
        return false;
    }
    return true;
}

bool ReadRecording(const std::string& path, SimulationOptions& o, PaddleTrack& track, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read the recording " + path;
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != kSignature) {
        why = path + " is not a quelbrin-sim recording";
        return false;
    }
    auto bad = [&](const std::string& what) {
        why = path + ": " + what;
        return false;
    };
    size_t frames = 0;
    for (int field = 0; field < 9; ++field) {
        if (!std::getline(in, line)) return bad("the header is cut short");
        std::istringstream words(line);
        std::string name, value;
        words >> name >> value;
        if (name == "mode") o.mode = value == "modern" ? 1 : 0;
        else if (name == "level") o.level = std::stoi(value);
        else if (name == "count") o.count = std::stoi(value);
        else if (name == "seed") o.seed = static_cast<uint32_t>(std::stoul(value));
        else if (name == "player") o.player = value == "idle" ? SimPlayer::Idle : SimPlayer::Autopilot;
        else if (name == "paddles") o.paddles = static_cast<int16_t>(std::stoi(value));
        else if (name == "max-frames") o.maxFrames = std::stoll(value);
        else if (name == "frame-factor") o.frameFactor = std::stof(value);
        else if (name == "frames") frames = std::stoull(value);
        else return bad("unknown header line \"" + line + "\"");
    }
    track.x.clear();
    track.score.clear();
    track.x.reserve(frames);
    track.score.reserve(frames);
    for (size_t i = 0; i < frames; ++i) {
        float x = 0;
        long long score = 0;
        if (!std::getline(in, line) || std::sscanf(line.c_str(), "%f %lld", &x, &score) != 2)
            return bad("frame " + std::to_string(i + 1) + " is missing or unreadable");
        track.x.push_back(x);
        track.score.push_back(static_cast<int32_t>(score));
    }
    return true;
}

}  // namespace quelbrin::sim_tool
