/*
 * Tests the high-score tables kept in the data file through cDataFileManager, and the replay
 * recordings kept beside them. HighScore_Check is the main entry: it updates the day's bests under
 * "Today", writes defaults into an empty table, and inserts the score if it ranks. It also records
 * the place on the game, so that once a score is recorded a further call changes nothing. Entries
 * are keyed by a rank digit plus the player's name, with values "score|level" and an optional
 * third part naming a recording. HighScore_Sort is an exchange sort whose order for equal scores
 * the tests pin down. The replay helpers name, store and prune recordings.
 */
#include "persistence/high_scores.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

#include "persistence/replay_shelf.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

class HighScores : public ::testing::Test {
protected:
    // Each test gets its own data file in a fresh temporary folder.
    void SetUp() override { store.Init(dir.File(kDataFileName)); }
    // Returns the section's key/value pairs in the order the section holds them.
    std::vector<SectionEntry> Table(const char* section) {
        std::vector<SectionEntry> t;
        store.GetSectionEntries(section, t);
        return t;
    }
    // intMode 0 selects the "High Scores" table and 1 the "High Scores Hard" table, as the tests
    // below read them.
    HighScoreGame Game(int16_t mode, int32_t score, int16_t level, const char* name = "Ann") {
        HighScoreGame g;
        g.intMode = mode;
        g.lngScore = score;
        g.intLevel = level;
        g.strPlayerSection = name;
        return g;
    }
    // A serial day passed as today; only its change by one matters, in the day-change test.
    static constexpr int32_t kDay = 45000;
    test::TempDir dir;
    cDataFileManager store;
};

TEST_F(HighScores, FirstClassicGameEntersTheDefaults) {
    HighScoreGame game = Game(0, 20000, 2);
    HighScore_Check(store, game, kDay);
    EXPECT_TRUE(game.blnScoreRecorded);
    // The defaults fill all five places. 20000 beats only the lowest of them, so it takes place 5
    // and that default drops out.
    EXPECT_EQ(game.intPlace, 5);
    // The rank digit runs from 4 for the best down to 0 and comes ahead of the name.
    EXPECT_EQ(Table("High Scores"), (std::vector<SectionEntry>{{"4Crusher", "362500|7"},
                                                               {"3Lex", "135700|6"},
                                                               {"2Ratman", "81400|5"},
                                                               {"1OX", "36500|4"},
                                                               {"0Ann", "20000|2"}}));
    // Each table's best of the day is kept as text and the day as its serial number; the table not
    // played reads 0.
    EXPECT_EQ(store.GetSetting("Today", "Classic"), "20000");
    EXPECT_EQ(store.GetSetting("Today", "Date"), "45000");
    EXPECT_EQ(*store.GetValue("Today", "Modern"), Variant::Integer(0));
}

TEST_F(HighScores, AnEqualScoreRanksAboveAndALowOneChangesNoTable) {
    // Defaults only, with 15300 as the lowest of the five.
    HighScore_Defaults(&store, 0);
    HighScoreGame equal = Game(0, 15300, 3, "Eve");
    HighScore_Check(store, equal, kDay);
    // An equal score takes the last place ahead of the default it ties with, which drops out.
    EXPECT_EQ(Table("High Scores").back(), (SectionEntry{"0Eve", "15300|3"}));

    HighScoreGame low = Game(0, 100, 1);
    HighScore_Check(store, low, kDay);
    // The score is not recorded, gets place 0, and leaves the table unchanged, so the same game
    // can still be checked later.
    EXPECT_FALSE(low.blnScoreRecorded);
    EXPECT_EQ(low.intPlace, 0);
    EXPECT_EQ(Table("High Scores").back(), (SectionEntry{"0Eve", "15300|3"}));
    low.lngScore = 400000;  // the same game, checked again later
    HighScore_Check(store, low, kDay);
    // 400000 beats every entry, so it is stored under rank 4, and intPlace 1 means first.
    EXPECT_EQ(Table("High Scores").front(), (SectionEntry{"4Ann", "400000|1"}));
    EXPECT_EQ(low.intPlace, 1);

    // Recorded: a second call in the same game changes nothing, not even "Today".
    store.SaveSetting("Today", "Date", Variant::Long(1));
    HighScore_Check(store, low, kDay);
    EXPECT_EQ(store.GetSetting("Today", "Date"), "1");
}

