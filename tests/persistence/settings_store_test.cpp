/*
 * Exercises cDataFileManager through a fixture that gives each case its own temporary folder and
 * one store, while Reopened opens a second store on the same file to show what a later run would
 * load. The cases follow Init's results (Missing, Loaded, EmptyFile, Damaged), lookups that ignore
 * case but keep a name's first spelling, and the 1-based list layout that Serialize builds and
 * clsArchive writes. They also cover failed writes, reported through g_blnDataFileOK while the old
 * file stays as it was, and how unreadable or unwritable files are moved to SetAsideName paths.
 * Open reads the same way but never moves a file.
 */
#include "persistence/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <iterator>

#include "level_data/archive.h"
#include "core/file_reading.h"
#include "persistence/settings_catalogue.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

class SettingsStore : public ::testing::Test {
protected:
    std::string DataFile() const { return dir.File(kDataFileName); }
    // A second store opened on the same file: what the next run would see.
    cDataFileManager Reopened() const {
        cDataFileManager other;
        // A failed EXPECT inside the helper is recorded, but the store is still returned, so the
        // caller's own checks still run.
        EXPECT_EQ(other.Init(DataFile()), cDataFileManager::LoadResult::Loaded);
        return other;
    }
    test::TempDir dir;
    cDataFileManager store;
};

// A missing file gives empty sections, so each read falls back to the default passed in or the
// catalogue's default. The file appears only once ProbeWriteAccess writes, and the reopened store
// finds that value under the names "options" and "TEST".
TEST_F(SettingsStore, NewStoreOnMissingFileReadsDefaultsAndCreatesTheFileOnFirstSave) {
    EXPECT_EQ(store.Init(DataFile()), cDataFileManager::LoadResult::Missing);
    EXPECT_EQ(store.GetSetting("Options", "Mode", Variant::Integer(1)), "1");
    EXPECT_EQ(settings::Get(store, settings::kVolMusic), "-1700");
    EXPECT_EQ(settings::Get(store, settings::kWindowed), "False");
    EXPECT_EQ(settings::Get(store, settings::kSavedGameLevel, "Guest"), "0");
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
    EXPECT_TRUE(settings::ProbeWriteAccess(store));
    EXPECT_EQ(Reopened().GetSetting("options", "TEST"), "1");
}

// The second save of Mode, under other casing, replaces both the value and its type (Integer 1
// becomes Long 0) but not the spelling "Mode". Sections come back in the order they were first
// saved, and GetSectionEntries returns the row count and each value as text.
TEST_F(SettingsStore, ValuesKeepTheirTypeAndNamesTheirFirstSpelling) {
    store.Init(DataFile());
    store.SaveSetting("Options", "Mode", Variant::Integer(1));
    store.SaveSetting("options", "mode", Variant::Long(0));
    store.SaveSetting("Players", "Guest", Variant::String("Guest"));
    store.SaveSetting("Options", "Windowed", Variant::Boolean(true));
    cDataFileManager next = Reopened();
    EXPECT_EQ(*next.GetValue("OPTIONS", "MODE"), Variant::Long(0));
    EXPECT_EQ(next.GetSetting("Options", "Windowed"), "True");
    EXPECT_EQ(next.GetSections(), (std::vector<std::string>{"Options", "Players"}));
    std::vector<SectionEntry> table;
    ASSERT_EQ(next.GetSectionEntries("Options", table), 2);
    EXPECT_EQ(table[0], (SectionEntry{"Mode", "0"}));
    EXPECT_EQ(table[1], (SectionEntry{"Windowed", "True"}));
}

