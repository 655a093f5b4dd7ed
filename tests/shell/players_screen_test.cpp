// The players screen and the new-player screen: the list, the marker, deleting, adding and choosing.
#include <gtest/gtest.h>

#include "support/menu_fixture.h"
#include "shell/screens/new_player_screen.h"

namespace quelbrin {
namespace {

using Players_ = testing::MenuFixture;
using StringList = std::vector<std::string>;

TEST_F(Players_, EnteringListsThePlayersAndMarksTheStoredRow) {
    struct Case {
        StringList stored;
        int playerIndex;  // 0: none stored
        StringList listed;
        int markedRow;
    };
    const Case cases[] = {
        {{}, 0, {"Guest"}, 1},                     // always at least one player
        {{"Ann", "Bob", "Cy"}, 3, {"Ann", "Bob", "Cy"}, 3},
        {{"Ann", "Bob"}, 0, {"Ann", "Bob"}, 1},     // the default row
        {{"Ann"}, 5, {"Ann"}, 5},                   // an empty row can be marked
        {{"Ann"}, 9, {"Ann"}, 5},                   // a row beyond the list is kept on the screen
    };
    for (const Case& c : cases) {
        g_objDataFile.DeleteSection(settings::kPlayers);
        g_objDataFile.DeleteSection(settings::kOptions);
        StorePlayers(c.stored);
        if (c.playerIndex) settings::Save(g_objDataFile, settings::kPlayerIndex, c.playerIndex);
        f.SetGameState(Players);
        EXPECT_EQ(ListedPlayers(), c.listed) << c.stored.size();
        EXPECT_EQ(MarkedRow(), c.markedRow) << c.stored.size();
    }
}

TEST_F(Players_, DeleteBoxesAskAndMoveTheMarkerToTheLastRow) {
    struct Case {
        StringList stored;
        int row;
        testing::Replies replies;
        StringList asked, listed;
        int markedRow;
    };
    const Case cases[] = {
        {{"Ann", "Bob", "Cy"}, 2, {kMsgYes}, {"Are you sure you want to delete Bob?"}, {"Ann", "Cy"}, 2},
        // (A question takes the marker away; a row must be marked again.)
        {{"Ann", "Bob", "Cy"}, 1, {kMsgNo}, {"Are you sure you want to delete Ann?"}, {"Ann", "Bob", "Cy"}, 0},
        {{"Ann", "Bob"}, 4, {}, {}, {"Ann", "Bob"}, 1},                              // no player on that row
        {{"Ann"}, 1, {kMsgYes}, {"Are you sure you want to delete Ann?"}, {"Guest"}, 1},  // Guest comes back
    };
    for (const Case& c : cases) {
        g_objDataFile.DeleteSection(settings::kPlayers);
        g_objDataFile.DeleteSection(settings::kOptions);
        StorePlayers(c.stored);
        for (const std::string& name : c.stored) g_objDataFile.SaveSetting(name, "LevelGroup", Variant::Integer(2));
        f.SetGameState(Players);
        driver.asked.clear();
        driver.Answer(c.replies);
        driver.Click(Players, 5 + c.row);
        EXPECT_EQ(driver.asked, c.asked) << c.row;
        EXPECT_EQ(ListedPlayers(), c.listed) << c.row;
        EXPECT_EQ(MarkedRow(), c.markedRow) << c.row;
        EXPECT_EQ(f.m_intGameState, Players);
        if (c.listed.size() < c.stored.size()) {
            const std::string& gone = c.stored[static_cast<size_t>(c.row - 1)];
            EXPECT_EQ(Stored(gone, "LevelGroup"), "") << "the deleted player's section is gone";
            EXPECT_EQ(Stored(settings::kOptions, "PlayerIndex"), std::to_string(c.listed.size()));
        }
    }
}

TEST_F(Players_, DeletingTheChosenPlayerLeavesNoPlayerChosen) {
    StorePlayers({"Ann", "Bob"});
    g_strPlayerSection = "Bob";
    f.SetGameState(Players);
    driver.Answer({kMsgYes});
    driver.Click(Players, 7);
    EXPECT_EQ(g_strPlayerSection, "");
    // A later save cannot bring the deleted player's section back.
    g_intMode = kModeModern;
    f.m_blnGameInProgress = true;
    f.m_intLastLevelState = GetReady;
    driver.Answer({kMsgYes});
    f.SaveGamePrompt();
    driver.AnswerBoxes();
    EXPECT_EQ(Stored("Bob", "SavedGameLevel"), "");
}

// A name put in the settings file by hand can be far longer than a typed one: it is shown shortened
// with "..." to its row, and the delete question names it so, keeping to the box's four lines.
TEST_F(Players_, ANameLongerThanItsRowIsShortenedThereAndInTheDeleteQuestion) {
    f.m_objText.InitFont();
    const std::string longName(74, 'W');
    const Rect& row = f.RegionRect(Players, 1);
    const int32_t rowWidth = row.right - row.left - 4;
    const std::string shown = f.FitToWidth(longName, rowWidth);
    EXPECT_LE(f.MeasureString(shown), rowWidth);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(f.FitToWidth("Ada", rowWidth), "Ada");
    EXPECT_EQ(f.FitToWidth("\xC3\xA9" + std::string(40, 'e'), 40).rfind("\xC3\xA9", 0), 0u);  // whole characters

    StorePlayers({longName});
    f.SetGameState(Players);
    driver.Answer({kMsgNo});
    driver.Click(Players, 6);
    ASSERT_EQ(driver.asked.size(), 1u);
    EXPECT_EQ(driver.asked[0], "Are you sure you want to delete " + shown + "?");
    const Rect& text = f.RegionRect(ScreenRegistry::kMessageBoxSlot, 4);
    EXPECT_LE(f.MeasureString(driver.asked[0]), 3 * (text.right - text.left));
    EXPECT_EQ(ListedPlayers(), StringList{longName});  // answered No: kept
}

TEST_F(Players_, ButtonsLeadOnByModeAndPlayerCount) {
    struct Case {
        StringList stored;
        int markRow;  // 0: keep the stored marker
        int button;
        int16_t mode;
        int16_t state;
        StringList asked;
        std::string chosen;
    };
    const Case cases[] = {
        {{"Ann", "Bob", "Cy", "Di"}, 0, 11, kModeModern, NewPlayer, {}, ""},
        {{"Ann", "Bob", "Cy", "Di", "Ed"}, 0, 11, kModeModern, Players, {}, ""},  // five is the most
        {{"Ann"}, 0, 13, kModeModern, MainMenu, {}, ""},
        {{"Ann", "Bob"}, 2, 12, kModeClassic, GetReady, {}, "Bob"},
        {{"Ann", "Bob"}, 2, 12, kModeModern, LevelSelect, {}, "Bob"},  // no saved game
        {{"Ann"}, 3, 12, kModeModern, Players, {"Please Select a Player."}, ""},
    };
    for (const Case& c : cases) {
        g_objDataFile.DeleteSection(settings::kPlayers);
        g_objDataFile.DeleteSection(settings::kOptions);
        g_strPlayerSection.clear();
        g_intMode = c.mode;
        StorePlayers(c.stored);
        f.SetGameState(Players);
        if (c.markRow) driver.Click(Players, c.markRow);
        driver.asked.clear();
        driver.Answer({kMsgOk});
        driver.Click(Players, c.button);
        EXPECT_EQ(f.m_intGameState, c.state) << "button " << c.button << " with " << c.stored.size();
        EXPECT_EQ(driver.asked, c.asked) << "button " << c.button;
        EXPECT_EQ(g_strPlayerSection, c.chosen) << "button " << c.button;
        if (!c.chosen.empty()) {
            EXPECT_EQ(Stored(settings::kOptions, "PlayerIndex"), std::to_string(c.markRow));
        }
    }
}

TEST_F(Players_, NewPlayerNamesAreCheckedBeforeTheyAreStored) {
    struct Case {
        StringList stored;
        std::string typed;
        std::string refusal;  // empty: accepted
    };
    const std::string kEmpty = "Please enter a name.", kTaken = "There is already a player with this name.";
    const Case cases[] = {
        {{"Ann"}, "", kEmpty},
        {{"Ann"}, "ANN", kTaken},            // letter case does not count
        {{" Bob "}, "Bob", kTaken},          // nor the listed name's own blanks
        {{" Bob "}, " Bob ", kTaken},        // the same key would only overwrite that player
        {{"Ann"}, " Ann", ""},               // blanks typed around a new name count
        {{"Ann"}, "   ", ""},                // only blanks is a name
        {{"Ann"}, "Zed", ""},
        {{"Ann"}, "Options", kTaken},        // the store's own sections
        {{"Ann"}, "players", kTaken},
        {{"Ann"}, "HIGH SCORES", kTaken},
        {{"Ann"}, "Today", kTaken},
        {{"Ann"}, "12", kTaken},             // a number is taken for a position by the store
    };
    for (const Case& c : cases) {
        g_objDataFile.DeleteSection(settings::kPlayers);
        StorePlayers(c.stored);
        f.SetGameState(NewPlayer);
        for (char ch : c.typed) f.OnKeyPress(ch);
        ASSERT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), c.typed);
        driver.asked.clear();
        driver.Answer({kMsgOk});
        driver.Click(NewPlayer, 2);
        if (c.refusal.empty()) {
            EXPECT_EQ(driver.asked, StringList{}) << "'" << c.typed << "'";
            EXPECT_EQ(f.m_intGameState, Players) << "'" << c.typed << "'";
            const auto b = c.typed.find_first_not_of(' '), e = c.typed.find_last_not_of(' ');
            EXPECT_EQ(Stored(settings::kPlayers, c.typed), b == std::string::npos ? "" : c.typed.substr(b, e - b + 1));
            EXPECT_EQ(Stored(settings::kOptions, "PlayerIndex"), std::to_string(c.stored.size() + 1));
            EXPECT_EQ(MarkedRow(), static_cast<int>(c.stored.size() + 1));
        } else {
            EXPECT_EQ(driver.asked, StringList{c.refusal}) << "'" << c.typed << "'";
            EXPECT_EQ(f.m_intGameState, NewPlayer);
            EXPECT_EQ(ListedPlayers().size(), c.stored.size()) << "'" << c.typed << "'";
            // A taken name is cleared for a new try; an empty one stays empty.
            EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "");
        }
    }
}

TEST_F(Players_, CancelClearsTheTypedNameAndGoesBack) {
    f.SetGameState(NewPlayer);
    for (char ch : std::string("Ada")) f.OnKeyPress(ch);
    driver.Click(NewPlayer, 3);
    EXPECT_EQ(f.m_intGameState, Players);
    EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "");
    EXPECT_EQ(ListedPlayers(), StringList{"Guest"});
}

}  // namespace
}  // namespace quelbrin
