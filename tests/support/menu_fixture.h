/*
 * Gives each menu test a headless game whose global settings file is a new file in the test's own
 * temporary folder. Untextured sprites stand in for every menu picture. SetUp resets the global
 * mode, window, player and progress state, installs the headless mouse, and builds the hit regions
 * before the main loop begins. TearDown puts those globals back and reopens the data file on
 * another name. Helpers write and read players and settings through that file.
 */
#pragma once
// A game at its menus on the headless platform: plain sprites for every picture, the hit regions
// built, a fresh settings file, and a driver that clicks buttons and answers message boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_globals.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "platform/headless_relative_mouse.h"
#include "support/headless_game.h"
#include "support/screen_driver.h"

namespace quelbrin::testing {

struct MenuFixture : ::testing::Test {
    HeadlessGame g;
    // Bound to g.form, so g must be declared before it; driver also needs g to be built first.
    frmMain& f = *g.form;
    TempDir dir;
    ScreenDriver driver{g};
    HeadlessMouse mouse;

    void SetUp() override {
        g_objDataFile.Open(dir.File("Quelbrin.Dat"));
        g_blnWindowed = true;
        g_intMode = kModeModern;
        f.m_session.Progress().Level = 0;
        f.m_session.Progress().Score = 0;
        g_strPlayerSection.clear();
        // The form makes its mouse device through this factory, so mouse input comes from the
        // fixture's HeadlessMouse.
        f.m_fnMouseDevice = mouse.Factory();
        // Each menu picture gets an untextured sprite with two frames per row, with only its place
        // and size set.
        auto make = [](float x, float y, float w, float h) { return MakeSheetSprite(x, y, w, h); };
        f.m_objSprites.m_sprPointer = make(0, 0, 0, 0);
        f.m_objSprites.m_sprHighlight = make(0, 0, 64, 16);
        f.m_objSprites.m_sprPanel = make(0, 0, 64, 16);
        f.m_objSprites.m_sprCheck = make(0, 0, 16, 16);
        f.m_objSprites.m_sprLockMark = make(0, 0, 32, 32);
        f.m_objSprites.m_sprMenuStartup = make(189, 88, 256, 256);
        f.m_objSprites.m_sprMenuOptions = make(189, 88, 256, 256);
        f.m_objSprites.m_sprMenuPlayers = make(189, 88, 256, 256);
        f.m_objSprites.m_sprMenuNewPlayer = make(189, 152, 256, 256);
        f.m_objSprites.m_sprMenuLevels = make(189, 88, 256, 256);
        f.m_objSprites.m_sprMessageBox = make(189, 152, 256, 256);
        // Only indexes 1 and 2 are filled; index 0 of the knob and bar arrays is left as it was.
        for (size_t i = 1; i <= 2; ++i) {
            f.m_objSprites.m_asprSliderKnobs[i] = make(300, 300, 16, 16);
            f.m_objSprites.m_asprSliderBars[i] = make(300, 300, 16, 16);
        }
        f.screens_.BuildRegions();
        f.BeginMainLoop();
    }
    void TearDown() override {
        g_strPlayerSection.clear();
        g_intMode = kModeModern;
        f.m_session.Progress().Score = 0;
        // Points the global data file away from Quelbrin.Dat, so it no longer refers to the test's
        // settings once dir is removed.
        g_objDataFile.Open(dir.File("unused.Dat"));
    }

    // Stores the players' names (as typed) in "Players", values trimmed as the game stores them.
    void StorePlayers(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // The key keeps the name as typed, and the value drops leading and trailing spaces.
            // For example, "  Ann " has b = 2 and e = 4, so it stores "Ann". An all-space name
            // gives b = npos and stores an empty value.
            const auto b = name.find_first_not_of(' '), e = name.find_last_not_of(' ');
            g_objDataFile.SaveSetting(settings::kPlayers, name,
                                      Variant::String(b == std::string::npos ? "" : name.substr(b, e - b + 1)));
        }
    }
    std::vector<std::string> ListedPlayers() const {
        std::vector<SectionEntry> entries;
        g_objDataFile.GetSectionEntries(settings::kPlayers, entries);
        std::vector<std::string> names;
        // Takes the first field of each entry in the Players section, in the order
        // GetSectionEntries returns them.
        for (const auto& e : entries) names.push_back(e[0]);
        return names;
    }
    std::string Stored(const std::string& section, const std::string& key) const {
        return g_objDataFile.GetSetting(section, key);
    }
    // The marked row is the panel sprite's Region_MouseDown, or 0 while the panel is inactive.
    int MarkedRow() const { return f.m_objSprites.m_sprPanel->Active ? f.m_objSprites.m_sprPanel->Region_MouseDown : 0; }
};

}  // namespace quelbrin::testing
