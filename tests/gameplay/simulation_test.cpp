/*
 * Checks the headless simulator against itself and against the game's own frame loop. Fixed seeds
 * must give identical reports, a recorded paddle track must replay unchanged, and an altered track
 * must be reported as departing. The recorded pointer positions then drive a HeadlessGame's
 * frmMain through its AfterYield hook, and level-end scores and frames are compared with the
 * simulated reports. Further tests vary the frame factor and run the quelbrin-sim tool as a
 * process, expecting exit status 2 and a message on stderr for bad arguments and bad replay files.
 */
#include "gameplay/simulation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "core/conventions.h"
#include "core/game_globals.h"
#include "gameplay/classic_play.h"
#include "core/random.h"
#include "level_data/level_file.h"
#include "support/headless_game.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "tests/gameplay/play_fixture.h"

namespace quelbrin {
namespace {

// Classic mode is 0; any option not set here keeps its default, and the player defaults to the
// autopilot.
SimulationOptions Classic(int level, int count, uint32_t seed, SimPlayer player = SimPlayer::Autopilot) {
    SimulationOptions o;
    o.mode = 0;
    o.level = level;
    o.count = count;
    o.seed = seed;
    o.player = player;
    return o;
}

// Reports as text lines, so two runs compare line for line and a mismatch prints readably.
std::vector<std::string> Lines(const std::vector<LevelReport>& reports) {
    std::vector<std::string> lines;
    for (const LevelReport& r : reports) lines.push_back(FormatLevelReport(r));
    return lines;
}

TEST(Simulation, TheSameSeedPlaysTheSameGame) {
    // Two autopilot runs and one idle run, each played twice.
    for (const SimulationOptions& o : {Classic(1, 3, 5), Classic(7, 4, 9), Classic(3, 3, 2, SimPlayer::Idle)}) {
        std::vector<LevelReport> first, second;
        ASSERT_TRUE(Simulation(o).Run(first));
        ASSERT_TRUE(Simulation(o).Run(second));
        EXPECT_EQ(Lines(first), Lines(second)) << "level " << o.level;
        // Guards against two empty runs matching.
        EXPECT_FALSE(first.empty());
    }
}

TEST(Simulation, ClassicLevelsGoOnAsTheGameDoes) {
    // The autopilot clears the first levels; the idle player misses at once and drops back to level 1.
    std::vector<LevelReport> played;
    ASSERT_TRUE(Simulation(Classic(1, 2, 3)).Run(played));
    ASSERT_EQ(played.size(), 2u);
    // Only the first 20 characters are compared, so the rest of the report line may vary.
    EXPECT_EQ(FormatLevelReport(played[0]).substr(0, 20), "level=1 result=won f");
    EXPECT_EQ(played[0].caught, 10);
    EXPECT_EQ(played[0].score, 1000);
    EXPECT_EQ(played[1].level, 2);
    // The second level's report carries 1000 + 20 * 200 = 5000.
    EXPECT_EQ(played[1].score, 1000 + 20 * 200);

    std::vector<LevelReport> idle;
    // An idle player from level 3, asked for four levels.
    ASSERT_TRUE(Simulation(Classic(3, 4, 3, SimPlayer::Idle)).Run(idle));
    ASSERT_GE(idle.size(), 2u);
    EXPECT_EQ(idle[0].result, LevelResult::Lost);
    // After the loss two paddles are left, and the next level played is 2.
    EXPECT_EQ(idle[0].paddles, 2);
    EXPECT_EQ(idle[1].level, 2);  // the previous level, with half its bombs
}

TEST(Simulation, ALevelThatRunsTooLongTimesOut) {
    SimulationOptions o = Classic(5, 1, 1);
    // A frame cap of 50 ends the level as a timeout after exactly 50 frames.
    o.maxFrames = 50;
    std::vector<LevelReport> played;
    ASSERT_TRUE(Simulation(o).Run(played));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].result, LevelResult::Timeout);
    EXPECT_EQ(played[0].frames, 50);
}

