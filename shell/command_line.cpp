/*
 * Turns the program's arguments into a CommandLine and, when that command line does not start the
 * game, writes its answer and gives the exit status. ParseCommandLine reads the arguments left to
 * right, with a later mode or action flag overriding an earlier one, and stops at the first bad
 * argument with Action::Usage and the problem. AnswerCommandLine then writes the version or help
 * text to out, or the problem and the usage text to err; for Action::Run it writes nothing and
 * returns 0.
 */
#include "shell/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quelbrin {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // Marks the line as a usage error and returns it as parsed so far; every caller returns this
    // at once, so arguments after the bad one are never examined.
    auto usage = [&](const std::string& problem) {
        line.action = CommandLine::Action::Usage;
        line.problem = problem;
        return line;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--windowed") line.windowed = 1;
        else if (a == "--fullscreen") line.windowed = 0;
        else if (a == "--version") line.action = CommandLine::Action::Version;
        else if (a == "--help" || a == "-h") line.action = CommandLine::Action::Help;
        else if (a == "--frames") {
            if (i + 1 >= args.size()) return usage("--frames needs a number");
            char* end = nullptr;
            const long n = std::strtol(args[i + 1].c_str(), &end, 10);
            // Rejects "12x" (end stops on 'x'), "" (no digits, so only the empty check catches
            // it), and "0" or "-5" (n <= 0).
            if (!end || *end != '\0' || args[i + 1].empty() || n <= 0) return usage("--frames needs a number above 0");
            line.frames = n;
            ++i;
        } else if (a == "--watch") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return usage("--watch needs a recording file");
            // A second --watch is refused rather than replacing the first file.
            if (!line.watchFile.empty()) return usage("--watch is given twice");
            line.watchFile = args[++i];
        } else {
            return usage("unknown option: " + a);
        }
    }
    return line;
}

std::string UsageText() {
    return "usage: quelbrin [--windowed | --fullscreen] [--frames N] [--watch FILE]\n"
           "       quelbrin --version | --help\n"
           "  --windowed     play in a window from now on\n"
           "  --fullscreen   play full screen from now on\n"
           "  --frames N     end after N frames, wherever the game is\n"
           "  --watch FILE   watch a recorded game, print how it ended and exit\n"
           "                 (0 when it ended as recorded, 3 when it departed or cannot be read)\n"
           "  --version      print the version and exit\n"
           "  -h, --help     print this text and exit\n";
}

std::string VersionText() {
#ifdef QUELBRIN_VERSION
    return std::string("Quelbrin ") + QUELBRIN_VERSION + "\n";
#else
    return "Quelbrin\n";
#endif
}

namespace {

// Writes the whole text and makes sure it left the program; false when it did not (a full disk, a
// closed pipe), so that the answer is not reported as given.
bool WriteAll(const std::string& text, std::FILE* out) {
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fflush(out) == 0 && written && !std::ferror(out);
}

int Answer(const std::string& text, std::FILE* out, std::FILE* err) {
    if (WriteAll(text, out)) return 0;
    std::fprintf(err, "quelbrin: the answer could not be written: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace

// Exit statuses: 0 when the answer was written or the game is to run, 1 when the version or help
// text could not be written, 2 for a bad command line, whose message to err is not checked.
int AnswerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err) {
    switch (line.action) {
        case CommandLine::Action::Version: return Answer(VersionText(), out, err);
        case CommandLine::Action::Help: return Answer(UsageText(), out, err);
        case CommandLine::Action::Usage:
            std::fprintf(err, "quelbrin: %s\n%s", line.problem.c_str(), UsageText().c_str());
            return 2;
        case CommandLine::Action::Run: break;
    }
    return 0;
}

}  // namespace quelbrin
