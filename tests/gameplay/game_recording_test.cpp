// The game's recording file: what is recorded reads back event for event, and a damaged file is
// refused with a reason that names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/game_recording.h"

namespace quelbrin {
namespace {

// Builds a 130-frame recording. It has fixed header values and one pointer event before Advance.
// It then records drops every ninth frame, a score every frame and a pointer every fourth frame,
// and ends on score 1290 at level 12.
GameRecorder SmallGame() {
    GameRecorder r;
    GameRecordingHeader h;
    h.mode = 1;
    h.level = 11;
    h.startLevel = 11;
    h.levelGroup = 2;
    h.seed = 4242;
    // At a billion ticks per second, the base step of 16,393,442 ticks is one 61st of a second,
    // about 16.39 ms.
    h.frequency = 1000000000;
    h.startTicks = 5000000000ULL;
    h.pointer = 288;
    h.classicDropMs = 1234.5;
    r.Begin(h);
    uint64_t t = h.startTicks;
    r.Pointer(300);
    r.Advance();
    for (int i = 0; i < 130; ++i) {
        t += 16393442 + static_cast<uint64_t>(i % 5) * 700000;  // some frames late
        // Each drop is stamped 3 ms (3,000,000 ticks) before the frame it belongs to.
        if (i % 9 == 0) r.Drop(t - 3000000);
        r.Frame(t, i == 50 ? 2.5f : 1.0f + static_cast<float>(i % 5) * 0.0427f);
        r.Score(i * 10);
        if (i % 4 == 0) r.Pointer(300 - i);
    }
    // 1290 is the last score recorded, 129 times 10.
    r.End(1290, 12);
    return r;
}

TEST(GameRecording, ReadsBackEveryEventAsRecorded) {
    const GameRecorder r = SmallGame();
    GameRecording back;
    std::string why;
    ASSERT_TRUE(back.Parse(r.FileBytes(), "small.replay", why)) << why;
    EXPECT_EQ(back.Header().seed, 4242u);
    EXPECT_EQ(back.Header().level, 11);
    EXPECT_EQ(back.Header().classicDropMs, 1234.5);
    EXPECT_EQ(back.Header().frames, 130);
    EXPECT_EQ(back.Header().scoreEnd, 1290);
    EXPECT_EQ(back.Header().levelEnd, 12);
    ReplayEvent e;
    std::vector<float> factors;
    std::vector<int32_t> pointers, checks;
    uint64_t lastFrame = 0;
    while (back.Next(e)) {
        if (e.kind == ReplayEvent::Frame) {
            factors.push_back(e.factor);
            lastFrame = e.ticks;
        }
        if (e.kind == ReplayEvent::Pointer) pointers.push_back(e.value);
        if (e.kind == ReplayEvent::Check) checks.push_back(e.value);
    }
    ASSERT_EQ(factors.size(), 130u);
    for (size_t i = 0; i < factors.size(); ++i)
        EXPECT_EQ(factors[i], i == 50 ? 2.5f : 1.0f + static_cast<float>(i % 5) * 0.0427f) << i;
    EXPECT_EQ(pointers.front(), 300);
    // Pointer events go out before Advance and then on every fourth frame; 128 is the last
    // multiple of four below 130.
    EXPECT_EQ(pointers.back(), 300 - 128);
    // Score is ten times the frame's zero-based index, so the check after frame 61 reads 600 and
    // the one after frame 122 reads 1210.
    EXPECT_EQ(checks, (std::vector<int32_t>{600, 1210}));  // after frames 61 and 122
    // 130 frames make 26 five-frame cycles, each adding 0.7, 1.4, 2.1 and 2.8 ms of lateness to
    // the base steps.
    EXPECT_EQ(lastFrame, 5000000000ULL + 130ULL * 16393442 + 26ULL * (0 + 700000 + 1400000 + 2100000 + 2800000));
}

TEST(GameRecording, AFactorTheClockGivesIsNotStored) {
    GameRecorder r;
    GameRecordingHeader h;
    h.frequency = 1000;
    r.Begin(h);
    uint64_t t = 0;
    float previousFactor = 1;
    double previousMs = -1;
    // With a frequency of 1000 the ticks are milliseconds, and frames come 16 to 18 ms apart. Each
    // factor is the one PredictedFactor gives from the previous frame, so the recorder can leave
    // it out.
    for (int i = 0; i < 1000; ++i) {
        t += 16 + static_cast<uint64_t>(i % 3);
        const double ms = ElapsedMsOf(t, 1000);
        const float factor = PredictedFactor(ms, previousMs, previousFactor);
        r.Frame(t, factor);
        previousMs = ms;
        previousFactor = factor;
    }
    // The first frame stores its factor (5 bytes and a tag); each of the others takes two bytes.
    EXPECT_LE(r.Events().size(), 1000u * 2 + 8);
}

TEST(GameRecording, RefusesADamagedFileNamingIt) {
    const std::string good = SmallGame().FileBytes();
    // Returns the good file with the first occurrence of from replaced; the cases use it to change
    // one header line or the data marker.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The events are everything after the data marker, whose six characters are skipped.
    // Overwriting them all with x keeps the length but leaves no event that can be read.
    const std::string events = good.substr(good.find("\ndata\n") + 6);
    // The header written for SmallGame holds text lines such as "level 11" and "frames 130", and
    // its mode 1 appears as "mode modern". Each case edits one of these lines, cuts the file or
    // adds to it.
    const struct {
        std::string bytes;
        std::string says;
    } cases[] = {
        {"", "not a Quelbrin recording"},
        {"quelbrin-sim recording 1\nmode classic\n", "not a Quelbrin recording"},
        {replace("mode modern", "mode hard"), "mode \"hard\""},
        {replace("level 11", "level -3"), "level \"-3\""},
        {replace("frequency 1000000000", "frequency 0"), "frequency \"0\""},
        {replace("seed 4242", "seed 99999999999"), "seed"},
        {replace("classic-drop-ms 1234.5", "classic-drop-ms nan"), "classic-drop-ms"},
        {replace("level-group 2", "level-group 2\nlevel-group 2"), "not the expected seed"},
        {replace("frames 130", "frames 131"), "holds 130 frames, the header says 131"},
        {good.substr(0, good.size() - 1), "cut short"},
        {good + "z", "cut short or has something added"},
        {replace("\ndata\n", "\n"), "does not end with the line"},
        {good.substr(0, good.size() - events.size()) + std::string(events.size(), 'x'), "an unknown event"},
    };
    for (const auto& c : cases) {
        GameRecording r;
        std::string why;
        EXPECT_FALSE(r.Parse(c.bytes, "shared.replay", why)) << c.says;
        // rfind at position 0 matches only at the start, so every reason must begin with the file
        // name and a colon.
        EXPECT_EQ(why.rfind("shared.replay: ", 0), 0u) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace quelbrin
