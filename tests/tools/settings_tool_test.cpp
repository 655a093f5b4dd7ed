/*
 * Runs the quelbrin-settings tool against a settings file in a temporary folder. The file is read
 * back through cDataFileManager or through the tool's own get and list. The tests check the types
 * values are stored with, lookups that ignore case, deletes, refusals with their exit codes and
 * messages, and that a refused command leaves the file byte for byte as it was. The last test
 * copies the tool into an installed layout to check where it looks for the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

class SettingsTool : public ::testing::Test {
protected:
    // Every command sent through Run gets --file and the test's file in front.
    test::ToolRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--file", file});
        return test::RunTool("quelbrin-settings", args);
    }
    test::TempDir dir;
    // Members are set up in the order they are declared, so dir exists before this uses it.
    std::string file = dir.File(kDataFileName);
};

TEST_F(SettingsTool, SwitchesTheLogOnAndEditsTheStore) {
    EXPECT_EQ(Run({"set", "Options", "Logging", "True"}).status, 0);
    EXPECT_EQ(Run({"set", "Options", "VolMusic", "-2500"}).status, 0);
    EXPECT_EQ(Run({"set", "Players", "Ann", "Ann"}).status, 0);
    // --type integer stores an Integer where a whole number would otherwise become a Long, as
    // Today's Date does below.
    EXPECT_EQ(Run({"set", "Ann", "LevelGroup", "3", "--type", "integer"}).status, 0);
    EXPECT_EQ(Run({"set", "Ann", "SavedGameScore", "1200"}).status, 0);
    EXPECT_EQ(Run({"set", "Today", "Date", "45000"}).status, 0);

    cDataFileManager store;
    ASSERT_EQ(store.Open(file), cDataFileManager::LoadResult::Loaded);
    EXPECT_EQ(settings::Get(store, settings::kLogging), "True");
    EXPECT_EQ(*store.GetValue("Options", "Logging"), Variant::Boolean(true));
    EXPECT_EQ(*store.GetValue("Options", "VolMusic"), Variant::Long(-2500));  // the type the game saves it with
    EXPECT_EQ(*store.GetValue("Players", "Ann"), Variant::String("Ann"));
    EXPECT_EQ(*store.GetValue("Ann", "LevelGroup"), Variant::Integer(3));
    EXPECT_EQ(*store.GetValue("Ann", "SavedGameScore"), Variant::Long(1200));  // a player's key, by its catalogue type
    EXPECT_EQ(*store.GetValue("Today", "Date"), Variant::Long(45000));

    // Section and key given in other cases still find the value.
    const auto get = Run({"get", "options", "LOGGING"});
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "True\n");
    const auto list = Run({"list"});
    // Sections are listed in the order they were added, each key with its value and type.
    EXPECT_EQ(list.out, "[Options]\nLogging = True (Boolean)\nVolMusic = -2500 (Long)\n[Players]\nAnn = Ann (String)\n"
                        "[Ann]\nLevelGroup = 3 (Integer)\nSavedGameScore = 1200 (Long)\n[Today]\nDate = 45000 (Long)\n");

    // Naming only a section deletes it with all its keys; the Players entry named Ann stays.
    EXPECT_EQ(Run({"delete", "Ann"}).status, 0);
    EXPECT_EQ(Run({"delete", "Options", "VolMusic"}).status, 0);
    EXPECT_EQ(Run({"list"}).out,
              "[Options]\nLogging = True (Boolean)\n[Players]\nAnn = Ann (String)\n[Today]\nDate = 45000 (Long)\n");
}

TEST_F(SettingsTool, RefusesBadInputAndLeavesTheFileAlone) {
    // Mode is now an Integer, so the later 70000 is checked against the Integer range and refused.
    ASSERT_EQ(Run({"set", "Options", "Mode", "1", "--type", "integer"}).status, 0);
    const std::string before = test::ReadBytes(file);
    const std::vector<std::vector<std::string>> bad = {
        {"set", "Options", "Mode", "70000"},
        {"set", "Options", "Mode", "two"},
        {"set", "Options", "VolMusic", "1e30"},
        {"set", "Options", "VolMusic", "2.5"},
        {"set", "Options", "Logging", "maybe", "--type", "boolean"},
        {"set", "Options", "Mode", "1", "--type", "float"},
        {"set", "", "Mode", "1"},
        {"get", "Options", "Nothing"},
        {"delete", "Nothing"},
        {"delete", "Options", "Nothing"},
    };
    for (const auto& args : bad) {
        const auto run = Run(args);
        EXPECT_EQ(run.status, 1) << args[0];
        // Each refusal gives exit 1 and a single line on stderr.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // An unknown command exits with 2, not 1.
    EXPECT_EQ(Run({"frobnicate"}).status, 2);
    EXPECT_EQ(test::ReadBytes(file), before);

    test::WriteBytes(file, before.substr(0, 10));  // damaged: reported, and not set aside
    const auto damaged = Run({"set", "Options", "Mode", "0"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
    EXPECT_EQ(test::ReadBytes(file), before.substr(0, 10));
}

TEST_F(SettingsTool, SaysWhatIsWrongWithATextOrTheOutput) {
    ASSERT_EQ(Run({"set", "Players", "Ann", "Ann"}).status, 0);
    const std::string before = test::ReadBytes(file);
    struct Case {
        std::vector<std::string> args;
        std::string stdoutTo;
        const char* message;
    };
    const Case cases[] = {
        {{"set", "Players", "Bob", "\xE6\x97\xA5\xE6\x9C\xAC"}, "", "characters the settings file cannot store"},
        {{"set", "\xE2\x82\xAC\xF0\x9F\x98\x80", "Bob", "Bob"}, "", "characters the settings file cannot store"},
        {{"set", "Players", "Bob", std::string(70000, 'x')}, "", "too long for the settings file"},
        {{"list"}, "/dev/full", "cannot write the output"},
        {{"get", "Players", "Ann"}, "/dev/full", "cannot write the output"},
    };
    for (const Case& c : cases) {
        // The arguments are built here because these runs also redirect stdout, which Run cannot
        // do.
        const auto run = test::RunTool("quelbrin-settings", [&] {
            auto args = c.args;
            args.insert(args.begin(), {"--file", file});
            return args;
        }(), c.stdoutTo);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(test::ReadBytes(file), before);
    // Characters of Windows-1252 beyond ASCII are stored.
    EXPECT_EQ(Run({"set", "Players", "Zo\xC3\xAB", "\xE2\x82\xAC 5"}).status, 0);
}

// A write that fails says why: a full file (no room for another section), or the system's reason.
TEST_F(SettingsTool, AFailedWriteSaysWhy) {
    {
        cDataFileManager store;
        store.Open(file);
        cDataFileManager::Batch batch(store);
        // Fills the file with kMaxSettingsSections sections. The block closes before the file's
        // bytes are read.
        for (int32_t s = 0; s < kMaxSettingsSections; ++s) store.SaveSetting("S" + std::to_string(s), "K", Variant::Long(s));
    }
    const std::string before = test::ReadBytes(file);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--file", file, "set", "Players", "Ann", "Ann"},
         "cannot add the section \"Players\": the file already holds 32767 sections, the most a settings file can"},
        {{"--file", dir.File("no-folder/Quelbrin.Dat"), "set", "Options", "Mode", "1"},
         "cannot write the file: No such file or directory"},
    };
    for (const Case& c : cases) {
        const auto run = test::RunTool("quelbrin-settings", c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(test::ReadBytes(file), before);
    // A section it has still takes a key.
    EXPECT_EQ(Run({"set", "S7", "Other", "1"}).status, 0);
}

TEST_F(SettingsTool, AnOptionGivenTwiceIsRefused) {
    // Both a repeated --file and a repeated --type exit with 2 before anything is written, so no
    // file appears.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--file", file, "--file", file, "list"},
                                                std::vector<std::string>{"--file", file, "set", "Options", "Mode", "1",
                                                                         "--type", "integer", "--type", "long"}}) {
        const auto run = test::RunTool("quelbrin-settings", args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("is given twice"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Installed as a package lays it out (the tool in PREFIX/bin, the game's data in PREFIX/share), the tool
// works on the settings in the user's data folder: reading them makes no folder there, writing does.
TEST(InstalledSettingsTool, OnlyWritingMakesTheUsersFolder) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    const fs::path prefix = dir.Path() / "prefix", data = dir.Path() / "data";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "games" / "quelbrin");
    // The share folder holds a Levels.dat, like an installed game's data.
    std::ofstream(prefix / "share" / "games" / "quelbrin" / "Levels.dat") << "levels";
    const fs::path tool = prefix / "bin" / "quelbrin-settings";
    fs::copy_file(std::string(QUELBRIN_TOOLS_DIR) + "/quelbrin-settings", tool);
    auto run = [&](const std::vector<std::string>& args) {
        // XDG_DATA_HOME and HOME point inside the temporary folder, so the user's data folder is
        // data/quelbrin there.
        return test::RunProgram(tool.string(), args,
                                {"XDG_DATA_HOME=" + data.string(), "HOME=" + (dir.Path() / "home").string()});
    };
    const std::string file = (data / "quelbrin" / kDataFileName).string();
    // With no settings file yet, each read fails with 1 and makes no data folder.
    for (const std::vector<std::string>& reading : {std::vector<std::string>{"list"}, {"get", "Options", "Logging"}}) {
        const auto read = run(reading);
        EXPECT_EQ(read.status, 1) << reading[0];
        EXPECT_FALSE(fs::exists(data)) << reading[0] << " made " << data;
    }
    // The message names the path under XDG_DATA_HOME/quelbrin.
    EXPECT_NE(run({"list"}).err.find(file + ": no such file"), std::string::npos);

    // The first write creates the folder and the file, and a later list reads it back.
    ASSERT_EQ(run({"set", "Options", "Logging", "True"}).status, 0);
    EXPECT_TRUE(fs::exists(file));
    const auto list = run({"list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("Logging = True"), std::string::npos) << list.out;
}

}  // namespace
}  // namespace quelbrin
