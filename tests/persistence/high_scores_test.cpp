#include "persistence/high_scores.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

class HighScores : public ::testing::Test {
protected:
    void SetUp() override { store.Init(dir.File(kDataFileName)); }
    std::vector<SectionEntry> Table(const char* section) {
        std::vector<SectionEntry> t;
        store.GetSectionEntries(section, t);
        return t;
    }
    HighScoreGame Game(int16_t mode, int32_t score, int16_t level, const char* name = "Ann") {
        HighScoreGame g;
        g.intMode = mode;
        g.lngScore = score;
        g.intLevel = level;
        g.strPlayerSection = name;
        return g;
    }
    static constexpr int32_t kDay = 45000;
    test::TempDir dir;
    cDataFileManager store;
};

TEST_F(HighScores, FirstClassicGameEntersTheDefaults) {
    HighScoreGame game = Game(0, 20000, 2);
    HighScore_Check(store, game, kDay);
    EXPECT_TRUE(game.blnScoreRecorded);
    EXPECT_EQ(game.intPlace, 5);
    EXPECT_EQ(Table("High Scores"), (std::vector<SectionEntry>{{"4Crusher", "362500|7"},
                                                               {"3Lex", "135700|6"},
                                                               {"2Ratman", "81400|5"},
                                                               {"1OX", "36500|4"},
                                                               {"0Ann", "20000|2"}}));
    EXPECT_EQ(store.GetSetting("Today", "Classic"), "20000");
    EXPECT_EQ(store.GetSetting("Today", "Date"), "45000");
    EXPECT_EQ(*store.GetValue("Today", "Modern"), Variant::Integer(0));
}

TEST_F(HighScores, AnEqualScoreRanksAboveAndALowOneChangesNoTable) {
    HighScore_Defaults(&store, 0);
    HighScoreGame equal = Game(0, 15300, 3, "Eve");
    HighScore_Check(store, equal, kDay);
    EXPECT_EQ(Table("High Scores").back(), (SectionEntry{"0Eve", "15300|3"}));

    HighScoreGame low = Game(0, 100, 1);
    HighScore_Check(store, low, kDay);
    EXPECT_FALSE(low.blnScoreRecorded);
    EXPECT_EQ(low.intPlace, 0);
    EXPECT_EQ(Table("High Scores").back(), (SectionEntry{"0Eve", "15300|3"}));
    low.lngScore = 400000;  // the same game, checked again later
    HighScore_Check(store, low, kDay);
    EXPECT_EQ(Table("High Scores").front(), (SectionEntry{"4Ann", "400000|1"}));
    EXPECT_EQ(low.intPlace, 1);

    // Recorded: a second call in the same game changes nothing, not even "Today".
    store.SaveSetting("Today", "Date", Variant::Long(1));
    HighScore_Check(store, low, kDay);
    EXPECT_EQ(store.GetSetting("Today", "Date"), "1");
}

TEST_F(HighScores, ModernDefaultsGetTheirTruePositionsOnFirstUpdate) {
    HighScore_Defaults(&store, 1);
    EXPECT_EQ(Table("High Scores Hard")[1][0], "2Bull");
    HighScoreGame game = Game(1, 1000, 4);
    HighScore_Check(store, game, kDay);
    EXPECT_EQ(Table("High Scores Hard"), (std::vector<SectionEntry>{{"4BigBad", "239095|42"},
                                                                    {"3Bull", "177565|35"},
                                                                    {"2Adder", "62350|20"},
                                                                    {"1Igor", "11450|9"},
                                                                    {"0Ann", "1000|4"}}));
    // A score between the entries takes the place it reads at on the high-score screen.
    HighScoreGame third = Game(1, 100000, 30, "Eve");
    HighScore_Check(store, third, kDay);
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
        const int64_t before = store.Writes();
        if (c.checkOnly) HighScore_Check(store, game, kDay);
        else HighScore_Insert(store, game);
        EXPECT_EQ(store.Writes() - before, 1) << c.what;
        cDataFileManager onDisk;
        onDisk.Open(dir.File(kDataFileName));
        std::vector<SectionEntry> table;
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
    HighScore_Check(store, lower, kDay);
    EXPECT_EQ(store.GetSetting("Today", "Modern"), "700");

    HighScoreGame tomorrow = Game(1, 50, 1);
    HighScore_Check(store, tomorrow, kDay + 1);
    EXPECT_EQ(store.GetSetting("Today", "Classic"), "0");
    EXPECT_EQ(store.GetSetting("Today", "Modern"), "50");
    EXPECT_EQ(store.GetSetting("Today", "Date"), "45001");
}

TEST_F(HighScores, SortIsAnExchangeSortByScore) {
    std::vector<SectionEntry> t{{"a", "30|1"}, {"b", "10"}, {"c", "20|2"}, {"d", "10|9"}};
    HighScore_Sort(t);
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
    const int32_t east = dayIn("EAST-14");
    const int32_t west = dayIn("WEST+12");
    if (old) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
    EXPECT_GE(east - west, 1);
    EXPECT_LE(east - west, 2);
}

TEST_F(HighScores, DamagedTableIsLoggedWithItsStep) {
    test::LogCapture log;
    store.SaveSetting("High Scores", "0X", Variant::String("lots|1"));
    HighScoreGame game = Game(0, 10, 1);
    HighScore_Check(store, game, kDay);
    EXPECT_NE(log.Contents().find("Error in HighScores.HighScore_Check Err: 13 = Type mismatch at Line 5"),
              std::string::npos)
        << log.Contents();
    EXPECT_EQ(store.GetSetting("Today", "Classic"), "10");  // saved before the error: stays saved
}

TEST(SerialDay, CountsFromTheEndOf1899) {
    EXPECT_EQ(SerialDay(1899, 12, 30), 0);
    EXPECT_EQ(SerialDay(1900, 1, 1), 2);
    EXPECT_EQ(SerialDay(2000, 1, 1), 36526);
}

}  // namespace
}  // namespace quelbrin
