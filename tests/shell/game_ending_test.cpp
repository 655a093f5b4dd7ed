// The game itself (on SDL's dummy video driver) ended from outside: by --frames also while a message
// box waits, and by SIGTERM or SIGINT after keeping the scores as a close keeps them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/game_globals.h"
#include "persistence/high_scores.h"
#include "persistence/settings_store.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

namespace fs = std::filesystem;

class GameEnding : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path game = QUELBRIN_GAME_DIR;
        if (!fs::exists(game / "Levels.dat") || !fs::exists(game / "Images" / "Fonts.PNG"))
            GTEST_SKIP() << "no generated game data in this build";
        // A copy of the program beside the game's data, so that its settings are written here.
        fs::copy_file(game / "quelbrin", folder / "quelbrin");
        for (const char* data : {"Levels.dat", "Images", "Sounds"})
            if (fs::exists(game / data)) fs::create_symlink(game / data, folder / data);
    }
    // Runs a shell script with $GAME the game and $DIR its folder; a game that does not end within a
    // minute is stopped (status 124).
    test::ToolRun Script(const std::string& script) {
        return test::RunProgram("timeout", {"-k", "5", "60", "bash", "-c", script},
                                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "GAME=" + (folder / "quelbrin").string(),
                                 "DIR=" + folder.string()});
    }
    void Settings(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--file", (folder / "Quelbrin.Dat").string()};
        all.insert(all.end(), args.begin(), args.end());
        ASSERT_EQ(test::RunTool("quelbrin-settings", all).status, 0);
    }
    bool ScoresKept() {
        cDataFileManager store;
        store.Open((folder / "Quelbrin.Dat").string());
        std::vector<SectionEntry> table;
        return store.GetSectionEntries(HighScoreSection(kModeModern), table) > 0;
    }
    test::TempDir dir;
    fs::path folder = dir.Path();
};

TEST_F(GameEnding, FramesEndTheGameWhileAMessageBoxWaits) {
    // An unreadable settings file is set aside and the player is told so in a message box at once.
    std::ofstream(folder / "Quelbrin.Dat") << "not a settings file";
    const test::ToolRun run = Script(R"("$GAME" --windowed --frames 20)");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder / "Quelbrin.Dat.bad"));
}

TEST_F(GameEnding, EndSignalsEndTheGameAfterKeepingTheScores) {
    for (const char* signal : {"TERM", "INT"}) {
        SCOPED_TRACE(signal);
        fs::remove(folder / "Quelbrin.Dat");
        fs::remove(folder / "DebugLog.txt");
        Settings({"set", "Options", "Logging", "True"});
        ASSERT_FALSE(ScoresKept());
        // The signal comes once the main loop runs, as the log says. (Job control, so that the game
        // started in the background does not begin with SIGINT ignored.)
        const test::ToolRun run = Script(std::string(R"(
            set -m
            "$GAME" --windowed --frames 1000000 & pid=$!
            for i in $(seq 1 300); do grep -q "Starting Main Loop" "$DIR/DebugLog.txt" 2>/dev/null && break; sleep 0.1; done
            kill -)") + signal + R"( $pid
            wait $pid)");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(ScoresKept());
    }
}

}  // namespace
}  // namespace quelbrin
