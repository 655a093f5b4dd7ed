// quelbrin-levels: builds, prints and checks the game's level file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/levels/level_tool.h"

namespace {

// Goes to standard output for --help, which exits 0, and to standard error through Usage on
// misuse.
const char kUsage[] =
    "usage: quelbrin-levels compile SOURCE... -o FILE\n"
    "       quelbrin-levels dump FILE\n"
    "       quelbrin-levels check FILE\n"
    "       quelbrin-levels --version | --help\n"
    "A SOURCE is a TOML level file or a folder of them (every *.toml in it).\n"
    "  --version      print the program's name and version and exit\n"
    "  -h, --help     print this text and exit\n";

// Exit code 2 marks a misused command line, apart from the 1 that a failing command returns.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Run(int argc, char** argv) {
    using namespace quelbrin::levels_tool;
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // Help is given even when more arguments follow, while --version must stand alone: "--version
    // x" ends in Usage.
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "--version" && argc == 2) {
        std::puts("quelbrin-levels " QUELBRIN_VERSION);
        return 0;
    }
    if (command == "compile") {
        std::vector<std::string> sources;
        std::string output;
        // -o may stand anywhere, so "compile a.toml -o out b.toml" takes a.toml and b.toml as
        // sources; a second -o or a trailing -o is refused.
        for (int i = 2; i < argc; ++i) {
            if (std::strcmp(argv[i], "-o") == 0) {
                if (i + 1 >= argc || !output.empty()) return Usage();
                output = argv[++i];
            } else {
                sources.emplace_back(argv[i]);
            }
        }
        if (sources.empty() || output.empty()) return Usage();
        return Compile(sources, output);
    }
    // dump and check each take exactly one file.
    if ((command == "dump" || command == "check") && argc == 3)
        return command == "dump" ? Dump(argv[2]) : Check(argv[2]);
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
    // What was printed must have reached its destination (a full disk, a closed pipe): say so otherwise.
    errno = 0;
    // ferror catches a write that failed earlier even when this flush succeeds; it is consulted
    // only after success, so a command that already failed keeps its own code.
    if (std::fflush(stdout) != 0 || (status == 0 && std::ferror(stdout))) {
        std::fprintf(stderr, "quelbrin-levels: cannot write the output: %s\n",
                     errno ? std::strerror(errno) : "write error");
        return 1;
    }
    return status;
}