TEST_F(HighScores, ModernDefaultsGetTheirTruePositionsOnFirstUpdate) {
    HighScore_Defaults(&store, 1);
    // Before any update, the stored keys are not in score order: the second entry carries rank 2,
    // though its score earns rank 3.
    EXPECT_EQ(Table("High Scores Hard")[1][0], "2Bull");
    HighScoreGame game = Game(1, 1000, 4);
    // The first check re-sorts and renumbers the whole table, and 1000 takes place 5, pushing out
    // the lowest default.
    HighScore_Check(store, game, kDay);
    EXPECT_EQ(Table("High Scores Hard"), (std::vector<SectionEntry>{{"4BigBad", "239095|42"},
                                                                    {"3Bull", "177565|35"},
                                                                    {"2Adder", "62350|20"},
                                                                    {"1Igor", "11450|9"},
                                                                    {"0Ann", "1000|4"}}));
    // A score between the entries takes the place it reads at on the high-score screen.
    HighScoreGame third = Game(1, 100000, 30, "Eve");
    HighScore_Check(store, third, kDay);
    // 100000 lies between 177565 and 62350, so it is third, stored under rank 2 at index 2, and
    // the entries below it shift down.
    EXPECT_EQ(third.intPlace, 3);
    EXPECT_EQ(Table("High Scores Hard")[2], (SectionEntry{"2Eve", "100000|30"}));
}

TEST_F(HighScores, AnUpdateIsOneWriteOfTheDataFile) {
    // Rewriting a table in several writes would leave the file without it, had the game stopped between
    // them; each update writes the file once, so the file holds the old table or the new one.
    struct Case { const char* what; int32_t score; bool checkOnly; };
    const Case cases[] = {
        {"the first check, which also writes the defaults and the day", 20000, true},
        {"a check that enters a score", 90000, true},
        {"an insert on its own", 150000, false},
    };
    for (const Case& c : cases) {
        HighScoreGame game = Game(0, c.score, 3);
        // Writes() counts whole-file writes, so the difference shows how many writes the call
        // made.
        const int64_t before = store.Writes();
        if (c.checkOnly) HighScore_Check(store, game, kDay);
        else HighScore_Insert(store, game);
        EXPECT_EQ(store.Writes() - before, 1) << c.what;
        // A second manager opening the same path sees only what reached the disk, and that must
        // match the first manager's table.
        cDataFileManager onDisk;
        onDisk.Open(dir.File(kDataFileName));
        std::vector<SectionEntry> table;
        // Every case leaves exactly five entries: inserts push the lowest out and never grow the
        // table.
        EXPECT_EQ(onDisk.GetSectionEntries("High Scores", table), 5) << c.what;
        EXPECT_EQ(table, Table("High Scores")) << c.what;
    }
}

TEST_F(HighScores, DayChangeResetsBothDailyBests) {
    HighScoreGame classic = Game(0, 500, 1);
    HighScore_Check(store, classic, kDay);
    HighScoreGame modern = Game(1, 700, 1);
    HighScore_Check(store, modern, kDay);
    HighScoreGame lower = Game(1, 600, 1);
    // Each check keeps the higher of this score and the stored best for its own table, so 600 does
    // not replace 700.
    HighScore_Check(store, lower, kDay);
    EXPECT_EQ(store.GetSetting("Today", "Modern"), "700");

    HighScoreGame tomorrow = Game(1, 50, 1);
    // A new day resets both bests to 0 before this game's score applies, so the classic best reads
    // 0 although no classic game ran that day.
    HighScore_Check(store, tomorrow, kDay + 1);
    EXPECT_EQ(store.GetSetting("Today", "Classic"), "0");
    EXPECT_EQ(store.GetSetting("Today", "Modern"), "50");
    EXPECT_EQ(store.GetSetting("Today", "Date"), "45001");
}

