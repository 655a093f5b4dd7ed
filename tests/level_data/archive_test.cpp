/*
 * Tests clsArchive, which turns a Variant into a byte stream and back, through buffers and files.
 * The tests pin exact bytes for lists and each scalar kind, then check the rest of the contract:
 * how files are overwritten, empty and missing files, the nesting limit of twenty, values that
 * cannot be stored, and damaged input. A failed read or write has to leave the target Variant or
 * file as it was.
 */
#include "level_data/archive.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace quelbrin {
namespace {

using test::Hex;

// The expected bytes for QlAndFive(), 26 in all; three tests compare against this.
const std::string kQl5 = Hex("0C 20 00 00 02 00 00 00 08 00 00 00 08 00 02 00 51 4C 02 00 00 00 02 00 05 00");

// A list with upper bound 2 that fills only indices 1 and 2, leaving index 0 empty, which is how
// the archive's lists are laid out.
Variant QlAndFive() {
    Variant list = Variant::List(2);
    list.At(1) = Variant::String("QL");
    list.At(2) = Variant::Integer(5);
    return list;
}

// The EXPECT_TRUE makes any encode failure a test failure, so a test that uses this helper cannot
// quietly compare against an empty string.
std::string Encode(const Variant& v) {
    std::string bytes;
    clsArchive archive;
    EXPECT_TRUE(archive.WriteToBuffer(v, bytes));
    return bytes;
}

// A list nested so that its innermost element (an Integer) lies at the given depth.
Variant Nested(int depth) {
    // Depth counts the Integer itself, so the loop adds depth − 1 lists; Nested(1) is a bare
    // Integer and Nested(3) is a list holding a list holding 7.
    Variant v = Variant::Integer(7);
    for (int d = 1; d < depth; ++d) {
        Variant list = Variant::List(1);
        list.At(1) = std::move(v);
        v = std::move(list);
    }
    return v;
}

TEST(Archive, TwoElementListIsTheDocumentedTwentySixBytes) {
    test::TempDir dir;
    const std::string path = dir.File("s.dat");
    clsArchive archive;
    ASSERT_TRUE(archive.WriteToFile(QlAndFive(), path));
    EXPECT_EQ(test::ReadBytes(path), kQl5);

    Variant back;
    ASSERT_TRUE(archive.ReadFromFile(back, path));
    // Reading back rebuilds the full list bound of 2 with slot 0 empty, since the stream carries
    // only elements 1 to 2.
    ASSERT_EQ(back.UBound(), 2);
    EXPECT_TRUE(back.At(0).IsEmpty());
    EXPECT_EQ(back.At(1), Variant::String("QL"));
    EXPECT_EQ(back.At(2), Variant::Integer(5));
}

TEST(Archive, IndexZeroIsNeverStored) {
    Variant withZero = QlAndFive();
    withZero.At(0) = Variant::String("ignored");
    // Whatever sits at index 0 leaves no trace in the bytes.
    EXPECT_EQ(Encode(withZero), kQl5);
}

TEST(Archive, ScalarRecords) {
    struct Case {
        Variant value;
        const char* hex;
    };
    const Case cases[] = {
        {Variant::Boolean(true), "0B 00 00 00 0B 00 FF FF"},
        {Variant::Boolean(false), "0B 00 00 00 0B 00 00 00"},
        {Variant::String(""), "08 00 00 00 08 00 00 00"},
        {Variant(), "00 00 00 00 00 00"},
        {Variant::Null(), "01 00 00 00 01 00"},
        {Variant::Long(-2), "03 00 00 00 03 00 FE FF FF FF"},
        {Variant::Single(1.5f), "04 00 00 00 04 00 00 00 C0 3F"},
        {Variant::Double(-2.0), "05 00 00 00 05 00 00 00 00 00 00 00 00 C0"},
        {Variant::Currency(12345), "06 00 00 00 06 00 39 30 00 00 00 00 00 00"},
        {Variant::Date(1.0), "07 00 00 00 07 00 00 00 00 00 00 00 F0 3F"},
        {Variant::Byte(200), "11 00 00 00 11 00 C8"},
        // Windows-1252: e acute is E9, the euro sign 80.
        {Variant::String("\xC3\xA9\xE2\x82\xAC"), "08 00 00 00 08 00 02 00 E9 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const std::string bytes = Encode(c.value);
        EXPECT_EQ(bytes, Hex(c.hex));
        Variant back;
        clsArchive archive;
        ASSERT_TRUE(archive.ReadFromBuffer(back, bytes));
        // Each case must survive the round trip unchanged, so the hex table and the decoder are
        // checked together.
        EXPECT_EQ(back, c.value);
    }
}

TEST(Archive, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // The arrow is one UTF-8 character of three bytes, so the stored length is 3: a, a single
    // question mark, b.
    EXPECT_EQ(Encode(Variant::String("a\xE2\x86\x92" "b")), Hex("08 00 00 00 08 00 03 00 61 3F 62"));
}

TEST(Archive, OverwritesWithoutTruncating) {
    test::TempDir dir;
    const std::string path = dir.File("s.dat");
    test::WriteBytes(path, std::string(100, '\x5A'));
    Variant stream = QlAndFive();
    stream.At(2) = Variant::Long(5);  // 28 bytes
    clsArchive archive;
    ASSERT_TRUE(archive.WriteToFile(stream, path));
    const std::string bytes = test::ReadBytes(path);
    // The 28 bytes overwrite the front of the 100-byte file in place; the file keeps its size and
    // its last 72 filler bytes.
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 28), Encode(stream));
    EXPECT_EQ(bytes.substr(28), std::string(72, '\x5A'));
    Variant back;
    // Reading still works despite the trailing filler, because bytes after the root are not read.
    ASSERT_TRUE(archive.ReadFromFile(back, path));
    EXPECT_EQ(back, stream);
}

