// Replacing a file whole, and the clearing of what interrupted replacements leave behind.
#include "persistence/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "support/temp_dir.h"

namespace quelbrin {
namespace {

namespace fs = std::filesystem;

// A new file keeps the mask's rights for others but is always its owner's to read and write again,
// also under a mask that takes everything (the next start would otherwise find it unreadable).
TEST(AtomicFile, ANewFileIsAlwaysItsOwnersToReadAndWrite) {
    struct Case { mode_t mask, expected; };
    for (Case c : {Case{022, 0644}, Case{077, 0600}, Case{0777, 0600}, Case{0266, 0600}}) {
        test::TempDir dir;
        const std::string file = dir.File("Quelbrin.Dat");
        const mode_t before = ::umask(c.mask);
        const bool written = ReplaceFileContents(file, "contents");
        ::umask(before);
        ASSERT_TRUE(written);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.expected) << std::oct << c.mask;
    }
}

// A save that is killed between writing its temporary file and renaming it leaves that file behind.
TEST(AtomicFile, TemporaryFilesCarryARecognisableName) {
    test::TempDir dir;
    const std::string file = dir.File("Quelbrin.Dat");
    ASSERT_TRUE(ReplaceFileContents(file, "new contents"));
    EXPECT_EQ(test::ReadBytes(file), "new contents");
    for (const auto& entry : fs::directory_iterator(dir.Path())) EXPECT_EQ(entry.path().filename(), "Quelbrin.Dat");
    EXPECT_TRUE(IsTemporaryFileName("Quelbrin.Dat", "Quelbrin.Dat.saving-a1B2c3"));
    for (const char* other : {"Quelbrin.Dat", "Quelbrin.Dat.bad", "Quelbrin.Dat.saving-a1B2c", "Quelbrin.Dat.saving-a1B2c3d",
                              "Quelbrin.Dat.saving-a1B2c.", "Levels.dat.saving-a1B2c3", "Quelbrin.Dat.a1B2c3"})
        EXPECT_FALSE(IsTemporaryFileName("Quelbrin.Dat", other)) << other;
}

TEST(AtomicFile, StaleTemporaryFilesAreRemovedAndNothingElse) {
    test::TempDir dir;
    const std::string file = dir.File("Quelbrin.Dat");
    test::WriteBytes(file, "settings");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    struct Case {
        const char* name;
        bool stale;     // last written an hour ago
        bool removed;
    };
    const Case cases[] = {
        {"Quelbrin.Dat.saving-AAAAAA", true, true},
        {"Quelbrin.Dat.saving-zz9900", true, true},
        {"Quelbrin.Dat.saving-BBBBBB", false, false},  // may be a save going on right now
        {"Quelbrin.Dat.bad", true, false},
        {"Quelbrin.Dat.saving-CCCCC", true, false},
        {"Other.Dat.saving-DDDDDD", true, false},
        {"notes.txt", true, false},
    };
    for (const Case& c : cases) {
        test::WriteBytes(dir.File(c.name), "x");
        if (c.stale) fs::last_write_time(dir.File(c.name), old);
    }
    // Not regular files: a folder and a link under the pattern are left alone, and so is the link's target.
    fs::create_directory(dir.File("Quelbrin.Dat.saving-EEEEEE"));
    fs::create_symlink(dir.File("notes.txt"), dir.File("Quelbrin.Dat.saving-FFFFFF"));

    EXPECT_EQ(RemoveStaleTemporaryFiles(file, std::chrono::minutes(10)), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.File(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir.File("Quelbrin.Dat.saving-EEEEEE")));
    EXPECT_TRUE(fs::is_symlink(dir.File("Quelbrin.Dat.saving-FFFFFF")));
    EXPECT_EQ(test::ReadBytes(file), "settings");
    EXPECT_EQ(test::ReadBytes(dir.File("notes.txt")), "x");
    // A folder that cannot be listed removes nothing and says so by the count.
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir.File("missing/Quelbrin.Dat"), std::chrono::minutes(10)), 0);
}

}  // namespace
}  // namespace quelbrin
