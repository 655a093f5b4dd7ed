#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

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

// Sets environment variables for one test and puts back what was there.
class Environment {
public:
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        if (!saved_.count(name)) {
            const char* was = std::getenv(name.c_str());
            saved_[name] = was ? std::optional<std::string>(was) : std::nullopt;
        }
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// A copy that counts how often it was asked.
struct CountingCopy {
    test::TempDir dir;
    std::string program = Script(dir, "answers", "echo x >> \"" + dir.File("runs") + "\"; echo llvmpipe");
    std::string memory = dir.File("cache/quelbrin/gl-renderer");

    size_t Runs() const { return std::filesystem::exists(dir.File("runs")) ? test::ReadBytes(dir.File("runs")).size() / 2 : 0; }
    std::optional<std::string> Ask() {
        GlRendererQuestion question(2s);
        question.Start(program, memory);
        return question.Answer();
    }
};

// A display told by its socket: a Wayland socket named by its path.
void UseDisplaySocket(Environment& env, const std::string& socket) {
    env.Set("DISPLAY", std::nullopt);
    env.Set("WAYLAND_DISPLAY", socket);
    env.Set("SDL_RENDER_DRIVER", std::nullopt);
}

TEST(GlRendererQuestion, RemembersTheAnswerWhileTheDisplayAndDriversStayTheSame) {
    Environment env;
    CountingCopy copy;
    const std::string socket = copy.dir.File("wayland-0");
    test::WriteBytes(socket, "");
    UseDisplaySocket(env, socket);

    EXPECT_EQ(copy.Ask(), "llvmpipe");
    EXPECT_EQ(copy.Runs(), 1u);
    EXPECT_EQ(copy.Ask(), "llvmpipe");
    EXPECT_EQ(copy.Ask(), "llvmpipe");
    EXPECT_EQ(copy.Runs(), 1u) << "remembered";

    // A variable that chooses the driver asks again; its answer is the one remembered from then on.
    env.Set("LIBGL_ALWAYS_SOFTWARE", "1");
    EXPECT_EQ(copy.Ask(), "llvmpipe");
    EXPECT_EQ(copy.Runs(), 2u);
    EXPECT_EQ(copy.Ask(), "llvmpipe");
    EXPECT_EQ(copy.Runs(), 2u);

    // A new display server (a new socket at the same place) asks again.
    std::filesystem::remove(socket);
    std::this_thread::sleep_for(20ms);
    test::WriteBytes(socket, "");
    EXPECT_EQ(copy.Ask(), "llvmpipe");
    EXPECT_EQ(copy.Runs(), 3u);

    // A player who names the driver is obeyed, remembered answer or not.
    env.Set("SDL_RENDER_DRIVER", "opengl");
    EXPECT_EQ(copy.Ask(), std::nullopt);
    EXPECT_EQ(copy.Runs(), 3u);
}

TEST(GlRendererQuestion, AsksEachTimeWhenTheMemoryCannotBeTrusted) {
    Environment env;
    CountingCopy copy;
    const std::string socket = copy.dir.File("wayland-0");
    test::WriteBytes(socket, "");
    UseDisplaySocket(env, socket);
    ASSERT_EQ(copy.Ask(), "llvmpipe");
    const std::string kept = test::ReadBytes(copy.memory);
    const std::string circumstances = GlRendererCircumstances();
    ASSERT_FALSE(circumstances.empty());
    ASSERT_NE(kept.find(circumstances), std::string::npos);

    const struct {
        const char* name;
        std::string memory;
    } damaged[] = {
        {"empty", ""},
        {"cut short", kept.substr(0, kept.size() - 5)},
        {"no end of line", kept.substr(0, kept.size() - 1)},
        {"two answers", kept + "softpipe\n"},
        {"no answer", kept.substr(0, kept.find("llvmpipe"))},
        {"other circumstances", "quelbrin: OpenGL renderer\nx=1/2/3 boot=\nNVIDIA GeForce\n"},
    };
    size_t runs = copy.Runs();
    for (const auto& row : damaged) {
        test::WriteBytes(copy.memory, row.memory);
        EXPECT_EQ(copy.Ask(), "llvmpipe") << row.name;
        EXPECT_EQ(copy.Runs(), ++runs) << row.name;
        EXPECT_EQ(test::ReadBytes(copy.memory), kept) << row.name << ": the new answer is kept";
    }

    // A copy that cannot tell leaves nothing behind.
    std::filesystem::remove(copy.memory);
    {
        GlRendererQuestion question(2s);
        question.Start(Script(copy.dir, "fails", "exit 1"), copy.memory);
        EXPECT_EQ(question.Answer(), std::nullopt);
    }
    EXPECT_FALSE(std::filesystem::exists(copy.memory));

    // A display that cannot be told apart (over the network, or its socket gone) is asked about each time.
    for (const char* display : {"otherhost:0", ":4242"}) {
        env.Set("WAYLAND_DISPLAY", std::nullopt);
        env.Set("DISPLAY", display);
        EXPECT_EQ(GlRendererCircumstances(), "") << display;
        EXPECT_EQ(copy.Ask(), "llvmpipe");
        EXPECT_EQ(copy.Ask(), "llvmpipe");
        EXPECT_EQ(copy.Runs(), runs += 2) << display;
        EXPECT_FALSE(std::filesystem::exists(copy.memory)) << display;
    }
}

}  // namespace
}  // namespace quelbrin
