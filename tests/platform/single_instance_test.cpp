#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/sdl_system.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

TEST(SingleInstance, ASecondCopyIsRefusedUntilTheFirstEnds) {
    testing::TempDir dir;
    const std::string lock = dir.File("Quelbrin.lock");
    auto first = std::make_unique<SdlSystem>();
    std::string why;
    ASSERT_TRUE(first->AcquireSingleInstance(lock, why));
    EXPECT_TRUE(first->AcquireSingleInstance(lock, why));  // asking again keeps what it holds
    SdlSystem second;
    EXPECT_FALSE(second.AcquireSingleInstance(lock, why));
    EXPECT_EQ(why, "");  // held by another copy: nothing is wrong
    first.reset();
    SdlSystem third;
    EXPECT_TRUE(third.AcquireSingleInstance(lock, why));
}

// Only a regular file is locked: anything else under the name cannot hold a lock, and is said to be in
// the way (a folder would otherwise let any number of copies run at once).
TEST(SingleInstance, AnythingButARegularFileCannotBeLocked) {
    testing::TempDir dir;
    const std::string lock = dir.File("Quelbrin.lock");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
    };
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(lock); }, "is a directory, not a file"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }, "not a file (a device, a pipe or a socket)"},
        {"a folder in its path", [&] { test::WriteBytes(dir.File("file"), "x"); }, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(lock);
        c.make();
        const std::string path = std::string(c.what) == "a folder in its path" ? dir.File("file/Quelbrin.lock") : lock;
        for (int copy = 1; copy <= 2; ++copy) {
            SdlSystem system;
            std::string why;
            EXPECT_FALSE(system.AcquireSingleInstance(path, why)) << copy;
            EXPECT_EQ(why, c.why);
        }
    }
}

}  // namespace
}  // namespace quelbrin
