// The games in the high-score tables keep their recordings, and the high-score screen plays them again:
// a game played to a high score keeps its file and its entry points at it, the entry it pushes out loses
// its file, an entry is picked with the mouse or the keys, Escape comes back, and a recording that is
// gone or holds another game is told in the message box.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "gameplay/game_recording.h"
#include "persistence/high_scores.h"
#include "persistence/replay_shelf.h"
#include "shell/screens/high_score_screen.h"
#include "support/game_run.h"
#include "support/reference_picture.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

using testing::GameRun;
using KeptReplays = testing::GameRunTest;
namespace fs = std::filesystem;

constexpr char kModernTable[] = "High Scores Hard";

// From the main menu to a Modern game's get-ready screen as the guest.
void StartModernGame(GameRun& run) {
    g_intMode = kModeModern;
    run.Click(MainMenu, 1);
    ASSERT_TRUE(run.InState(Players));
    run.Click(Players, 12);  // Guest
    ASSERT_TRUE(run.InState(LevelSelect));
    run.Click(LevelSelect, 11);  // the first group
    ASSERT_TRUE(run.InState(GetReady));
}

// Plays on to the game's end with a swaying pointer, clicking through every level's end; no second game.
void PlayToTheEnd(GameRun& run) {
    run.driver.Answer({kMsgNo});
    std::mt19937 wobble(5);
    int pass = 0;
    const bool over = run.RunUntil(
        [&] {
            ++pass;
            if (run.f.m_intGameState == MainMenu) return true;
            const int16_t state = run.f.m_intGameState;
            if ((state == GetReady || state == LevelComplete || state == BonusSummary) && pass % 40 == 0) {
                run.g.system.MouseDown(317, 300);
                run.g.system.MouseUp(317, 300);
            } else if (pass % 3 == 0) {
                run.g.system.MouseMove(static_cast<float>(100 + wobble() % 440), 300);
            }
            return false;
        },
        60000);
    ASSERT_TRUE(over) << "the game did not end";
}

// A game's first seconds, ended there by hand: a recording to watch (it departs at its end, long after
// the tests have left it). Its score at the end in `score`.
std::string ShortRecording(int32_t& score) {
    GameRun run;
    StartModernGame(run);
    run.ClickAt(317, 300);
    run.Frames(240);
    score = run.f.m_session.Progress().Score;
    run.f.m_recorder.End(score, run.f.m_session.Level());
    return run.f.m_recorder.FileBytes();
}

std::vector<SectionEntry> ModernTable() {
    std::vector<SectionEntry> table;
    g_objDataFile.GetSectionEntries(kModernTable, table);
    return table;
}

// The high-score screen at rest.
void OpenHighScores(GameRun& run) {
    run.Click(MainMenu, 5);
    ASSERT_TRUE(run.InState(HighScoreList));
    run.Frames(80);
}

void PressKey(GameRun& run, int key) {
    run.g.system.Key(key);
    run.RunUntil([&] { return !run.g.system.Pending(); });
    run.Frames(2);
}

// Five low Modern entries, each with its recording in `folder`.
void FiveLowEntries(const std::string& folder) {
    fs::create_directories(folder);
    for (int i = 1; i <= 5; ++i) {
        const std::string file = KeptReplayName(kModeModern, 1700000000 + i);
        test::WriteBytes(folder + "/" + file, "recording " + std::to_string(i));
        g_objDataFile.SaveSetting(kModernTable, std::to_string(i - 1) + "Low" + std::to_string(i),
                                  Variant::String(std::to_string(i) + "|1|" + file));
    }
}

