// The catalogue of the settings store: each setting's section, key, saved type and default, as the game's
// readers and writers rely on them.
#include "persistence/settings_catalogue.h"

#include <gtest/gtest.h>

#include "persistence/settings_store.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

TEST(SettingsCatalogue, SectionsKeysSavedTypesAndDefaults) {
    struct Case {
        const settings::Setting* setting;
        const char* section;  // "" for the player's own section
        const char* key;
        VarType savedAs;
        Variant readDefault;
    };
    const Case cases[] = {
        {&settings::kLogging, "Options", "Logging", VarType::Boolean, Variant::Boolean(false)},
        {&settings::kFrameRate, "Options", "FrameRate", VarType::Boolean, Variant::Boolean(false)},
        {&settings::kMode, "Options", "Mode", VarType::Integer, Variant::Integer(1)},  // 1 is Modern
        {&settings::kTest, "Options", "Test", VarType::Integer, Variant()},
        {&settings::kWindowed, "Options", "Windowed", VarType::Boolean, Variant::Boolean(false)},
        {&settings::kVolMusic, "Options", "VolMusic", VarType::Long, Variant::Integer(-1700)},
        {&settings::kVolEffects, "Options", "VolEffects", VarType::Long, Variant::Integer(-1700)},
        {&settings::kPlayerIndex, "Options", "PlayerIndex", VarType::Integer, Variant::Integer(1)},
        {&settings::kLevelGroup, "", "LevelGroup", VarType::Integer, Variant::Integer(1)},
        {&settings::kSavedGameLevel, "", "SavedGameLevel", VarType::Long, Variant::String("0")},
        {&settings::kSavedGameScore, "", "SavedGameScore", VarType::Long, Variant()},
        {&settings::kTodayDate, "Today", "Date", VarType::Long, Variant::Integer(0)},
        {&settings::kTodayClassic, "Today", "Classic", VarType::Long, Variant::Integer(0)},
        {&settings::kTodayModern, "Today", "Modern", VarType::Long, Variant::Integer(0)},
    };
    test::TempDir dir;
    cDataFileManager store;
    store.Init(dir.File(kDataFileName));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const settings::Setting& s = *c.setting;
        EXPECT_EQ(settings::SectionOf(s, "Ann"), *c.section ? c.section : "Ann");
        EXPECT_EQ(s.Key, c.key);
        EXPECT_EQ(settings::DefaultValue(s), c.readDefault);
        // Saved with its own type, and read back as the same text.
        settings::Save(store, s, 1, "Ann");
        const Variant* stored = store.GetValue(settings::SectionOf(s, "Ann"), c.key);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->Type(), c.savedAs);
        EXPECT_EQ(settings::Get(store, s, "Ann"), c.savedAs == VarType::Boolean ? "True" : "1");
    }
    // The start-up's probe stores Test as the Integer 1.
    cDataFileManager probe;
    probe.Init(dir.File("probe.dat"));
    EXPECT_TRUE(settings::ProbeWriteAccess(probe));
    EXPECT_EQ(*probe.GetValue("options", "test"), Variant::Integer(1));
}

}  // namespace
}  // namespace quelbrin
