// What every command-line tool does with --help and --version, and with an output that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_tool.h"

namespace quelbrin {
namespace {

const char* const kTools[] = {"quelbrin-assets", "quelbrin-levels", "quelbrin-settings", "quelbrin-sim"};

TEST(ToolHelp, HelpGoesToStandardOutputAndSucceeds) {
    for (const char* tool : kTools) {
        for (const char* option : {"--help", "-h"}) {
            const test::ToolRun run = test::RunTool(tool, {option});
            EXPECT_EQ(run.status, 0) << tool << " " << option << ": " << run.err;
            // rfind with a start position of 0 can only match at the very beginning, so this
            // checks a prefix rather than a substring.
            EXPECT_EQ(run.out.rfind(std::string("usage: ") + tool, 0), 0u) << tool << " " << option << ": " << run.out;
            EXPECT_EQ(run.err, "") << tool << " " << option;
        }
    }
}

// The tools that are installed with the game name themselves and the game's version, as the game does.
TEST(ToolHelp, VersionNamesTheToolAndTheGamesVersion) {
    const test::ToolRun game = test::RunProgram(std::string(QUELBRIN_GAME_DIR) + "/quelbrin", {"--version"});
    ASSERT_EQ(game.out.rfind("Quelbrin ", 0), 0u) << game.out;
    // "Quelbrin " is nine characters, so this keeps the version text and its trailing newline;
    // each tool must print exactly its own name, a space and that same text.
    const std::string version = game.out.substr(9);  // with its line end
    for (const char* tool : {"quelbrin-levels", "quelbrin-settings", "quelbrin-sim"}) {
        const test::ToolRun run = test::RunTool(tool, {"--version"});
        EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
        EXPECT_EQ(run.out, std::string(tool) + " " + version) << tool;
        EXPECT_EQ(run.err, "") << tool;
    }
}

TEST(ToolHelp, AnOutputThatCannotBeWrittenIsAFailure) {
    struct Case {
        const char* tool;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"quelbrin-assets", {"--help"}},
        {"quelbrin-levels", {"--help"}},
        {"quelbrin-settings", {"--help"}},
        {"quelbrin-sim", {"--help"}},
        {"quelbrin-levels", {"--version"}},
        {"quelbrin-settings", {"--version"}},
        {"quelbrin-sim", {"--version"}},
        {"quelbrin-sim", {"--mode", "classic", "--level", "1", "--no-timing"}},
    };
    for (const Case& c : cases) {
        // Writes to /dev/full always fail with no space left, so every case, including the
        // quelbrin-sim run that asks for neither help nor version, must report the failure on
        // standard error and exit non-zero instead of ending quietly.
        const test::ToolRun run = test::RunTool(c.tool, c.args, "/dev/full");
        EXPECT_NE(run.status, 0) << c.tool << " " << c.args.back();
        EXPECT_NE(run.err.find("cannot write the output"), std::string::npos) << c.tool << ": " << run.err;
    }
}

}  // namespace
}  // namespace quelbrin
