// A save of the settings file that fails while the game runs (the disk filled, the folder went away)
// is told to the player once, out of play; the game goes on.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/menu_fixture.h"

namespace quelbrin {
namespace {

using SaveFailure = testing::MenuFixture;

TEST_F(SaveFailure, AFailedSaveIsToldOnceAndTheGameGoesOn) {
    f.SetGameState(MainMenu);
    g.RunFrames(2);
    EXPECT_TRUE(driver.asked.empty());  // saves that work say nothing

    // The file saves, then its folder goes away: every save after fails.
    std::filesystem::create_directories(dir.File("going"));
    g_objDataFile.Open(dir.File("going/Quelbrin.Dat"));
    g_objDataFile.SaveSetting("Ada", "LevelGroup", Variant::Integer(2));
    EXPECT_EQ(g_objDataFile.FailedWrites(), 0);
    std::filesystem::remove_all(dir.File("going"));
    g_objDataFile.SaveSetting("Ada", "LevelGroup", Variant::Integer(3));
    EXPECT_EQ(g_objDataFile.FailedWrites(), 1);
    g.RunFrames(2);
    ASSERT_EQ(driver.asked.size(), 1u);
    EXPECT_NE(driver.asked[0].find("could not be saved"), std::string::npos);
    EXPECT_EQ(f.m_intGameState, MainMenu);

    g_objDataFile.SaveSetting("Ada", "LevelGroup", Variant::Integer(4));
    g.RunFrames(2);
    EXPECT_EQ(driver.asked.size(), 1u);  // once
}

}  // namespace
}  // namespace quelbrin