TEST_F(SettingsStore, SectionEntriesAndDeletes) {
    store.Init(DataFile());
    // Keys are kept in insertion order, c, a, b, not sorted. Saving "A" then overwrites "a" in
    // place with the value 5 and keeps the spelling "a".
    for (const char* k : {"c", "a", "b"}) store.SaveSetting("S", k, Variant::String(k));
    store.SaveSetting("S", "A", Variant::Integer(5));
    // Rows already in the vector are replaced, not added to: the one old row is gone and exactly
    // three rows remain.
    std::vector<SectionEntry> table{{"old", "row"}};
    ASSERT_EQ(store.GetSectionEntries("S", table), 3);
    EXPECT_EQ(table, (std::vector<SectionEntry>{{"c", "c"}, {"a", "5"}, {"b", "b"}}));

    // A missing or empty section returns 0 and leaves the caller's vector as it was, which the
    // size check after the delete confirms.
    std::vector<SectionEntry> untouched{{"old", "row"}};
    EXPECT_EQ(store.GetSectionEntries("Missing", untouched), 0);
    store.SaveSetting("Empty", "k", Variant::Integer(1));
    // "K" removes the key saved as "k", because key lookup ignores case.
    store.DeleteSetting("Empty", "K");
    EXPECT_EQ(store.GetSectionEntries("Empty", untouched), 0);
    EXPECT_EQ(untouched.size(), 1u);

    // The emptied section is still written, with a key count of 0.
    cDataFileManager next = Reopened();
    EXPECT_EQ(next.GetSections(), (std::vector<std::string>{"S", "Empty"}));
    // The lowercase "s" deletes section "S", and the reopened file keeps only "Empty".
    store.DeleteSection("s");
    EXPECT_EQ(Reopened().GetSections(), std::vector<std::string>{"Empty"});

    // Deleting what is not there does not write the file.
    std::filesystem::remove(DataFile());
    // With the file removed, these deletes find nothing to remove. The file stays absent, which
    // shows that neither call writes.
    store.DeleteSetting("S", "a");
    store.DeleteSection("Nothing");
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(SettingsStore, SerialisedLayout) {
    store.Init(DataFile());
    store.SaveSetting("Options", "Mode", Variant::Integer(1));
    store.SaveSetting("Options", "Windowed", Variant::Boolean(false));
    // Worked layout: root At(1) holds the section count as an Integer, and each section follows as
    // a list. A section holds its name, its key count as a Long, then one two-item list per key
    // with the value at index 2. Two keys therefore give a section UBound of 2 + 2 = 4, and one
    // section gives a root UBound of 2.
    const Variant root = store.Serialize();
    ASSERT_EQ(root.UBound(), 2);
    EXPECT_EQ(root.At(1), Variant::Integer(1));
    const Variant& section = root.At(2);
    ASSERT_EQ(section.UBound(), 4);
    EXPECT_EQ(section.At(1), Variant::String("Options"));
    EXPECT_EQ(section.At(2), Variant::Long(2));
    EXPECT_EQ(section.At(3).UBound(), 2);
    EXPECT_EQ(section.At(4).At(2), Variant::Boolean(false));
    // On disk: the file is exactly that stream.
    std::string bytes;
    // The archive's encoding of Serialize's result matches the file byte for byte, so a save
    // writes nothing beyond that list.
    clsArchive().WriteToBuffer(root, bytes);
    EXPECT_EQ(test::ReadBytes(DataFile()), bytes);
}

// A zero-byte file is its own result, not Damaged, so it is neither moved nor rewritten.
TEST_F(SettingsStore, EmptyFileOpensEmptyAndStays) {
    test::WriteBytes(DataFile(), "");
    EXPECT_EQ(store.Init(DataFile()), cDataFileManager::LoadResult::EmptyFile);
    EXPECT_TRUE(std::filesystem::exists(DataFile()));
    EXPECT_TRUE(store.GetSections().empty());
}

TEST_F(SettingsStore, FailedWriteLeavesThePreviousFileIntact) {
    store.Init(DataFile());
    store.SaveSetting("Players", "Ann", Variant::String("Ann"));
    ASSERT_TRUE(g_blnDataFileOK);
    const std::string before = test::ReadBytes(DataFile());

    // The failed write clears g_blnDataFileOK and keeps the bytes saved before it, while the new
    // value stays readable from memory.
    store.SaveSetting("Players", "Bob", Variant::String(std::string(70000, 'b')));  // cannot be stored
    EXPECT_FALSE(g_blnDataFileOK);
    EXPECT_EQ(test::ReadBytes(DataFile()), before);
    EXPECT_EQ(store.GetSetting("Players", "Bob").size(), 70000u);  // the change stays in memory

    cDataFileManager elsewhere;
    // The parent folder does not exist, so the first save fails.
    elsewhere.Init(dir.File("no-such-folder/" + std::string(kDataFileName)));
    elsewhere.SaveSetting("Options", "Test", Variant::Integer(1));
    EXPECT_FALSE(g_blnDataFileOK);
    // The only entry left in the folder is the data file saved earlier in this case.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no stray temporary file
}

TEST_F(SettingsStore, EveryUnreadableFileIsSetAsideAndNoneIsLost) {
    const std::string older = "an older damaged file";
    // Name 0 is already taken, so the damaged files go to names 1, 2 and 3 in turn.
    test::WriteBytes(SetAsideName(DataFile(), 0), older);
    // One damaged file after another: each goes to the next free name, every earlier copy stays.
    const std::string damaged[] = {
        test::Hex("0C 20 00 00 05 00 00 00 02 00"),  // cut short
        test::Hex("02 00 00 00 02 00 05 00"),        // a scalar where the store's list belongs
        test::Hex("0C 20 00 00 01 00 00 00 02 00"),  // cut short again
    };
    for (size_t i = 0; i < std::size(damaged); ++i) {
        test::WriteBytes(DataFile(), damaged[i]);
        // Each Damaged load empties the store, moves the file away and records both the new path
        // and a line that names it.
        EXPECT_EQ(store.Init(DataFile()), cDataFileManager::LoadResult::Damaged);
        EXPECT_TRUE(store.GetSections().empty());
        EXPECT_FALSE(std::filesystem::exists(DataFile()));
        const std::string aside = SetAsideName(DataFile(), static_cast<int>(i) + 1);
        EXPECT_EQ(store.SetAsidePath(), aside);
        EXPECT_NE(store.SetAsideLine().find("unreadable"), std::string::npos);
        EXPECT_NE(store.SetAsideLine().find(aside), std::string::npos);
        // Every earlier copy is checked again after each move, so no later move can overwrite one.
        for (size_t j = 0; j <= i; ++j) EXPECT_EQ(test::ReadBytes(SetAsideName(DataFile(), static_cast<int>(j) + 1)), damaged[j]);
    }
    EXPECT_EQ(test::ReadBytes(SetAsideName(DataFile(), 0)), older);

    // A readable file sets nothing aside and says nothing.
    store.SaveSetting("Options", "Mode", Variant::Integer(1));
    // A good load clears the set-aside path and line left by the previous damaged load.
    EXPECT_EQ(store.Init(DataFile()), cDataFileManager::LoadResult::Loaded);
    EXPECT_EQ(store.SetAsidePath(), "");
    EXPECT_EQ(store.SetAsideLine(), "");

    // Open, used by the tools, leaves the file where it is.
    test::WriteBytes(DataFile(), damaged[0]);
    std::string why;
    // Open returns the reason through why and leaves the damaged file in place.
    EXPECT_EQ(store.Open(DataFile(), &why), cDataFileManager::LoadResult::Damaged);
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(std::filesystem::exists(DataFile()));
}

// A file that reads well but could not be written back (it has no room for another section) would
// make every later save fail, the start-up's write test first: it is set aside like a damaged one, and
// the message says why.
TEST_F(SettingsStore, AFileThatCannotBeWrittenBackIsSetAsideAndSaysWhy) {
    struct Case {
        int sections;
        bool setAside;
    };
    // With 32767 sections the file loads but could not be saved again, so Init sets it aside. One
    // section fewer loads normally, and the probe's Options section then becomes the 32767th and
    // still saves.
    for (const Case& c : {Case{32767, true}, Case{32766, false}}) {
        SCOPED_TRACE(c.sections);
        std::filesystem::remove(DataFile());
        {
            cDataFileManager full;
            full.Init(DataFile());
            // The braces end the batch and the store before the file is read back.
            cDataFileManager::Batch batch(full);
            for (int n = 1; n <= c.sections; ++n) full.SaveSetting("Player" + std::to_string(n), "Level", Variant::Integer(1));
        }
        ASSERT_TRUE(g_blnDataFileOK);
        const auto result = store.Init(DataFile());
        if (c.setAside) {
            EXPECT_EQ(result, cDataFileManager::LoadResult::Damaged);
            EXPECT_TRUE(store.GetSections().empty());
            EXPECT_TRUE(std::filesystem::exists(store.SetAsidePath()));
            EXPECT_NE(store.SetAsideLine().find("cannot be written back (it holds 32767 sections"), std::string::npos)
                << store.SetAsideLine();
            // TakeSetAsideNotice gives the player-facing wording, which differs from the log line
            // checked above.
            const std::string notice = store.TakeSetAsideNotice();
            EXPECT_NE(notice.find("could not be written back"), std::string::npos) << notice;
            EXPECT_NE(notice.find("Quelbrin.Dat.bad"), std::string::npos) << notice;
            // The set-aside copy is removed so the next round starts with no earlier copy.
            std::filesystem::remove(store.SetAsidePath());
        } else {
            EXPECT_EQ(result, cDataFileManager::LoadResult::Loaded);
            EXPECT_EQ(store.SetAsidePath(), "");
        }
        EXPECT_TRUE(settings::ProbeWriteAccess(store));  // the start goes on
    }
}

TEST_F(SettingsStore, OnlyRegularFilesOfSaneSizeAreRead) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a file"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "is a directory"},
        {"a huge file",
         [](const std::string& p) {
             test::WriteBytes(p, "x");
             // The file is one byte over kMaxDataFileBytes, the smallest size that is refused.
             std::filesystem::resize_file(p, kMaxDataFileBytes + 1);
         },
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all, because the previous case may have left a folder at this path.
        std::filesystem::remove_all(DataFile());
        c.make(DataFile());
        std::string why;
        // Returns at once (a pipe with no writer must not block) and says what is wrong.
        EXPECT_EQ(store.Open(DataFile(), &why), cDataFileManager::LoadResult::Damaged);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        std::string bytes = "kept";
        // ReadWholeFile fails without touching its output string, so "kept" survives.
        EXPECT_NE(ReadWholeFile(DataFile(), bytes), FileRead::Ok);
        EXPECT_EQ(bytes, "kept");
    }
}

