// A save of the settings file that fails while the game runs (the disk filled, the folder went away)
// is told to the player once, out of play; the game goes on.
#include <gtest/gtest.h>

#include "support/menu_fixture.h"

namespace quelbrin {
namespace {

using SaveFailure = testing::MenuFixture;

TEST_F(SaveFailure, AFailedSaveIsToldOnceAndTheGameGoesOn) {
    f.SetGameState(MainMenu);
    g.RunFrames(2);
    EXPECT_TRUE(driver.asked.empty());  // saves that work say nothing

    g_objDataFile.Open(dir.File("gone/Quelbrin.Dat"));  // a folder that is not there: every save fails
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