TEST(Simulation, AReplayFollowsItsRecordingAndSaysWhereItDeparts) {
    const SimulationOptions o = Classic(2, 3, 17);
    PaddleTrack track;
    std::vector<LevelReport> recorded, replayed;
    // The first run records the paddle positions frame by frame.
    ASSERT_TRUE(Simulation(o).Run(recorded, &track));
    std::string divergence;
    ASSERT_TRUE(Simulation(o).Run(replayed, nullptr, &track, &divergence));
    // An empty divergence string means the replay never left the recording.
    EXPECT_EQ(divergence, "");
    EXPECT_EQ(Lines(replayed), Lines(recorded));

    // Paddles moved away from frame 100 on: the score departs from the recording.
    PaddleTrack moved = track;
    // From index 99, the 100th frame, each position jumps across: below 300 goes to 555, otherwise
    // to 15, e.g. 120 becomes 555 and 400 becomes 15.
    for (size_t i = 99; i < moved.x.size(); ++i) moved.x[i] = moved.x[i] < 300 ? 555 : 15;
    replayed.clear();
    ASSERT_TRUE(Simulation(o).Run(replayed, nullptr, &moved, &divergence));
    // Only the message's wording is checked, since the frame it names depends on the run.
    EXPECT_NE(divergence.find("departs from the recording at frame"), std::string::npos) << divergence;
}

// The simulator and the real frame loop on the headless platform play the same game: the paddles are
// moved between frames as the simulator's autopilot moved them, and the levels end alike.
TEST(Simulation, TheGamesOwnFrameLoopPlaysTheSameClassicGame) {
    const SimulationOptions o = Classic(1, 3, 23);
    PaddleTrack track;
    std::vector<LevelReport> simulated;
    // The simulator runs first; its track then steers the real loop.
    ASSERT_TRUE(Simulation(o).Run(simulated, &track));
    ASSERT_EQ(simulated.size(), 3u);

    testing::HeadlessGame game;
    frmMain& f = *game.form;
    // The form's paddles are set up like the simulator's, in slots 1 to 3 at x 288.
    for (size_t p = 1; p <= 3; ++p) {
        auto s = std::make_unique<cSprite>();
        s->FramesPerRow = 4;
        s->FramesTotal = 64;
        s->AnimDimensions = 0.25f;
        s->Width = 64;
        s->Height = 16;
        s->ScaleSize = 1;
        s->LocationX = 288;
        s->Active = true;
        f.m_session.Paddles().Sprites[p] = std::move(s);
    }
    f.m_objSprites.m_sprClassicBomber = std::make_unique<cSprite>();
    // The Classic bomber is set up against the form's own play host.
    SetUpClassicBomber(*f.m_objSprites.m_sprClassicBomber, *f.m_objPlayHost);
    g_intMode = kModeClassic;
    g_blnWindowed = false;
    // Seeded with the simulator's seed before ResetGame, so the game's draws follow the same
    // sequence.
    SeedRandom(o.seed);
    f.ResetGame();  // a new game: score 0, level 0, three paddles

    std::vector<int32_t> levelEndScores, levelEndFrames;
    int levelsStarted = 0;
    // Each start is counted so that every level end is recorded once.
    auto startLevel = [&] {
        ++levelsStarted;
        f.SetGameState(Playing);  // the click on the get-ready screen
    };
    // Frames beyond the track, or marked kPointerStill, leave the paddles where they are; other
    // positions are rounded to whole pixels.
    auto movePointer = [&](size_t frame) {
        if (frame < track.x.size() && track.x[frame] != kPointerStill)
            f.MovePaddles(NearestInt(track.x[frame]), 0);
    };
    // A level has ended when the form is back at GetReady with no round active and fewer ends
    // recorded than levels started; the next level then starts until count levels have been
    // played.
    f.AfterYield = [&] {
        if (f.m_intGameState == GetReady && !f.m_blnRoundActive &&
            levelEndScores.size() < static_cast<size_t>(levelsStarted)) {
            levelEndScores.push_back(f.m_session.Progress().Score);
            levelEndFrames.push_back(f.m_lngFrameNumber);
            if (levelsStarted < o.count) startLevel();
        }
        // The pointer for the frame now reached is applied after the end check.
        movePointer(static_cast<size_t>(f.m_lngFrameNumber));
    };
    f.BeginMainLoop();
    // Frame 0's position is applied before the first level starts, as the hook only runs after a
    // yield.
    movePointer(0);
    startLevel();
    // As many frames as the simulator recorded.
    game.RunFrames(static_cast<int>(track.x.size()));

    std::string seen;
    // All end scores and simulated reports are gathered to print if the counts differ.
    for (int32_t v : levelEndScores) seen += std::to_string(v) + " ";
    for (const LevelReport& r : simulated) seen += "| " + FormatLevelReport(r);
    ASSERT_EQ(levelEndScores.size(), simulated.size()) << seen;
    int64_t frames = 0;
    // Ends are compared with running sums, e.g. levels of 300 and 280 frames should end at frames
    // 300 and 580.
    for (size_t i = 0; i < simulated.size(); ++i) {
        frames += simulated[i].frames;
        EXPECT_EQ(levelEndScores[i], simulated[i].score) << "level " << i + 1;
        EXPECT_EQ(levelEndFrames[i], frames) << "level " << i + 1;
    }
    // The loop must have run exactly as many frames as the track holds.
    EXPECT_EQ(f.m_lngFrameNumber, static_cast<int32_t>(track.x.size()));
    int active = 0;
    // The paddles still active at the end must match the last report's count.
    for (int p = 1; p <= 3; ++p) active += f.m_session.Play().Paddles.Paddle(p)->Active;
    EXPECT_EQ(active, simulated.back().paddles);
}