TEST_F(KeptReplays, AGameInTheTableKeepsItsRecordingAndTheEntryItPushesOutLosesIts) {
    GameRun run;
    const std::string folder = dir.File("Replays");
    run.f.m_strReplaysFolder = folder;
    FiveLowEntries(folder);
    StartModernGame(run);
    PlayToTheEnd(run);
    if (HasFatalFailure()) return;

    // The game took the first place with its recording; the lowest entry went, and its file with it.
    const std::vector<SectionEntry> table = ModernTable();
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[0][0], "4Guest");
    const HighScoreValue best = SplitHighScoreValue(table[0][1]);
    ASSERT_FALSE(best.replay.empty()) << table[0][1];
    GameRecording kept;
    std::string why;
    ASSERT_TRUE(ReadGameRecording(folder + "/" + best.replay, kept, why)) << why;
    EXPECT_EQ(std::to_string(kept.Header().scoreEnd), best.score);
    EXPECT_EQ(kept.Header().mode, kModeModern);
    EXPECT_FALSE(fs::exists(folder + "/" + KeptReplayName(kModeModern, 1700000001)));
    for (int i = 2; i <= 5; ++i) EXPECT_TRUE(fs::exists(folder + "/" + KeptReplayName(kModeModern, 1700000000 + i)));
    EXPECT_EQ(HighScoreReplays(g_objDataFile).size(), 5u);

    // Watched from the high scores to its end at four times the speed, it comes back there untold.
    OpenHighScores(run);
    ASSERT_EQ(run.f.screens_.As<HighScoreScreen>(HighScoreList).Rows().front().file, best.replay);
    run.Click(HighScoreList, 1);
    ASSERT_TRUE(run.f.Watching());
    PressKey(run, '4');
    ASSERT_TRUE(run.RunUntil([&] { return !run.f.Watching(); }, static_cast<int>(kept.Header().frames) + 600));
    EXPECT_EQ(run.f.m_watchEnd, frmMain::WatchEnd::Ended) << run.f.m_strWatchProblem;
    EXPECT_EQ(run.f.m_intGameState, HighScoreList);
    EXPECT_FALSE(run.f.messageBox_.IsOpen());
    EXPECT_EQ(ModernTable(), table);  // a replay's score goes nowhere
}

// A settings file set aside as damaged still points at its recordings: while the game runs on a new
// file, none is removed, though the new tables point at none of them.
TEST_F(KeptReplays, NoRecordingIsRemovedWhileTheSettingsFileIsOneSetAside) {
    GameRun run;
    const std::string folder = dir.File("Replays");
    run.f.m_strReplaysFolder = folder;
    test::WriteBytes(dir.File("Quelbrin.Dat"), test::Hex("0C 20 00 00 05 00 00 00 02 00"));  // cut short
    ASSERT_EQ(g_objDataFile.Init(dir.File("Quelbrin.Dat")), cDataFileManager::LoadResult::Damaged);
    FiveLowEntries(folder);
    StartModernGame(run);
    PlayToTheEnd(run);
    if (HasFatalFailure()) return;

    // The game entered the table with its recording; the entry it pushed out keeps its file.
    const HighScoreValue best = SplitHighScoreValue(ModernTable()[0][1]);
    ASSERT_FALSE(best.replay.empty()) << ModernTable()[0][1];
    EXPECT_TRUE(fs::exists(folder + "/" + best.replay));
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(fs::exists(folder + "/" + KeptReplayName(kModeModern, 1700000000 + i)));
}

