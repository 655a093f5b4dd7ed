/*
 * Runs a program through the shell with every word single-quoted. Its standard output and error go
 * to files in a temporary folder, and the exit code comes back with both outputs read in.
 */
#include "support/run_tool.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace quelbrin::test {
namespace {
std::string ShellQuote(const std::string& word) {
    std::string out = "'";
    // Each ' becomes '\'' (close the quote, escaped quote, reopen), so it's becomes 'it'\''s'.
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args) {
    return RunProgram(std::string(QUELBRIN_TOOLS_DIR) + "/" + tool, args);
}

ToolRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment) {
    TempDir dir;
    std::string command;
    // Prefixing with env sets the NAME=value words for this one command only.
    if (!environment.empty()) {
        command = "env";
        for (const std::string& e : environment) command += " " + ShellQuote(e);
        command += " ";
    }
    command += ShellQuote(program);
    for (const std::string& a : args) command += " " + ShellQuote(a);
    command += " >" + ShellQuote(dir.File("out")) + " 2>" + ShellQuote(dir.File("err"));
    ToolRun run;
    const int raw = std::system(command.c_str());
    // Gives -1 when the program did not exit normally, for example when a signal killed it.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadBytes(dir.File("out"));
    run.err = ReadBytes(dir.File("err"));
    return run;
}

}  // namespace quelbrin::test