TEST_F(HighScores, SortIsAnExchangeSortByScore) {
    // A value may lack its "|level" part, since only the score before the bar is compared. The
    // order is ascending.
    std::vector<SectionEntry> t{{"a", "30|1"}, {"b", "10"}, {"c", "20|2"}, {"d", "10|9"}};
    HighScore_Sort(t);
    // Both 10s come first in some order; only their scores are checked.
    EXPECT_EQ(t[0][1].substr(0, 2), "10");
    EXPECT_EQ(t[1][1].substr(0, 2), "10");
    EXPECT_EQ(t[2][0], "c");
    EXPECT_EQ(t[3][0], "a");
}

TEST_F(HighScores, EqualScoresComeOutInTheExchangeSortsOwnOrder) {
    // Not the order of a stable sort (b, c, d): the pairwise exchanges leave the equal 20s as c, d, b.
    struct Case {
        std::vector<SectionEntry> table;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{{"a", "50|1"}, {"b", "20|1"}, {"c", "20|2"}, {"d", "20|3"}, {"e", "5|1"}}, {"e", "c", "d", "b", "a"}},
        {{{"a", "7"}, {"b", "7"}, {"c", "7"}}, {"a", "b", "c"}},
        {{{"a", "1"}, {"b", "9"}, {"c", "9"}, {"d", "3"}}, {"a", "d", "c", "b"}},
    };
    // Each case lists the names in final order. All-equal input stays as given. For scores 1, 9,
    // 9, 3, the first 9 is exchanged with the 3, which leaves the other 9 ahead of it: a, d, c, b.
    for (const Case& c : cases) {
        std::vector<SectionEntry> t = c.table;
        HighScore_Sort(t);
        std::vector<std::string> names;
        for (const SectionEntry& e : t) names.push_back(e[0]);
        EXPECT_EQ(names, c.names);
    }
}

TEST(TodaySerialDay, IsTheLocalCalendarDate) {
    // 26 hours apart: the local dates of the same moment differ by one or two days (never none, as
    // the universal date would).
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    auto dayIn = [](const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        return TodaySerialDay();
    };
    // In POSIX TZ strings the sign is inverted: EAST-14 is 14 hours ahead of UTC and WEST+12 is 12
    // hours behind, 26 hours apart.
    const int32_t east = dayIn("EAST-14");
    const int32_t west = dayIn("WEST+12");
    // Restores TZ as it was found, unsetting it if it was absent. This happens before the
    // assertions, so a failure cannot leave the zone set for later tests.
    if (old) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
    EXPECT_GE(east - west, 1);
    EXPECT_LE(east - west, 2);
}

TEST_F(HighScores, DamagedTableIsLoggedWithItsStep) {
    test::LogCapture log;
    // A score that is not a number in the classic table makes the check log the type mismatch with
    // its step number, not raise it.
    store.SaveSetting("High Scores", "0X", Variant::String("lots|1"));
    HighScoreGame game = Game(0, 10, 1);
    HighScore_Check(store, game, kDay);
    EXPECT_NE(log.Contents().find("Error in HighScores.HighScore_Check Err: 13 = Type mismatch at Line 5"),
              std::string::npos)
        << log.Contents();
    EXPECT_EQ(store.GetSetting("Today", "Classic"), "10");  // saved before the error: stays saved
}

// ---- The recordings kept with the tables ----

TEST(HighScoreValue, SplitsScoreLevelAndTheRecordingPointedAt) {
    struct Case {
        const char* value;
        HighScoreValue fields;
    };
    // A third part survives only when it has the game's own recording name form and nothing
    // follows it; otherwise it reads empty. Score and level are kept as text either way, even when
    // not numeric.
    const Case cases[] = {
        {"955|3", {"955", "3", ""}},
        {"955", {"955", "", ""}},
        {"955|3|modern-20240131-201502.replay", {"955", "3", "modern-20240131-201502.replay"}},
        {"15300|3|classic-20240131-201502-2.replay", {"15300", "3", "classic-20240131-201502-2.replay"}},
        // Damaged pointers point at nothing; the score and level read as ever.
        {"955|3|../Quelbrin.Dat", {"955", "3", ""}},
        {"955|3|modern-20240131-201502.replay|x", {"955", "3", ""}},
        {"955|3|", {"955", "3", ""}},
        {"lots|3|/etc/passwd", {"lots", "3", ""}},
    };
    for (const Case& c : cases) {
        const HighScoreValue got = SplitHighScoreValue(c.value);
        EXPECT_EQ(got.score, c.fields.score) << c.value;
        EXPECT_EQ(got.level, c.fields.level) << c.value;
        EXPECT_EQ(got.replay, c.fields.replay) << c.value;
    }
}

