/*
 * Tests cLevelFile, which builds a levels document of file fields and levels with their bombers,
 * serializes it to a Variant list, and saves and loads it through clsArchive. InitLevelFile loads
 * kLevelFileName from a folder and replaces the levels already held. LoadLevelFile also reports
 * why it refused a file. The tests cover the root layout, round trips, failures when saving,
 * tolerance of unknown file fields, partial loads after damage, and the cap on object count.
 */
#include "level_data/level_file.h"

#include <gtest/gtest.h>

#include "level_data/archive.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

using test::Hex;

// A file object with its two fields set and the given levels (one bomber each).
cLevelFile MakeFile(int levels) {
    cLevelFile file;
    // Init comes first because Fields().Item("Creator") expects the file's fields to exist
    // already.
    file.Init();
    file.Fields().Item("Creator")->SetValue(Variant::String("tests"));
    for (int n = 1; n <= levels; ++n) {
        auto level = file.Levels().Add("Level" + std::to_string(n));
        level->Fields().Item("LevelNumber")->SetValue(Variant::Long(n));
        level->Bombers().Add("L" + std::to_string(n) + "B1");
    }
    return file;
}

TEST(LevelFile, RootLayoutAndFirstBytes) {
    const cLevelFile file = MakeFile(3);
    const Variant root = file.Serialize();
    // With three levels the bound is 9, and the levels sit at 7 to 9, as the LevelNumber checks on
    // the first and third level show.
    ASSERT_EQ(root.UBound(), 9);
    EXPECT_EQ(root.At(3), Variant::Integer(2));
    EXPECT_EQ(root.At(4), Variant::Integer(3));
    // Inside a level, element 6 is a serialized field, and element 2 of a field is its value.
    EXPECT_EQ(root.At(7).At(6).At(2), Variant::Long(1));  // the first level's LevelNumber
    EXPECT_EQ(root.At(9).At(6).At(2), Variant::Long(3));

    std::string bytes;
    clsArchive archive;
    ASSERT_TRUE(archive.WriteToBuffer(root, bytes));
    EXPECT_EQ(bytes.substr(0, 27), Hex("0C 20 00 00 09 00 00 00 08 00 00 00 08 00 02 00 51 4C "
                                       "08 00 00 00 08 00 01 00 31"));
}

TEST(LevelFile, SavesAndLoadsFromTheGameFolder) {
    test::TempDir dir;
    cLevelFile file = MakeFile(3);
    ASSERT_TRUE(file.Save(dir.File(kLevelFileName)));
    cLevelFile loaded;
    ASSERT_TRUE(InitLevelFile(dir.Path().string(), loaded));
    EXPECT_EQ(loaded.Serialize(), file.Serialize());
    // Levels are looked up by name regardless of case, so "level2" finds "Level2".
    EXPECT_EQ(loaded.Levels().Item("level2")->Bombers().Item(1)->UniqueID(), "L2B1");

    // A second load replaces the first.
    MakeFile(1).Save(dir.File("one.dat"));
    std::filesystem::rename(dir.File("one.dat"), dir.File(kLevelFileName));
    // Loading the one-level file into the same object leaves one level, not four.
    ASSERT_TRUE(InitLevelFile(dir.Path().string(), loaded));
    EXPECT_EQ(loaded.Levels().Count(), 1);
}

TEST(LevelFile, SaveFailureIsReported) {
    cLevelFile file = MakeFile(1);
    std::string shown;
    file.ShowMessage = [&](const std::string& text) { shown = text; };
    EXPECT_FALSE(file.Save("/nonexistent-folder/Levels.dat"));
    // A failed save goes to the ShowMessage handler and returns false, and the levels in memory
    // stay as they were.
    EXPECT_EQ(shown, "Can not write Document to file");
    EXPECT_EQ(file.Levels().Count(), 1);
}

TEST(LevelFile, MissingOrEmptyFileGivesNoLevels) {
    test::TempDir dir;
    cLevelFile file = MakeFile(2);
    // A failed load clears the levels but keeps the two file fields from Init. An empty file is
    // also a failure here, even though the archive itself reads empty bytes without error.
    EXPECT_FALSE(InitLevelFile(dir.Path().string(), file));
    EXPECT_EQ(file.Levels().Count(), 0);
    EXPECT_EQ(file.Fields().Count(), 2);
    test::WriteBytes(dir.File(kLevelFileName), "");
    EXPECT_FALSE(InitLevelFile(dir.Path().string(), file));
    EXPECT_EQ(file.Levels().Count(), 0);
}

