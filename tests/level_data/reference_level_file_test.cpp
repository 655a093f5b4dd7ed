// A level file written out by hand from its byte layout (tests/data/reference_level.hex): the reader must
// find every value under its own field name and every child in its own collection, and the writer must
// give back the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "level_data/archive.h"
#include "level_data/level_file.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

// Reads the hex dump line by line, cuts each line at its first '#', and joins what is left with
// spaces before test::Hex turns it into bytes.
std::string ReferenceBytes() {
    std::ifstream in(std::string(QUELBRIN_TEST_DATA_DIR) + "/reference_level.hex");
    std::string hex, line;
    while (std::getline(in, line)) hex += line.substr(0, line.find('#')) + " ";
    return test::Hex(hex);
}

TEST(ReferenceLevelFile, EveryValueReadsUnderItsNameAndWritesBackByteForByte) {
    const std::string bytes = ReferenceBytes();
    // Fails early if the data file was missing or came out short: a stream that did not open
    // leaves the string empty.
    ASSERT_GT(bytes.size(), 1000u);
    test::TempDir dir;
    // InitLevelFile takes the folder, not the file, and finds kLevelFileName inside it.
    test::WriteBytes(dir.File(kLevelFileName), bytes);
    cLevelFile file;
    ASSERT_TRUE(InitLevelFile(dir.Path().string(), file));
    ASSERT_EQ(file.Levels().Count(), 1);
    // The level is found by its UniqueID "Ref"; the bomber and the colour are found by position 1.
    const cLevel& level = *file.Levels().Item("Ref");
    const cBomber& bomber = *level.Bombers().Item(1);
    const cColor& colour = *bomber.Colors().Item(1);

    // Each case names an item, one of its fields, and the Variant that field must hold. A value
    // read under the wrong field name therefore fails at that field.
    struct Case {
        const cLevelItem* item;
        const char* field;
        Variant value;
    };
    // The colour's "Active" field is expected to be an empty Variant.
    const Case cases[] = {
        {&level, "LevelNumber", Variant::Long(7)},
        {&level, "BackGround", Variant::Integer(2)},
        {&level, "Orientation", Variant::Integer(1)},
        {&level, "Paddles", Variant::Integer(3)},
        {&level, "Instructions", Variant::String("Ref")},
        {&level, "Music", Variant::Integer(4)},
        {&level, "BomberOffset", Variant::Long(-12)},
        {&bomber, "UniqueID", Variant::String("B")},
        {&bomber, "LocationX", Variant::Long(288)},
        {&bomber, "XMax", Variant::Long(610)},
        {&bomber, "DropSpeed", Variant::Single(1.5f)},
        {&bomber, "DropInterval", Variant::Single(20)},
        {&bomber, "Style", Variant::Long(17)},
        {&colour, "Color", Variant::Integer(1)},
        {&colour, "Number", Variant::Integer(4)},
        {&colour, "VelocityXMin", Variant::Single(-1)},
        {&colour, "VelocityYMin", Variant::Single(2)},
        {&colour, "VelocityXMax", Variant::Single(3)},
        {&colour, "VelocityYMax", Variant::Single(6)},
        {&colour, "Score", Variant::Integer(50)},
        {&colour, "Active", Variant()},
        {level.Shields().Item(1).get(), "Hits", Variant::Integer(2)},
        {level.Shields().Item(1).get(), "Score", Variant::Integer(10)},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the field in any failure, since every case in the loop reports from
        // the same line.
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.item->Fields().Item(c.field)->Value(), c.value);
    }
    // The level's children come as bombers, splitters, pegs, shields.
    ASSERT_EQ(level.Splitters().Count(), 1);
    // Pegs follow the splitter in the file. One splitter and two pegs show that the reader does
    // not shift children from one collection into the next.
    ASSERT_EQ(level.Pegs().Count(), 2);
    EXPECT_EQ(level.Splitters().Item(1)->UniqueID(), "S");
    EXPECT_EQ(level.Splitters().Item(1)->Fields().Item("LocationY")->Value(), Variant::Single(200));
    EXPECT_EQ(level.Pegs().Item(1)->UniqueID(), "P1");
    EXPECT_EQ(level.Pegs().Item(2)->Fields().Item("LocationX")->Value(), Variant::Single(340));
    EXPECT_EQ(level.Shields().Item(1)->UniqueID(), "H");
    // The file object has fields of its own, besides its level collection.
    EXPECT_EQ(file.Fields().Item("Creator")->Value(), Variant::String("by hand"));

    std::string written;
    clsArchive archive;
    // Serializing the loaded file and archiving it must reproduce the input exactly, so any field
    // lost, reordered or read as another kind shows up here as a byte difference.
    ASSERT_TRUE(archive.WriteToBuffer(file.Serialize(), written));
    EXPECT_EQ(written, bytes);
}

}  // namespace
}  // namespace quelbrin