// The same for Modern levels of the game's own level file: level set-up, drops, bombers, obstacles and
// the autopilot's pointer, level after level.
TEST(Simulation, TheGamesOwnFrameLoopPlaysTheSameModernLevels) {
    cLevelFile levels;
    // Without the game's level file the test is skipped, not failed.
    if (!LoadLevelFile(std::string(QUELBRIN_GAME_DIR) + "/" + kLevelFileName, levels)) GTEST_SKIP() << "no level file";
    SimulationOptions o;
    o.mode = 1;
    o.level = 1;
    o.count = 3;
    o.seed = 31;
    o.paddles = 0;
    o.levels = &levels;
    PaddleTrack track;
    std::vector<LevelReport> simulated;
    ASSERT_TRUE(Simulation(o).Run(simulated, &track));
    ASSERT_FALSE(simulated.empty());

    testing::HeadlessGame game;
    frmMain& f = *game.form;
    for (size_t p = 1; p <= 3; ++p) {
        auto s = std::make_unique<cSprite>();
        s->FramesPerRow = 4;
        s->FramesTotal = 64;
        s->AnimDimensions = 0.25f;
        s->Width = 64;
        s->Height = 16;
        s->ScaleSize = 1;
        s->LocationX = 288;
        f.m_session.Paddles().Sprites[p] = std::move(s);
    }
    f.m_session.Play().LevelFile = &levels;
    g_intMode = kModeModern;
    g_blnWindowed = false;
    g_strPlayerSection = "";
    SeedRandom(o.seed);
    f.ResetGame();

    std::vector<int32_t> endScores, endFrames;
    int started = 0;
    // Each Modern level is set up by number, shown as get-ready, then started as by a click.
    auto startLevel = [&](int16_t level) {
        ++started;
        f.m_session.Progress().Level = level;
        f.InitLevel();
        f.SetGameState(GetReady);
        f.SetGameState(Playing);  // the click on the get-ready screen
    };
    f.AfterYield = [&] {
        // Level complete, the bonus summary and game over all count as the end of a level.
        const bool ended = f.m_intGameState == LevelComplete || f.m_intGameState == BonusSummary ||
                           f.m_intGameState == GameOver;
        if (ended && endScores.size() < static_cast<size_t>(started)) {
            endScores.push_back(f.m_session.Progress().Score);
            endFrames.push_back(f.m_lngFrameNumber);
            // The next level is the current one plus 1, unless the game is over or count levels
            // have been started.
            if (started < o.count && f.m_intGameState != GameOver) startLevel(static_cast<int16_t>(f.m_session.Progress().Level + 1));
        }
        const auto frame = static_cast<size_t>(f.m_lngFrameNumber);
        if (frame < track.x.size() && track.x[frame] != kPointerStill) f.MovePaddles(NearestInt(track.x[frame]), 0);
    };
    f.BeginMainLoop();
    if (track.x[0] != kPointerStill) f.MovePaddles(NearestInt(track.x[0]), 0);
    startLevel(1);
    game.RunFrames(static_cast<int>(track.x.size()));
    // The hook refers to this test's local variables, so it is cleared before they go out of
    // scope.
    f.AfterYield = nullptr;

    ASSERT_EQ(endScores.size(), simulated.size());
    int64_t frames = 0;
    for (size_t i = 0; i < simulated.size(); ++i) {
        frames += simulated[i].frames;
        EXPECT_EQ(endScores[i], simulated[i].score) << FormatLevelReport(simulated[i]);
        EXPECT_EQ(endFrames[i], frames) << FormatLevelReport(simulated[i]);
    }
    // The global mode goes back to Classic for later tests.
    g_intMode = kModeClassic;
}