TEST(LevelFile, SignatureIsNotExaminedAndUnknownFileFieldsAreDropped) {
    Variant root = MakeFile(1).Serialize();
    root.At(1) = Variant::String("XX");
    root.At(2) = Variant::Integer(7);
    root.At(5).At(1) = Variant::Integer(42);  // Date gets an unknown code
    cLevelFile file;
    // Elements 1 and 2 are not checked when loading; the field with code 42 is dropped and Date is
    // added back empty, so there are still two fields.
    file.DeSerialize(root);
    EXPECT_EQ(file.Levels().Count(), 1);
    ASSERT_EQ(file.Fields().Count(), 2);
    EXPECT_EQ(file.Fields().Item(1)->Name(), "Creator");
    EXPECT_EQ(file.Fields().Item(2)->Name(), "Date");  // added back, empty
    EXPECT_TRUE(file.Fields().Item(2)->Value().IsEmpty());

    Variant bare = Variant::List(4);
    bare.At(3) = Variant::Integer(0);
    bare.At(4) = Variant::Integer(0);
    // A list that holds only the two counts, both 0, gives the default two fields and no levels.
    file.DeSerialize(bare);
    EXPECT_EQ(file.Fields().Count(), 2);
    EXPECT_EQ(file.Levels().Count(), 0);
}

TEST(LevelFile, DamageKeepsTheLevelsBeforeIt) {
    test::LogCapture log;
    test::TempDir dir;
    Variant root = MakeFile(3).Serialize();
    root.At(8).At(6).At(1) = Variant::Integer(99);  // the second level has a field of unknown code
    clsArchive archive;
    ASSERT_TRUE(archive.WriteToFile(root, dir.File(kLevelFileName)));
    cLevelFile file;
    // Code 99 makes the field-key error 0x80040BB9 (the decimal in the log), and loading stops at
    // the second level, keeping the first.
    EXPECT_FALSE(InitLevelFile(dir.Path().string(), file));
    ASSERT_EQ(file.Levels().Count(), 1);
    EXPECT_EQ(file.Levels().Item(1)->UniqueID(), "Level1");
    EXPECT_NE(log.Contents().find("Init Level File\r\nError in InitLevelFile Err: -2147218503 = Field with FieldCode: 99 is missing"),
              std::string::npos)
        << log.Contents();

    // A file cut short is unreadable as a whole: no levels.
    std::string bytes;
    archive.WriteToBuffer(MakeFile(3).Serialize(), bytes);
    // Cutting off the last 3 bytes makes the archive read fail as a whole, so no partial levels
    // are kept.
    test::WriteBytes(dir.File(kLevelFileName), bytes.substr(0, bytes.size() - 3));
    EXPECT_FALSE(InitLevelFile(dir.Path().string(), file));
    EXPECT_EQ(file.Levels().Count(), 0);
}

TEST(LevelFile, AFileOfFarMoreObjectsThanAnyLevelFileIsNotLoaded) {
    // Each object gets every field of its class whatever the file stores, so the count is what is capped.
    test::TempDir dir;
    for (const int64_t objects : {kMaxLevelObjects, kMaxLevelObjects + 1}) {
        SCOPED_TRACE(objects);
        cLevelFile file;
        file.Init();
        auto level = file.Levels().Add("Level1");
        auto bomber = level->Bombers().Add("B");
        // With the level and the bomber counted, i from 3 gives objects − 2 colours, so the total
        // equals objects: exactly the cap, then one over it.
        for (int64_t i = 3; i <= objects; ++i) bomber->Colors().Add("C" + std::to_string(i));
        ASSERT_TRUE(file.Save(dir.File(kLevelFileName)));
        cLevelFile loaded;
        std::string why;
        // The load succeeds only at the cap; one object more loads no levels and sets the reason
        // text.
        EXPECT_EQ(LoadLevelFile(dir.File(kLevelFileName), loaded, &why), objects <= kMaxLevelObjects) << why;
        EXPECT_EQ(loaded.Levels().Count(), objects <= kMaxLevelObjects ? 1 : 0);
        if (objects > kMaxLevelObjects) {
            EXPECT_NE(why.find("far more than any level file"), std::string::npos) << why;
        }
    }
}

}  // namespace
}  // namespace quelbrin