TEST(KeptReplayName, OnlyTheGamesOwnNames) {
    // The accepted form is classic- or modern-, an eight-digit and a six-digit group joined by
    // '-', an optional counter from 2 to 99 without a leading zero, and a lowercase .replay
    // ending.
    for (const char* good : {"modern-20240131-201502.replay", "classic-19991231-235959.replay",
                             "modern-20240131-201502-2.replay", "modern-20240131-201502-99.replay"})
        EXPECT_TRUE(IsKeptReplayName(good)) << good;
    for (const char* bad : {"", "last-modern.replay", "modern-2024013-201502.replay", "modern-20240131-201502.replay2",
                            "modern-20240131-201502-1.replay", "modern-20240131-201502-100.replay",
                            "modern-20240131-201502-02.replay", "../modern-20240131-201502.replay",
                            "sub/modern-20240131-201502.replay", "Modern-20240131-201502.replay",
                            "modern-20240131-201502.REPLAY", "modern-20240131_201502.replay"})
        EXPECT_FALSE(IsKeptReplayName(bad)) << bad;
    // Mode 1 gives the modern- prefix. A third argument adds a counter suffix, and the name must
    // still pass the check.
    const std::string name = KeptReplayName(int16_t{1}, 1700000000);
    EXPECT_TRUE(IsKeptReplayName(name)) << name;
    EXPECT_EQ(name.rfind("modern-", 0), 0u);
    EXPECT_TRUE(IsKeptReplayName(KeptReplayName(0, 1700000000, 7)));
}

TEST_F(HighScores, AnEntryPointsAtItsRecordingUntilItDropsOut) {
    HighScore_Defaults(&store, 1);
    HighScoreGame kept = Game(1, 20000, 9, "Ada");
    // The game's strReplay becomes the third part of its table value.
    kept.strReplay = "modern-20240131-201502.replay";
    // HighScore_Enters answers from the mode and score alone, before the game is checked.
    ASSERT_TRUE(HighScore_Enters(store, 1, kept.lngScore));
    HighScore_Check(store, kept, kDay);
    // 20000 lies between 62350 and 11450, so it is fourth, under rank 1.
    EXPECT_EQ(kept.intPlace, 4);
    EXPECT_EQ(store.GetSetting("High Scores Hard", "1Ada"), "20000|9|modern-20240131-201502.replay");
    // The entries without a recording are as they were.
    EXPECT_EQ(store.GetSetting("High Scores Hard", "4BigBad"), "239095|42");
    // HighScoreReplays collects the recording names that table entries point at.
    EXPECT_EQ(HighScoreReplays(store), std::set<std::string>{"modern-20240131-201502.replay"});
    // A better game pushes it to the last place, the next one out.
    HighScoreGame better = Game(1, 30000, 9, "Bo");
    // 30000 also lands above 20000, which moves down to rank 0.
    HighScore_Check(store, better, kDay);
    EXPECT_EQ(store.GetSetting("High Scores Hard", "0Ada"), "20000|9|modern-20240131-201502.replay");
    EXPECT_EQ(HighScoreReplays(store).size(), 1u);
    HighScoreGame last = Game(1, 40000, 9, "Cy");
    HighScore_Check(store, last, kDay);
    // A third better score pushes the entry out, and its recording is no longer pointed at.
    EXPECT_TRUE(HighScoreReplays(store).empty());
    // A score under the whole table does not enter it; an empty table enters against the defaults.
    EXPECT_FALSE(HighScore_Enters(store, 1, 100));
    // The classic table is still empty here, so a score is judged against its defaults, whose
    // lowest is 15300: an equal score enters and one less does not.
    EXPECT_TRUE(HighScore_Enters(store, 0, 15300));
    EXPECT_FALSE(HighScore_Enters(store, 0, 15299));
}