// Play follows the frame factor: at half the frame rate every step is twice as long, so a level takes
// about half the frames, and the drops keep to the clock. One bomb of one bomber, caught by the autopilot;
// and the first Classic level with its ten bombs.
TEST(Simulation, PlayKeepsToTheFrameFactor) {
    testing::LevelFileBuilder builder;
    auto level = builder.Level(1);
    // One bomber with one colour of one bomb, so the level is won when that bomb is caught.
    testing::LevelFileBuilder::Colour(*testing::LevelFileBuilder::Bomber(*level, "B1"), "C1",
                                      {{"Number", testing::N(1)}});
    struct Case {
        float factor;
        int64_t modernFrames;  // the one bomb is caught in this frame
    };
    int64_t classicAtOne = 0;
    // The one bomb is caught in frame 95 at factor 1, 188 at 0.5 and 48 at 2, roughly 95 divided
    // by the factor.
    for (const Case& c : {Case{1, 95}, Case{0.5f, 188}, Case{2, 48}}) {
        SCOPED_TRACE(c.factor);
        SimulationOptions modern;
        modern.mode = 1;
        modern.levels = &builder.file;
        modern.paddles = 0;
        modern.frameFactor = c.factor;
        std::vector<LevelReport> played;
        ASSERT_TRUE(Simulation(modern).Run(played));
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].result, LevelResult::Won);
        EXPECT_EQ(played[0].caught, 1);
        EXPECT_EQ(played[0].frames, c.modernFrames);

        SimulationOptions classic = Classic(1, 1, 7);
        classic.frameFactor = c.factor;
        played.clear();
        ASSERT_TRUE(Simulation(classic).Run(played));
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].result, LevelResult::Won);
        EXPECT_EQ(played[0].caught, 10);
        // The factor-1 case comes first in the list, so classicAtOne is set before the other cases
        // compare against it.
        if (c.factor == 1) classicAtOne = played[0].frames;
        // The bombs fall and the drops come at the same pace in game time: the frames scale with it.
        EXPECT_NEAR(static_cast<double>(played[0].frames), static_cast<double>(classicAtOne) / c.factor,
                    0.05 * static_cast<double>(classicAtOne) / c.factor);
    }
    // The simulator's runs may leave the global mode changed, so it is set back.
    g_intMode = kModeClassic;
}

