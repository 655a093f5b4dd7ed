#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>

#include "platform/gl_renderer_probe.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

using namespace std::chrono_literals;

// A stand-in for the copy of the game: a shell script run with the hidden argument.
std::string Script(const test::TempDir& dir, const std::string& name, const std::string& body) {
    const std::string path = dir.File(name);
    test::WriteBytes(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path;
}

// The copy's one line is the answer; anything else (a failure, no line, more than one, silence past
// the timeout, no program at all) leaves the game to look for itself.
TEST(GlRendererQuestion, TakesOnlyOneLineFromACopyThatEndsWell) {
    test::TempDir dir;
    const struct {
        const char* name;
        std::string program;
        std::optional<std::string> answer;
    } table[] = {
        {"answers", Script(dir, "answers", "[ \"$1\" = --print-gl-renderer ] && echo 'llvmpipe (LLVM 15.0.6, 256 bits)'"),
         "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"fails", Script(dir, "fails", "echo llvmpipe; exit 1"), std::nullopt},
        {"silent", Script(dir, "silent", "exit 0"), std::nullopt},
        {"two lines", Script(dir, "two", "echo one; echo two"), std::nullopt},
        {"stuck", Script(dir, "stuck", "exec sleep 30"), std::nullopt},
        {"missing", dir.File("no-such-program"), std::nullopt},
    };
    for (const auto& row : table) {
        const auto started = std::chrono::steady_clock::now();
        GlRendererQuestion question(500ms);
        question.Start(row.program);
        EXPECT_EQ(question.Answer(), row.answer) << row.name;
        EXPECT_EQ(question.Answer(), row.answer) << row.name << ", asked again";
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << row.name;
    }
}

TEST(GlRendererQuestion, IsNotAskedWhenThePlayerNamedARenderDriver) {
    test::TempDir dir;
    const std::string program = Script(dir, "answers", "echo llvmpipe");
    ::setenv("SDL_RENDER_DRIVER", "opengl", 1);
    GlRendererQuestion question(500ms);
    question.Start(program);
    ::unsetenv("SDL_RENDER_DRIVER");
    EXPECT_EQ(question.Answer(), std::nullopt);

    // Asked once: a second start keeps the first outcome.
    question.Start(program);
    EXPECT_EQ(question.Answer(), std::nullopt);
}

}  // namespace
}  // namespace quelbrin
