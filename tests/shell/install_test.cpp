// The installed game: installed into a fresh prefix with its data made read-only, it runs from there
// and keeps its settings in the user's data directory; with no place to write it says so and fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

namespace fs = std::filesystem;

void MakeReadOnly(const fs::path& root) {
    for (const auto& entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    fs::permissions(root, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

void MakeWritable(const fs::path& root) {
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
}

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        prefix = dir.Path() / "prefix";
        const test::ToolRun install = test::RunProgram(
            QUELBRIN_CMAKE_COMMAND, {"--install", QUELBRIN_BUILD_DIR, "--prefix", prefix.string()});
        ASSERT_EQ(install.status, 0) << install.out << install.err;
        MakeReadOnly(prefix);
    }
    void TearDown() override {
        if (fs::exists(prefix)) MakeWritable(prefix);
    }
    test::ToolRun RunGame(const std::string& dataHome, const std::vector<std::string>& args) {
        return test::RunProgram((prefix / "games" / "quelbrin").string(), args,
                                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + dataHome,
                                 "HOME=" + (dir.Path() / "home").string()});
    }
    test::TempDir dir;
    fs::path prefix;
};

TEST_F(InstalledGame, LaysOutTheLinuxFoldersAndKeepsSettingsInTheUsersDataDirectory) {
    for (const char* file : {"games/quelbrin", "share/games/quelbrin/Levels.dat",
                             "share/games/quelbrin/Images/SplashScreen.jpg", "share/games/quelbrin/Sounds/IntLoop.mp3",
                             "share/applications/io.github.quelbrin.Quelbrin.desktop", "share/icons/hicolor/128x128/apps/quelbrin.png"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    const fs::path dataHome = dir.Path() / "data";
    const test::ToolRun run = RunGame(dataHome.string(), {"--windowed", "--frames", "5"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(dataHome / "quelbrin" / "Quelbrin.Dat"));  // made with its folder
    EXPECT_FALSE(fs::exists(prefix / "games" / "Quelbrin.Dat"));
    EXPECT_FALSE(fs::exists(prefix / "share" / "games" / "quelbrin" / "Quelbrin.Dat"));
}

TEST_F(InstalledGame, NoWritablePlaceShowsTheAccessMessageAndFails) {
    // The user's folder for the game is there but marked read-only, like the installed game.
    const fs::path dataHome = dir.Path() / "data";
    fs::create_directories(dataHome / "quelbrin");
    MakeReadOnly(dataHome);
    const test::ToolRun run = RunGame(dataHome.string(), {"--windowed", "--frames", "5"});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Can not access datafiles."), std::string::npos) << run.err;
    MakeWritable(dataHome);
}

TEST_F(InstalledGame, WithoutADisplayItSaysSoAndFails) {
    // No X display and no Wayland socket (an empty runtime folder): no driver finds a display.
    const fs::path dataHome = dir.Path() / "data", runtime = dir.Path() / "runtime";
    fs::create_directories(runtime);
    const test::ToolRun run = test::RunProgram(
        (prefix / "games" / "quelbrin").string(), {"--windowed", "--frames", "5"},
        {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
         "XDG_RUNTIME_DIR=" + runtime.string(), "XDG_DATA_HOME=" + dataHome.string()});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("No display could be opened"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace quelbrin