TEST(SimulatorTool, OutputRepeatsAndRecordingsReplay) {
    test::TempDir dir;
    const std::string recording = dir.File("run.rec");
    const std::vector<std::string> args{"--mode", "classic", "--level", "2", "--count", "3", "--seed", "4", "--no-timing"};
    // The tool runs twice with the same arguments and must print the same output.
    const test::ToolRun first = test::RunTool("quelbrin-sim", args);
    const test::ToolRun second = test::RunTool("quelbrin-sim", args);
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find("levels=3 "), std::string::npos) << first.out << first.err;

    std::vector<std::string> recordArgs = args;
    recordArgs.insert(recordArgs.end(), {"--record", recording});
    // Recording must not change what is printed.
    const test::ToolRun recorded = test::RunTool("quelbrin-sim", recordArgs);
    EXPECT_EQ(recorded.out, first.out);
    // The replay takes everything else from the recording, so only --no-timing is passed.
    const test::ToolRun replayed = test::RunTool("quelbrin-sim", {"--replay", recording, "--no-timing"});
    EXPECT_EQ(replayed.out, first.out) << replayed.err;
    EXPECT_EQ(replayed.status, recorded.status);
}

// A replay file is read as the game's data files are (a regular file of a sensible size, never waited
// on) and every value of its header is checked before anything is played.
TEST(SimulatorTool, ReplayFilesAreCheckedBeforeTheyArePlayed) {
    test::TempDir dir;
    const std::string good = dir.File("good.rec");
    const test::ToolRun recorded = test::RunTool(
        "quelbrin-sim", {"--mode", "classic", "--level", "1", "--seed", "3", "--no-timing", "--record", good});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string text = test::ReadBytes(good);
    // Returns the good recording with the first occurrence of from replaced; if from is absent the
    // failure is reported and the text comes back unchanged.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        const size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) changed.replace(at, from.size(), to);
        return changed;
    };
    // A named pipe, which the tool must reject rather than wait on.
    ASSERT_EQ(::mkfifo(dir.File("pipe.rec").c_str(), 0644), 0);
    // The comma operator creates the file through a temporary ofstream, then resize_file extends
    // it to 80 << 20 bytes (80 MiB) without writing data.
    std::filesystem::resize_file((std::ofstream(dir.File("huge.rec")), dir.File("huge.rec")), 80u << 20);

    struct Case {
        std::string file;
        std::string contents;  // written to the file unless empty
        const char* message;
    };
    const Case cases[] = {
        {dir.File("pipe.rec"), "", "not a file (a device, a pipe or a socket)"},
        {"/dev/zero", "", "not a file (a device, a pipe or a socket)"},
        {dir.File("huge.rec"), "", "too large"},
        {dir.File("folder.rec"), "", "is a directory"},
        {dir.File("a.rec"), with("\nlevel 1\n", "\nlevel 0\n"), "level takes a whole number from 1 to 9999, not \"0\""},
        {dir.File("a.rec"), with("\nlevel 1\n", "\nlevel -5\n"), "level takes a whole number from 1 to 9999"},
        {dir.File("a.rec"), with("\npaddles 3\n", "\npaddles 32767\n"), "paddles takes a whole number from 0 to 3"},
        {dir.File("a.rec"), with("\nseed 3\n", "\nseed x\n"), "seed takes a whole number from 0 to 4294967295"},
        {dir.File("a.rec"), with("\ncount 1\n", "\ncount 99999999999999999999\n"), "count takes a whole number"},
        {dir.File("a.rec"), with("\nframe-factor 1\n", "\nframe-factor 0\n"), "frame-factor takes a number above 0"},
        {dir.File("a.rec"), with("\nmode classic\n", "\nmode arcade\n"), "mode is modern or classic"},
        {dir.File("a.rec"), with("\nplayer autopilot\n", "\nplayer robot\n"), "player is autopilot, idle or human"},
        {dir.File("a.rec"), with("\nseed 3\n", "\nlevel 2\n"), "the header gives level twice"},
        {dir.File("a.rec"), with("\nframes 304\n", "\nframes 99999999999999\n"), "frames takes a whole number"},
        {dir.File("a.rec"), with("\nframes 304\n", "\nframes 99999\n"), "frame 305 is missing or unreadable"},
    };
    // The directory is made once; the table holds only paths.
    std::filesystem::create_directory(dir.File("folder.rec"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The same a.rec is rewritten for each case that gives contents; the others use the
        // prepared file as it is.
        if (!c.contents.empty()) test::WriteBytes(c.file, c.contents);
        const test::ToolRun run = test::RunTool("quelbrin-sim", {"--replay", c.file, "--no-timing"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Neither text containing std:: nor text containing sto (the start of the standard
        // string-to-number functions' names) may appear in stderr, only the tool's own message.
        EXPECT_EQ(run.err.find("std::"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("sto"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The recording as made still replays.
    const test::ToolRun replayed = test::RunTool("quelbrin-sim", {"--replay", good, "--no-timing"});
    // The unchanged recording must still replay and print what the recording run printed.
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
}

TEST(SimulatorTool, BadArgumentsAndFilesExitTwoWithAMessage) {
    test::TempDir dir;
    test::WriteBytes(dir.File("broken.dat"), "not a level file");
    // A named pipe and a directory, each refused as a --record target.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder"));
    struct Case { std::vector<std::string> args; const char* message; };
    const Case cases[] = {
        {{"--mode", "arcade", "--level", "1"}, "--mode is modern or classic"},
        {{"--mode", "classic"}, "--level is needed"},
        {{"--mode", "classic", "--level", "x"}, "--level takes a whole number"},
        {{"--mode", "classic", "--level", "1", "--frame-factor", "12"}, "--frame-factor takes a number"},
        {{"--mode", "classic", "--level", "1", "--bogus", "1"}, "unknown option --bogus"},
        {{"--mode", "classic", "--level", "1", "--player", "robot"}, "--player is autopilot, idle or human"},
        {{"--mode", "classic", "--level", "1", "--reaction-ms", "-5"}, "--reaction-ms takes a whole number"},
        {{"--mode", "classic", "--level", "1", "--max-speed", "0"}, "--max-speed takes a whole number"},
        {{"--mode", "classic", "--level", "1", "--aim-noise", "lots"}, "--aim-noise takes a whole number"},
        {{"--mode", "modern", "--level", "1"}, "Modern play needs --levels FILE"},
        {{"--levels", dir.File("broken.dat"), "--mode", "classic", "--level", "1"}, "cannot read the level file"},
        {{"--levels", dir.File("missing.dat"), "--mode", "classic", "--level", "1"}, "no such file"},
        {{"--replay", dir.File("missing.rec")}, "cannot read the recording"},
        // A recording goes to a file: a pipe would hold the run up until something read it.
        {{"--mode", "classic", "--level", "1", "--record", dir.File("pipe")}, "not a regular file"},
        {{"--mode", "classic", "--level", "1", "--record", dir.File("folder")}, "not a regular file"},
        // An option given twice is refused, whichever it is.
        {{"--mode", "classic", "--level", "1", "--count", "2", "--count", "3"}, "--count is given twice"},
        {{"--mode", "classic", "--level", "1", "--seed", "2", "--seed", "2"}, "--seed is given twice"},
        {{"--mode", "classic", "--mode", "modern", "--level", "1"}, "--mode is given twice"},
    };
    // Each bad invocation must exit with 2, name the problem on stderr and print nothing on
    // stdout.
    for (const Case& c : cases) {
        const test::ToolRun run = test::RunTool("quelbrin-sim", c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.message;
    }
}

}  // namespace
}  // namespace quelbrin