// The store is never given a file, so SaveSetting only fills memory. DeSerialize rejects the key
// count and throws before it replaces anything, and Mode keeps its value.
TEST_F(SettingsStore, AnImpossibleKeyCountIsRefusedWithoutTouchingTheStore) {
    cDataFileManager local;
    local.SaveSetting("Options", "Mode", Variant::Integer(1));
    Variant section = Variant::List(2);
    section.At(1) = Variant::String("S");
    section.At(2) = Variant::Long(2147483647);  // far more keys than the stream holds
    Variant root = Variant::List(2);
    root.At(1) = Variant::Integer(1);
    root.At(2) = section;
    EXPECT_THROW(local.DeSerialize(root), GameError);
    EXPECT_EQ(local.GetSetting("Options", "Mode"), "1");
}

// Two sections named "Options" and "OPTIONS", each with zero keys, clash because names compare
// without case, so the file counts as damaged.
TEST_F(SettingsStore, DuplicateNamesInAFileMarkItDamaged) {
    Variant root = Variant::List(3);
    root.At(1) = Variant::Integer(2);
    for (int i = 2; i <= 3; ++i) {
        root.At(i) = Variant::List(2);
        root.At(i).At(1) = Variant::String(i == 2 ? "Options" : "OPTIONS");
        root.At(i).At(2) = Variant::Long(0);
    }
    ASSERT_TRUE(clsArchive().WriteToFile(root, DataFile()));
    EXPECT_EQ(store.Open(DataFile()), cDataFileManager::LoadResult::Damaged);
}

}  // namespace
}  // namespace quelbrin
