#pragma once
// Which OpenGL renderer this display gives, asked of a short-lived copy of the program: loading the
// OpenGL driver only to read its name would keep it (Mesa, and with it LLVM, tens of megabytes) in the
// game's memory for the whole run, also when the game then draws with SDL's software renderer.
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>

namespace quelbrin {

// The program's hidden argument that makes it answer the question and end.
inline constexpr const char* kGlRendererProbeArgument = "--print-gl-renderer";

// What the answer depends on, as one line: the display server this run talks to (its socket, which
// a new server makes anew), the boot, the installed libraries (the dynamic linker's cache, rewritten
// whenever a driver is installed or updated), the graphics devices, and the environment variables
// that choose a display or an OpenGL driver. Empty when the display server cannot be told apart (no
// socket file: a display over the network), and then nothing is remembered.
std::string GlRendererCircumstances();

// Where an answer is remembered: the session's runtime folder ($XDG_RUNTIME_DIR), emptied when the
// player logs out, else the user's cache folder ($XDG_CACHE_HOME/quelbrin or ~/.cache/quelbrin). Empty
// when there is neither.
std::string GlRendererMemoryPath();

// One question, asked of `program` run with the hidden argument: it answers with one line on its
// standard output and exit status 0.
class GlRendererQuestion {
public:
    // Starting OpenGL drawn by the processor takes a fraction of a second; a copy still silent after
    // the timeout is stuck, and is ended.
    explicit GlRendererQuestion(std::chrono::milliseconds timeout = std::chrono::seconds(10)) : timeout_(timeout) {}
    ~GlRendererQuestion();
    GlRendererQuestion(const GlRendererQuestion&) = delete;
    GlRendererQuestion& operator=(const GlRendererQuestion&) = delete;

    // Starts the copy, unless this question was already asked or the player named a render driver.
    // With a `memory` file, an answer given there under the same circumstances
    // (GlRendererCircumstances) is taken instead of starting the copy, and a new answer is kept
    // there. A memory that cannot be read or written only means asking.
    void Start(const std::string& program, const std::string& memory = "");
    // The line it answered, waiting for it the first time; empty when there is no answer.
    std::optional<std::string> Answer();

private:
    std::mutex mutex_;
    std::chrono::milliseconds timeout_;
    bool asked_ = false, answered_ = false;
    pid_t child_ = -1;
    int pipe_ = -1;
    std::optional<std::string> answer_;
    std::string memory_, circumstances_;
};

// The game's own question, for the whole run.
// Starts the copy `program` (with the hidden argument), unless a question was already asked in this
// run, the player named a render driver, or the answer is remembered (GlRendererMemoryPath) under
// the same circumstances. The copy works while the game loads.
void StartGlRendererProbe(const std::string& program);

// The renderer's name (GL_RENDERER) as the copy told it or as remembered, waiting for the answer the first time; kept
// for the rest of the run. Empty when no question was asked, or the copy could not tell (no OpenGL, a
// crash, no answer within a few seconds).
std::optional<std::string> GlRendererProbeAnswer();

// The copy's side: opens an OpenGL context on a hidden window and writes its renderer's name on
// standard output. 0 when it did, 1 otherwise.
int PrintGlRendererName();

}  // namespace quelbrin