TEST(Archive, EmptyAndMissingFiles) {
    test::TempDir dir;
    test::WriteBytes(dir.File("empty.dat"), "");
    clsArchive archive;
    Variant v = Variant::Integer(3);
    // An empty file reads successfully and resets the target to Empty, while a missing file
    // returns false and leaves the old value in place.
    ASSERT_TRUE(archive.ReadFromFile(v, dir.File("empty.dat")));
    EXPECT_TRUE(v.IsEmpty());

    v = Variant::Integer(3);
    EXPECT_FALSE(archive.ReadFromFile(v, dir.File("missing.dat")));
    EXPECT_EQ(v, Variant::Integer(3));
    EXPECT_FALSE(archive.ReadFromFile(v, dir.Path().string()));  // a folder is no file
    EXPECT_FALSE(archive.WriteToFile(v, dir.File("no/such/folder.dat")));
}

TEST(Archive, DepthTwentyIsTheLimitBothWays) {
    clsArchive archive;
    std::string bytes;
    // Nested(20) is nineteen lists around one Integer: the deepest nesting the writer and the
    // reader both accept.
    ASSERT_TRUE(archive.WriteToBuffer(Nested(20), bytes));
    Variant back;
    ASSERT_TRUE(archive.ReadFromBuffer(back, bytes));
    EXPECT_EQ(back, Nested(20));

    EXPECT_FALSE(archive.WriteToBuffer(Nested(21), bytes));
    // The same 21 levels written by hand: twenty list headers and the Integer.
    std::string deep;
    for (int i = 0; i < 20; ++i) deep += Hex("0C 20 00 00 01 00 00 00");
    deep += Hex("02 00 00 00 02 00 07 00");
    // The reader refuses this deeper stream on its own, without relying on the writer's limit.
    EXPECT_FALSE(archive.ReadFromBuffer(back, deep));
    EXPECT_EQ(back, Nested(20));  // untouched by the failed read
}

TEST(Archive, RefusesWhatCannotBeStoredAndLeavesTheFileAlone) {
    test::TempDir dir;
    const std::string path = dir.File("s.dat");
    test::WriteBytes(path, kQl5);
    Variant stream = QlAndFive();
    stream.At(2) = Variant::Object();
    clsArchive archive;
    EXPECT_FALSE(archive.WriteToFile(stream, path));
    stream.At(2) = Variant::String(std::string(70000, 'x'));  // longer than a length field can say
    EXPECT_FALSE(archive.WriteToFile(stream, path));
    EXPECT_EQ(test::ReadBytes(path), kQl5);
}

TEST(Archive, DamagedBytesFailTheRead) {
    clsArchive archive;
    Variant v;
    // Every cut inside the stream fails (a file that ends inside an element).
    for (size_t n = 1; n < kQl5.size(); ++n) EXPECT_FALSE(archive.ReadFromBuffer(v, kQl5.substr(0, n))) << n;
    // Bytes after the root are never looked at.
    EXPECT_TRUE(archive.ReadFromBuffer(v, kQl5 + "junk"));

    // Each entry is a short stream that must be refused, from counts that do not fit the bytes to
    // record kinds that are not allowed.
    const char* damaged[] = {
        "0C 20 00 00 FF FF FF 7F 00 00 00 00 00 00",  // a count far beyond the bytes left
        "0C 20 00 00 FF FF FF FF",                    // a negative count
        "08 00 00 00 09 00",                          // an object record
        "08 00 00 00 0C 20 00 00 00 00",              // a list code in a value record
        "08 00 00 00 08 00 05 00 41 42",              // a text longer than the file
    };
    for (const char* hex : damaged) EXPECT_FALSE(archive.ReadFromBuffer(v, Hex(hex))) << hex;
}

}  // namespace
}  // namespace quelbrin
