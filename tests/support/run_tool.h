#pragma once
// Runs one of the command-line tools and collects what it printed.
#include <string>
#include <vector>

namespace quelbrin::test {

struct ToolRun {
    int status = -1;  // the exit code
    std::string out;
    std::string err;
};

// Runs QUELBRIN_TOOLS_DIR/tool with the arguments (each passed as one word).
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args);
// Runs any program; `environment` holds NAME=value words set for it alone.
ToolRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {});

}  // namespace quelbrin::test
