/*
 * Checks how ParseCommandLine maps an argument list to an action plus the windowed and frames
 * settings. Checks how AnswerCommandLine writes the Version or Help answer and returns the exit
 * status. The built game is also run: an unknown option ends with status 2 and prints the usage
 * text on standard error.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "support/run_tool.h"

namespace quelbrin {
namespace {

using Action = CommandLine::Action;

// windowed is -1 when neither option is given, 1 for --windowed and 0 for --fullscreen. frames 0
// means not given, and --frames needs a whole positive number after it.
TEST(CommandLine, OptionsAndMistakes) {
    const struct {
        std::vector<std::string> args;
        Action action;
        int windowed;
        long frames;
    } table[] = {
        {{}, Action::Run, -1, 0},
        {{"--windowed"}, Action::Run, 1, 0},
        {{"--fullscreen"}, Action::Run, 0, 0},
        {{"--windowed", "--fullscreen"}, Action::Run, 0, 0},  // the last one counts
        {{"--frames", "12", "--windowed"}, Action::Run, 1, 12},
        {{"--version"}, Action::Version, -1, 0},
        {{"--help"}, Action::Help, -1, 0},
        {{"-h"}, Action::Help, -1, 0},
        {{"--bogus"}, Action::Usage, -1, 0},
        {{"windowed"}, Action::Usage, -1, 0},
        {{"--frames"}, Action::Usage, -1, 0},
        {{"--frames", "0"}, Action::Usage, -1, 0},
        {{"--frames", "3x"}, Action::Usage, -1, 0},
    };
    for (const auto& row : table) {
        const CommandLine line = ParseCommandLine(row.args);
        const std::string what = row.args.empty() ? "(none)" : row.args[0];
        EXPECT_EQ(line.action, row.action) << what;
        // Windowed and frames are only compared for rows that run the game.
        if (row.action != Action::Run) continue;
        EXPECT_EQ(line.windowed, row.windowed) << what;
        EXPECT_EQ(line.frames, row.frames) << what;
    }
}

// The game answers these without opening anything.
TEST(CommandLine, TheGameAnswersVersionHelpAndUnknownOptions) {
    const std::string game = std::string(QUELBRIN_GAME_DIR) + "/quelbrin";
    const struct {
        std::string arg;
        int status;
        std::string out, err;
    } table[] = {
        {"--version", 0, "Quelbrin ", ""},
        {"--help", 0, "usage: quelbrin", ""},
        {"--nonsense", 2, "", "unknown option: --nonsense"},
    };
    for (const auto& row : table) {
        const test::ToolRun run = test::RunProgram(game, {row.arg});
        EXPECT_EQ(run.status, row.status) << row.arg;
        if (!row.out.empty()) {
            // rfind at position 0 checks that standard output begins with the expected text.
            EXPECT_EQ(run.out.rfind(row.out, 0), 0u) << row.arg << ": " << run.out;
        }
        if (!row.err.empty()) {
            EXPECT_NE(run.err.find(row.err), std::string::npos) << row.arg << ": " << run.err;
            EXPECT_NE(run.err.find("usage: quelbrin"), std::string::npos) << row.arg;
        }
    }
}

// An answer that cannot be written is not reported as given: --help or --version into a full disk
// ends with a status other than 0 and says why on standard error.
TEST(CommandLine, AnAnswerThatCannotBeWrittenDoesNotEndWithZero) {
    const std::string game = std::string(QUELBRIN_GAME_DIR) + "/quelbrin";
    for (const std::string arg : {"--help", "--version"}) {
        // Standard output is /dev/full, so writing the answer fails.
        const test::ToolRun run = test::RunProgram(game, {arg}, {}, "/dev/full");
        EXPECT_NE(run.status, 0) << arg;
        EXPECT_NE(run.err.find("could not be written"), std::string::npos) << arg << ": " << run.err;
    }
    // The same answer written where it fits ends with 0.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    // Written to a temporary file instead, the answer ends with 0, and a nonzero ftell shows that
    // text was written.
    EXPECT_EQ(AnswerCommandLine(ParseCommandLine({"--version"}), out, stderr), 0);
    EXPECT_GT(std::ftell(out), 0);
    std::fclose(out);
}

}  // namespace
}  // namespace quelbrin
