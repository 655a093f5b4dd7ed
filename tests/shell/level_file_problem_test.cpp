// A level file that cannot give the campaign its levels is told once at the main menu, naming the
// file and what is wrong; Survival stays playable.
#include <gtest/gtest.h>

#include <fstream>

#include "level_data/level_file.h"
#include "shell/level_file_problem.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

// Each row pairs a load result and missing list with the words the text must hold: nothing missing
// is silent, a partial read with nothing missing still reports damage, and every reported case
// also has to mention Survival.
TEST(LevelFileProblem, SaysWhatIsMissingInAFewWords) {
    std::vector<int16_t> all;
    for (int16_t level = 1; level <= 53; ++level) all.push_back(level);
    // Starting at index 11 means the tail holds levels 12 to 53, which the text folds into a
    // single range.
    std::vector<int16_t> tail(all.begin() + 11, all.end());
    const struct {
        bool loaded;
        std::vector<int16_t> missing;
        const char* says;  // "" for nothing to tell
    } cases[] = {
        {true, {}, ""},
        {false, all, "Levels.dat holds no levels"},
        {true, {7}, "level 7 is missing"},
        {true, {4, 5}, "levels 4 and 5 are missing"},
        {false, tail, "levels 12 to 53 are missing"},
        {true, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21}, "11 of its 53 levels are missing"},
        {false, {}, "part of it could not be read"},
    };
    for (const auto& c : cases) {
        const std::string text = LevelFileProblem(c.loaded, c.missing);
        // An empty expected phrase marks the case with nothing to tell, which must produce an
        // empty string, not a message.
        if (std::string(c.says).empty()) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("Survival"), std::string::npos) << text;
    }
    // Singles are joined by commas and the last part by "and"; the consecutive run 12, 13, 14
    // becomes "12 to 14".
    EXPECT_EQ(LevelList({3, 9, 12, 13, 14}), "3, 9 and 12 to 14");
}

TEST(LevelFileProblem, ADamagedFileIsToldOnceAtTheMainMenu) {
    testing::HeadlessGame g;
    frmMain& f = *g.form;
    testing::TempDir dir;
    // Both an empty file and a 17-byte fragment must be reported as problems naming Levels.dat.
    for (const std::string& junk : {std::string(), std::string("QLVL\x01\x02\x03 cut short", 17)}) {
        std::ofstream(dir.File(kLevelFileName), std::ios::binary) << junk;
        g.system.SetProgramFolder(dir.path);
        f.InitLevelFile();
        ASSERT_NE(f.m_strLevelFileProblem.find("Levels.dat"), std::string::npos);
        f.m_intGameState = MainMenu;
        f.BeginMainLoop();
        std::vector<std::string> told;
        // The hook records every open box and answers OK, so three frames at the main menu show
        // the problem is told exactly once.
        g.system.OnPump = [&](HeadlessSystem&) {
            if (!f.messageBox_.IsOpen()) return;
            told.push_back(f.messageBox_.Text());
            f.messageBox_.Give(kMsgOk);
        };
        g.RunFrames(3);
        g.system.OnPump = nullptr;
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("Levels.dat holds no levels"), std::string::npos) << told[0];
        EXPECT_EQ(f.m_intGameState, MainMenu);
    }
    // Releasing the form here runs while the temporary folder still exists, since dir, declared
    // after g, is destroyed first.
    g.form.reset();
}

}  // namespace
}  // namespace quelbrin
