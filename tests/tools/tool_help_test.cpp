// What every command-line tool does with --help, and with an output that cannot be written.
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
            EXPECT_EQ(run.out.rfind(std::string("usage: ") + tool, 0), 0u) << tool << " " << option << ": " << run.out;
            EXPECT_EQ(run.err, "") << tool << " " << option;
        }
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
        {"quelbrin-sim", {"--mode", "classic", "--level", "1", "--no-timing"}},
    };
    for (const Case& c : cases) {
        const test::ToolRun run = test::RunTool(c.tool, c.args, "/dev/full");
        EXPECT_NE(run.status, 0) << c.tool << " " << c.args.back();
        EXPECT_NE(run.err.find("cannot write the output"), std::string::npos) << c.tool << ": " << run.err;
    }
}

}  // namespace
}  // namespace quelbrin