TEST_F(KeptReplays, AnEntryIsPickedWithTheMouseOrTheKeysAndEscapeComesBack) {
    int32_t score = 0;
    const std::string bytes = ShortRecording(score);
    GameRun run;
    const std::string folder = dir.File("Replays");
    run.f.m_strReplaysFolder = folder;
    fs::create_directories(folder);
    const std::string file = KeptReplayName(kModeModern, 1700000000);
    test::WriteBytes(folder + "/" + file, bytes);
    HighScore_Defaults(&g_objDataFile, kModeModern);
    g_objDataFile.SaveSetting(kModernTable, "1Igor", Variant::String(std::to_string(score) + "|9|" + file));
    const std::vector<SectionEntry> table = ModernTable();

    // The mouse: a click on the entry's button.
    OpenHighScores(run);
    ASSERT_EQ(run.f.screens_.As<HighScoreScreen>(HighScoreList).Rows().size(), 1u);
    run.Click(HighScoreList, 1);
    EXPECT_TRUE(run.f.Watching());
    run.Frames(60);
    const std::string folderOut = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/screens";
    fs::create_directories(folderOut);
    EXPECT_TRUE(run.g.device->SaveScreenshot(folderOut + "/replay-from-high-scores.png"));
    PressKey(run, kKeyEscape);
    EXPECT_FALSE(run.f.Watching());
    EXPECT_EQ(run.f.m_intGameState, HighScoreList);
    EXPECT_FALSE(run.f.messageBox_.IsOpen());

    // The keys (a pad's are the same): the arrow finds the button, Enter watches, Escape comes back.
    run.Frames(80);
    PressKey(run, kKeyDown);
    EXPECT_EQ(run.f.FocusedRegion(), 1);
    run.Frames(2);
    EXPECT_TRUE(run.g.device->SaveScreenshot(folderOut + "/high-scores-watch.png"));
    EXPECT_TRUE(test::MatchesReference(folderOut + "/high-scores-watch.png", "screen_high-scores-watch"));
    PressKey(run, kKeyReturn);
    EXPECT_TRUE(run.f.Watching());
    PressKey(run, kKeyEscape);
    EXPECT_FALSE(run.f.Watching());
    EXPECT_EQ(run.f.m_intGameState, HighScoreList);

    // A click away from the buttons, or Escape, still goes to the menu.
    run.Frames(80);
    PressKey(run, kKeyEscape);
    EXPECT_EQ(run.f.m_intGameState, MainMenu);
    EXPECT_EQ(ModernTable(), table);
    EXPECT_TRUE(fs::exists(folder + "/" + file));
}

TEST_F(KeptReplays, ARecordingGoneOrOfAnotherGameIsToldAndNothingIsLost) {
    GameRun run;
    const std::string folder = dir.File("Replays");
    run.f.m_strReplaysFolder = folder;
    fs::create_directories(folder);
    HighScore_Defaults(&g_objDataFile, kModeModern);
    const std::string gone = KeptReplayName(kModeModern, 1700000000);
    const std::string other = KeptReplayName(kModeModern, 1700000100);
    g_objDataFile.SaveSetting(kModernTable, "4BigBad", Variant::String("239095|42|" + gone));
    g_objDataFile.SaveSetting(kModernTable, "3Adder", Variant::String("62350|20|" + other));
    {
        // A real recording, of a game that is not Adder's.
        GameRecorder recorder;
        GameRecordingHeader h;
        h.mode = kModeModern;
        h.level = 1;
        recorder.Begin(h);
        recorder.End(1234, 1);
        std::string why;
        ASSERT_TRUE(WriteGameRecording(folder + "/" + other, recorder, why)) << why;
    }
    const std::vector<SectionEntry> table = ModernTable();
    OpenHighScores(run);
    ASSERT_EQ(run.f.screens_.As<HighScoreScreen>(HighScoreList).Rows().size(), 2u);

    struct Case {
        int region;
        const char* told;
    };
    for (const Case& c : {Case{1, "no such file"}, Case{2, "holds another game (1234 points)"}}) {
        run.driver.Answer({kMsgOk});
        run.Click(HighScoreList, c.region);
        ASSERT_FALSE(run.driver.asked.empty());
        const std::string& text = run.driver.asked.back();
        EXPECT_NE(text.find("cannot be watched"), std::string::npos) << text;
        EXPECT_NE(text.find(c.told), std::string::npos) << text;
        run.driver.AnswerBoxes();
        EXPECT_FALSE(run.f.messageBox_.IsOpen());
        EXPECT_FALSE(run.f.Watching());
        EXPECT_EQ(run.f.m_intGameState, HighScoreList);
    }
    // The message as it shows, drawn by the frame path without the driver's answer.
    run.f.WatchKeptRecording(gone, 239095);
    ASSERT_TRUE(run.f.messageBox_.IsOpen());
    run.f.RenderScene();
    run.f.RenderScene();
    const std::string shots = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/screens";
    fs::create_directories(shots);
    EXPECT_TRUE(run.g.device->SaveScreenshot(shots + "/high-scores-replay-gone.png"));
    run.f.messageBox_.Finish();
    EXPECT_EQ(ModernTable(), table);
    EXPECT_TRUE(fs::exists(folder + "/" + other));
}

}  // namespace
}  // namespace quelbrin
