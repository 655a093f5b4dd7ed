// Where the game stands before it opens anything: its own folder must be known, and its lock taken.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

TEST(ProgramFolder, APathBeyondWhatTheSystemGivesIsRefusedAndNothingIsWritten) {
    test::TempDir dir;
    // Thirty folders of 151 characters: beyond PATH_MAX, reached step by step from the temporary folder.
    const std::string script =
        "set -e; cd \"$1\"; for i in $(seq 1 30); do d=$(printf 'd%0150d' $i); mkdir $d; cd $d; done; "
        "cp \"$2\" quelbrin; ./quelbrin --windowed --frames 5";
    const test::ToolRun run = test::RunProgram(
        "/bin/bash", {"-c", script, "deep", dir.Path().string(), std::string(QUELBRIN_GAME_DIR) + "/quelbrin"}, kHeadless);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Quelbrin cannot tell which folder it runs from"), std::string::npos) << run.err;
    int written = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
        written += entry.path().filename() != "quelbrin" && entry.path().filename().string()[0] != 'd';
    EXPECT_EQ(written, 0);
}

TEST(ProgramFolder, ALockThatIsNoFileStopsTheStartWithAMessage) {
    test::TempDir dir;
    fs::copy_file(std::string(QUELBRIN_GAME_DIR) + "/quelbrin", dir.File("quelbrin"));
    fs::create_directory(dir.File("Quelbrin.lock"));
    const test::ToolRun run = test::RunProgram(dir.File("quelbrin"), {"--windowed", "--frames", "5"}, kHeadless);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Quelbrin cannot lock " + dir.File("Quelbrin.lock") + " (is a directory, not a file)"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dir.File("Quelbrin.Dat")));
}

}  // namespace
}  // namespace quelbrin