TEST_F(HighScores, ADamagedPointerLosesNoScore) {
    // Three entries are stored by hand with their ranks given directly. A table that has entries
    // is not refilled with defaults.
    store.SaveSetting("High Scores Hard", "4Ann", Variant::String("50000|12|../../Quelbrin.Dat"));
    store.SaveSetting("High Scores Hard", "3Bo", Variant::String("40000|11|modern-20240131-201502.replay"));
    store.SaveSetting("High Scores Hard", "2Di", Variant::String("100|1|"));
    // 45000 beats 40000 and 100 but not 50000, so it takes place 2. The table stays at three
    // entries, so 100 drops out and the rest are renumbered 2, 1 and 0.
    HighScoreGame game = Game(1, 45000, 11, "Cy");
    game.strReplay = "../elsewhere.replay";  // never written into a table
    HighScore_Check(store, game, kDay);
    EXPECT_EQ(game.intPlace, 2);
    // The damaged pointer stays in its entry's value unchanged but is not counted as a recording,
    // and the game's bad name is not stored.
    EXPECT_EQ(Table("High Scores Hard"), (std::vector<SectionEntry>{{"2Ann", "50000|12|../../Quelbrin.Dat"},
                                                                    {"1Cy", "45000|11"},
                                                                    {"0Bo", "40000|11|modern-20240131-201502.replay"}}));
    EXPECT_EQ(HighScoreReplays(store), std::set<std::string>{"modern-20240131-201502.replay"});
    // A table whose score is no number enters nothing (and HighScore_Check logs it).
    store.SaveSetting("High Scores", "0X", Variant::String("lots|1"));
    EXPECT_FALSE(HighScore_Enters(store, 0, 99999999));
}

TEST(ReplayShelf, KeepsUnderAFreeNameAndPrunesOnlyItsOwnFiles) {
    test::TempDir dir;
    const std::string folder = dir.File("Replays");
    std::string first, second, why;
    // KeepReplay makes the folder when needed. A second recording with the same mode and time gets
    // the counter 2 instead of replacing the first.
    ASSERT_TRUE(KeepReplay(folder, 1, 1700000000, "one", first, why)) << why;
    ASSERT_TRUE(KeepReplay(folder, 1, 1700000000, "two", second, why)) << why;
    EXPECT_EQ(first, KeptReplayName(1, 1700000000));
    EXPECT_EQ(second, KeptReplayName(1, 1700000000, 2));
    EXPECT_EQ(test::ReadBytes(folder + "/" + first), "one");
    EXPECT_EQ(test::ReadBytes(folder + "/" + second), "two");
    // Files the game did not name, and a folder named as a recording, stay.
    test::WriteBytes(folder + "/last-modern.replay", "last");
    test::WriteBytes(folder + "/from-a-friend.replay", "shared");
    std::filesystem::create_directory(folder + "/" + KeptReplayName(0, 1700000000));
    // Pruning keeps the listed names and removes only regular files named in the game's form, one
    // file here.
    EXPECT_EQ(PruneReplays(folder, {second}), 1);
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + first));
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + second));
    EXPECT_TRUE(std::filesystem::exists(folder + "/last-modern.replay"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/from-a-friend.replay"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/" + KeptReplayName(0, 1700000000)));
    // A folder that cannot be made: a clear reason, nothing written.
    test::WriteBytes(dir.File("plain"), "x");
    std::string name;
    // The folder path runs through a regular file, so it cannot be created. The reason names the
    // path and the out name stays empty.
    EXPECT_FALSE(KeepReplay(dir.File("plain") + "/Replays", 1, 1700000000, "three", name, why));
    EXPECT_NE(why.find("plain/Replays"), std::string::npos) << why;
    EXPECT_TRUE(name.empty());
}

TEST(SerialDay, CountsFromTheEndOf1899) {
    // Serial days count one per calendar day from day 0, so the day two later is 2.
    EXPECT_EQ(SerialDay(1899, 12, 30), 0);
    EXPECT_EQ(SerialDay(1900, 1, 1), 2);
    EXPECT_EQ(SerialDay(2000, 1, 1), 36526);
}

}  // namespace
}  // namespace quelbrin
