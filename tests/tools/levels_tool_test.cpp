/*
 * Runs the quelbrin-levels tool as a separate process against TOML sources and compiled level
 * files in a per-test temporary folder, and checks its exit status, its messages and the files it
 * leaves. LevelSource builds a level that compile accepts and check passes, and most cases change
 * one line of it. The tests cover a compile, dump and compile round trip, compile's refusals,
 * check's findings on compiled and hand-edited files, and the refusal of pipes, folders, oversized
 * files and unwritable output.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>

#include "level_data/archive.h"
#include "core/file_reading.h"
#include "level_data/level_file.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

using test::RunTool;

// "a.a.a...": a dotted key of the given number of parts.
std::string DottedKey(int parts) {
    // For example, 3 parts gives "a.a.a".
    std::string key = "a";
    for (int i = 1; i < parts; ++i) key += ".a";
    return key;
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A playable level in TOML.
std::string LevelSource(int number, int orientation = 1, double dropSpeed = 1.5, int colourNumber = 6) {
    return "LevelNumber = " + std::to_string(number) +
           "\nBackGround = 1\nBonusLevel = " + (number > 50 ? "1" : "0") + "\nOrientation = " + std::to_string(orientation) +
           "\nPaddles = 3\nMusic = 4\nInstructions = \"Level \\\"" + std::to_string(number) +
           "\\\" caf\xC3\xA9\"\nMirrored = { Integer = 0 }\n"
           "[[bomber]]\nLocationX = 288\nLocationY = 40\nMoving = true\nXMin = 20\nXMax = 610\nYMin = 30\n"
           "YMax = 60\nDropSpeed = " + std::to_string(dropSpeed) + "\nYSpeed = \"1\"\nDropInterval = 20.5\nStyle = 17\n"
           "[[bomber.color]]\nColor = 0\nNumber = " + std::to_string(colourNumber) +
           "\nVelocityXMin = -2\nVelocityXMax = 2\nVelocityYMin = 3\nVelocityYMax = 5\nActive = true\n"
           "Score = { Integer = 50 }\n"
           "[[peg]]\nLocationX = 300.25\nLocationY = 200\n"
           "[[shield]]\nUniqueID = \"Wall\"\nLocationX = 100\nLocationY = 250\nHits = 2\nScore = 10\n";
}

class LevelsTool : public ::testing::Test {
protected:
    // Returns the full path, so the result can go straight into the tool's arguments.
    std::string Write(const std::string& name, const std::string& text) {
        test::WriteBytes(dir.File(name), text);
        return dir.File(name);
    }
    test::TempDir dir;
};

TEST_F(LevelsTool, CompileDumpCompileGivesTheSameBytes) {
    // The folder holds two levels and a non-TOML file; a third level is named directly. The count
    // of 3 below shows the text file was skipped.
    std::filesystem::create_directory(dir.File("src"));
    Write("src/b.toml", LevelSource(2));
    Write("src/a.toml", LevelSource(7));
    Write("src/notes.txt", "not a level");
    Write("one.toml", LevelSource(1));
    ASSERT_EQ(RunTool("quelbrin-levels", {"compile", dir.File("src"), dir.File("one.toml"), "-o", dir.File("L.dat")}).status, 0);

    cLevelFile file;
    ASSERT_TRUE(LoadLevelFile(dir.File("L.dat"), file));
    ASSERT_EQ(file.Levels().Count(), 3);
    const cLevel& first = *file.Levels().Item(1);  // ascending LevelNumber, whatever the argument order
    EXPECT_EQ(first.UniqueID(), "Level1");
    // A plain TOML integer comes back as a Long, while the typed table on Mirrored gives an
    // Integer.
    EXPECT_EQ(first.Fields().Item("LevelNumber")->Value(), Variant::Long(1));
    EXPECT_EQ(first.Fields().Item("Instructions")->Value(), Variant::String("Level \"1\" caf\xC3\xA9"));
    EXPECT_EQ(first.Fields().Item("Mirrored")->Value(), Variant::Integer(0));
    EXPECT_EQ(file.Levels().Item(3)->UniqueID(), "Level7");
    const cBomber& bomber = *first.Bombers().Item("Level1.Bomber1");
    EXPECT_EQ(bomber.Fields().Item("Moving")->Value(), Variant::Boolean(true));
    EXPECT_EQ(bomber.Fields().Item("DropInterval")->Value(), Variant::Single(20.5f));
    EXPECT_EQ(bomber.Fields().Item("YSpeed")->Value(), Variant::String("1"));
    // A field the source never set, Hits on a bomber, is expected to exist with an empty value.
    EXPECT_TRUE(bomber.Fields().Item("Hits")->Value().IsEmpty());
    // Items without a UniqueID get one built from their parent's, for example
    // Level1.Bomber1.Color1.
    EXPECT_EQ(bomber.Colors().Item(1)->UniqueID(), "Level1.Bomber1.Color1");
    EXPECT_EQ(first.Pegs().Item(1)->Fields().Item("LocationX")->Value(), Variant::Single(300.25f));
    // The shield was named "Wall", so this lookup as "wall" expects names to match regardless of
    // case.
    EXPECT_EQ(first.Shields().Item("wall")->Fields().Item("Hits")->Value(), Variant::Long(2));
    EXPECT_EQ(file.Fields().Item("Creator")->Value(), Variant::String("quelbrin-levels"));

    const auto dump = RunTool("quelbrin-levels", {"dump", dir.File("L.dat")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    Write("dumped.toml", dump.out);
    // A longer file already at the output path leaves nothing behind.
    Write("again.dat", std::string(100000, 'x'));
    ASSERT_EQ(RunTool("quelbrin-levels", {"compile", dir.File("dumped.toml"), "-o", dir.File("again.dat")}).status, 0);
    // Equal bytes show that dump wrote back everything compile read, and that the longer old file
    // was cut to the new length.
    EXPECT_EQ(test::ReadBytes(dir.File("again.dat")), test::ReadBytes(dir.File("L.dat")));
}

TEST_F(LevelsTool, BadSourcesAreRefusedWithFileLineAndNothingWritten) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each case expects exit 1, its message, the source path on stderr, and out.dat still holding
    // "old".
    const Case cases[] = {
        {LevelSource(1) + "Colour = 3\n", "unknown field \"Colour\""},
        {"LevelNumber = 1\nMusic = [1, 2]\n", ".toml:2: Music: a value of the wrong kind"},
        {"LevelNumber = 1\nOrientation = \"up\"\n", ".toml:2: Orientation must be a number"},
        {"LevelNumber = 1\n[[bomber]]\nUniqueID = \"B\"\n[[bomber]]\nUniqueID = \"b\"\n", ".toml:4: level 1, bomber 2: UniqueID \"b\" is used twice"},
        {"LevelNumber = 1\n[[peg]]\nUniqueID = \"12\"\n", "reads as a number"},
        // An identifier in another spelling or as a typed text still keys its item.
        {"LevelNumber = 1\n[[peg]]\nuniqueid = \"P\"\n[[peg]]\nUniqueID = { String = \"p\" }\n",
         ".toml:4: level 1, peg: UniqueID \"p\" is used twice"},
        {"LevelNumber = 1.5\n", ".toml:1: LevelNumber must be a whole number"},
        {"Music = 4\n", ".toml:1: the level has no LevelNumber"},
        {"LevelNumber = 3000000000\n", "not a whole number in the range of a Long"},
        // What `check` would flag in the level file is refused here, with its line.
        {LevelSource(1, 1, NAN), ".toml:17: DropSpeed is not a number"},
        {LevelSource(1, 1, INFINITY), ".toml:17: DropSpeed is infinite"},
        {LevelSource(1, 1, -INFINITY), ".toml:17: DropSpeed is infinite"},
        {"LevelNumber = 1\nInstructions = \"Catch\\tthem\"\n", ".toml:2: Instructions: the caption holds a character"},
        {"LevelNumber = 1\nInstructions = \"Line\\u0001\"\n", ".toml:2: Instructions: the caption holds a character"},
        {"LevelNumber = -2147483648\n", ".toml:1: LevelNumber -2147483648 is no level the game can play"},
        {"LevelNumber = 0\n", ".toml:1: LevelNumber 0 is no level the game can play"},
        {"LevelNumber = 1\n[[bomber]]\n[[bomber.color]]\nScore = { Integer = 40000 }\n", ".toml:4: Score: not a whole number in the range of an Integer"},
        {"LevelNumber = 1\nInstructions = \"\xE2\x86\x92\"\n", "characters a level file cannot store"},
        {"LevelNumber = \n", ".toml:1: "},
        // Nesting that would run the parser out of stack is refused before parsing, with its line.
        {"LevelNumber = 1\n[" + DottedKey(50000) + "]\n", ".toml:2: a key or table name of more than"},
        {"LevelNumber = 1\n" + DottedKey(50000) + " = 1\n", ".toml:2: a key or table name of more than"},
        {"LevelNumber = 1\nx = { " + DottedKey(9) + " = 1 }\n", ".toml:2: a key or table name of more than"},
        {"LevelNumber = 1\nMusic = " + std::string(50000, '[') + std::string(50000, ']') + "\n",
         ".toml:2: values nested more than"},
        {"LevelNumber = 1\nMusic = " + Repeat("{ a = ", 50000) + "1" + std::string(50000, '}') + "\n",
         ".toml:2: values nested more than"},
    };
    // The output file is made first so each refusal can be seen to leave it untouched.
    Write("out.dat", "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string src = Write("bad.toml", c.text);
        const auto run = RunTool("quelbrin-levels", {"compile", src, "-o", dir.File("out.dat")});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(src), std::string::npos) << run.err;
        EXPECT_EQ(test::ReadBytes(dir.File("out.dat")), "old");
    }
    Write("x.toml", LevelSource(4));
    Write("y.toml", LevelSource(4));
    // Both files hold LevelNumber 4, so only the second is reported.
    const auto dup = RunTool("quelbrin-levels", {"compile", dir.File("x.toml"), dir.File("y.toml"), "-o", dir.File("new.dat")});
    EXPECT_EQ(dup.status, 1);
    // The message gives the line of each clashing LevelNumber, and no output file may appear.
    EXPECT_NE(dup.err.find("y.toml:1: LevelNumber 4 is already used at " + dir.File("x.toml") + ":1"), std::string::npos) << dup.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.dat")));
}

TEST_F(LevelsTool, UnreadableFilesGiveOneLineAndExitOne) {
    const std::string good = dir.File("L.dat");
    ASSERT_EQ(RunTool("quelbrin-levels", {"compile", Write("a.toml", LevelSource(1)), "-o", good}).status, 0);
    const std::string bytes = test::ReadBytes(good);
    // Half of a valid compiled file, tried with a missing path as well.
    const std::string cut = Write("cut.dat", bytes.substr(0, bytes.size() / 2));
    for (const std::string& path : {cut, dir.File("missing.dat")}) {
        for (const char* command : {"dump", "check"}) {
            const auto run = RunTool("quelbrin-levels", {command, path});
            EXPECT_EQ(run.status, 1);
            // dump reports on stderr in one line with nothing on stdout, while check reports its
            // one line on stdout.
            if (std::string(command) == "dump") {
                EXPECT_EQ(run.out, "");
                EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            } else {
                EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
            }
        }
    }
}

TEST_F(LevelsTool, CheckFindsWhatSpoilsPlay) {
    std::filesystem::create_directory(dir.File("all"));
    // All 53 levels compile and pass check; LevelSource makes 51 to 53 bonus levels, so the
    // baseline is clean.
    for (int n = 1; n <= 53; ++n) Write("all/" + std::to_string(n) + ".toml", LevelSource(n));
    ASSERT_EQ(RunTool("quelbrin-levels", {"compile", dir.File("all"), "-o", dir.File("all.dat")}).status, 0);
    const auto clean = RunTool("quelbrin-levels", {"check", dir.File("all.dat")});
    EXPECT_EQ(clean.status, 0) << clean.out;

    // One level at a time is changed; a case without a message must stay clean.
    struct Case {
        int level;
        std::string source;
        std::string message;
    };
    // Replaces the first match only. A pattern that is not found fails the test and leaves the
    // text unchanged, so a stale pattern cannot pass quietly.
    auto with = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string seven = LevelSource(7);
    // Colour Number -1, which the cases below report as a target bomber.
    const std::string target = LevelSource(7, 1, 1.5, -1);
    const std::string seventy(70, 'a');
    // Cases with an empty message show where a limit is met exactly: for example XMin and XMax
    // both 288 equal the start x of 288 and pass, while 100..100 does not.
    const Case cases[] = {
        {5, LevelSource(5, 1, 0.0), "level 5 (Level5), bomber Level5.Bomber1: DropSpeed 0"},
        {7, with(seven, "Style = 17", "Style = 18"), "Style 18 is not a bomber texture"},
        {7, with(seven, "XMax = 610", "XMax = 630"), "bomber Level7.Bomber1: XMin..XMax 20..630 leaves the playfield"},
        {7, with(seven, "XMin = 20", "XMin = 300"), "starts at x 288, outside its XMin..XMax"},
        {7, with(seven, "XMin = 20\nXMax = 610", "XMin = 288\nXMax = 288"), ""},
        {7, with(seven, "XMin = 20\nXMax = 610", "XMin = 100\nXMax = 100"), "starts at x 288, outside"},
        {7, with(seven, "YMax = 60", "YMax = 380"), "YMin..YMax 30..380 leaves the playfield"},
        {7, with(seven, "YMin = 30", "YMin = 45"), "starts at y 40, outside its YMin..YMax"},
        {7, with(with(seven, "Moving = true", "Moving = false"), "YMin = 30", "YMin = 300"), ""},
        {7, with(seven, "LocationX = 300.25", "LocationX = 600"), "peg Level7.Peg1: at (600, 200) it is not inside"},
        {7, with(seven, "LocationY = 250", "LocationY = 405"), "shield Wall: at (100, 405) it is not inside"},
        {7, seven + "[[splitter]]\nLocationX = 300\nLocationY = 5\n", "splitter Level7.Splitter1: at (300, 5)"},
        {7, with(seven, "VelocityYMin = 3", "VelocityYMin = -3"), "VelocityYMin and VelocityYMax must be positive"},
        {7, with(seven, "VelocityYMax = 5", "VelocityYMax = 0"), "VelocityYMin and VelocityYMax must be positive"},
        {7, LevelSource(7, 1, 1.5, 0), "drops no bombs"},
        {6, LevelSource(6, 2, 1.0, -1), "level 6 (Level6), bomber Level6.Bomber1: a target bomber on an upside-down level"},
        {7, target, "a target bomber that nothing can hit"},
        {7, with(target, "Active = true", "Active = true\nReverse = 1"), ""},
        {7, with(target, "Active = true", "Active = false\nReverse = 1"), "a target bomber that nothing can hit"},
        {7, with(target, "LocationY = 200\n", "LocationY = 200\nStyle = 1\n"), ""},
        {7, with(target, "LocationY = 200\n", "LocationY = 200\nStyle = 2\n"), "a target bomber that nothing can hit"},
        {7, with(target, "LocationY = 200\n", "LocationY = 20\nStyle = 1\n"),
         "a target bomber that nothing can hit"},
        {7, with(seven, "Instructions = \"Level", "Instructions = \"" + seventy + "\"\nDescription = \""), ""},
        {7, with(seven, "Instructions = \"Level", "Instructions = \"" + seventy + "b\"\nDescription = \""),
         "level 7 (Level7): the caption has 71 characters, more than 70"},
        {52, with(LevelSource(52), "BonusLevel = 1", "BonusLevel = 0"), "levels 51 to 53 are bonus levels"},
        {7, with(seven, "BonusLevel = 0", "BonusLevel = 1"), "BonusLevel 1 on a level that is not 51 to 53"},
        {7, with(seven, "Music = 4\n", "Music = 4\nDescription = { Date = 36526.5 }\n"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string file = "all/" + std::to_string(c.level) + ".toml";
        Write(file, c.source);
        // The whole folder is recompiled every time, so check sees the one changed level among 52
        // untouched ones.
        ASSERT_EQ(RunTool("quelbrin-levels", {"compile", dir.File("all"), "-o", dir.File("all.dat")}).status, 0);
        const auto run = RunTool("quelbrin-levels", {"check", dir.File("all.dat")});
        if (c.message.empty()) {
            EXPECT_EQ(run.status, 0) << run.out;
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
            // Exactly one line: the changed level yields one finding and nothing else.
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        }
        // Restores the level so the next case starts from the clean baseline.
        Write(file, LevelSource(c.level));
    }

    // What compile refuses can still come in a file made or damaged by other means: check finds it there.
    struct Edit {
        std::function<void(cLevel&)> change;
        std::string message;
    };
    // Replaces one field's value in memory, bypassing compile's checks.
    auto set = [](cLevelItem& item, const char* field, Variant value) { item.Fields().Item(field)->SetValue(value); };
    // Each edit goes into Level7 of a freshly loaded file, which is then re-serialised through
    // clsArchive and handed to check.
    const Edit edits[] = {
        {[&](cLevel& l) { set(l, "Instructions", Variant::String("Tab\tbed")); },
         "the caption holds a character the game's font cannot draw"},
        {[&](cLevel& l) { set(*l.Bombers().Item(1), "DropSpeed", Variant::Single(INFINITY)); },
         "bomber Level7.Bomber1: DropSpeed is infinite"},
        {[&](cLevel& l) { set(*l.Bombers().Item(1), "DropSpeed", Variant::Single(NAN)); },
         "bomber Level7.Bomber1: DropSpeed is not a number"},
        {[&](cLevel& l) { set(l, "Description", Variant::Date(NAN)); },
         "level 7 (Level7): Description is not a number (a date must be a finite number of days)"},
        {[&](cLevel& l) { set(l, "LevelNumber", Variant::Long(INT32_MIN)); },
         "LevelNumber -2147483648 is no level the game can play"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.message);
        cLevelFile file;
        ASSERT_TRUE(LoadLevelFile(dir.File("all.dat"), file));
        e.change(*file.Levels().Item("Level7"));
        std::string bytes;
        clsArchive archive;
        ASSERT_TRUE(archive.WriteToBuffer(file.Serialize(), bytes));
        test::WriteBytes(dir.File("edited.dat"), bytes);
        const auto run = RunTool("quelbrin-levels", {"check", dir.File("edited.dat")});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find(e.message), std::string::npos) << run.out;
    }

    // Removing two middle levels leaves a gap, which check reports as one range on one line.
    std::filesystem::remove(dir.File("all/40.toml"));
    std::filesystem::remove(dir.File("all/41.toml"));
    ASSERT_EQ(RunTool("quelbrin-levels", {"compile", dir.File("all"), "-o", dir.File("all.dat")}).status, 0);
    const auto found = RunTool("quelbrin-levels", {"check", dir.File("all.dat")});
    EXPECT_EQ(found.status, 1);
    EXPECT_NE(found.out.find("no levels numbered 40 to 41"), std::string::npos) << found.out;
    EXPECT_EQ(std::count(found.out.begin(), found.out.end(), '\n'), 1) << found.out;
}

TEST_F(LevelsTool, OnlyRegularFilesAreReadOrReplacedAndEveryWriteIsChecked) {
    const std::string source = Write("a.toml", LevelSource(1));
    const std::string good = dir.File("L.dat");
    ASSERT_EQ(RunTool("quelbrin-levels", {"compile", source, "-o", good}).status, 0);
    const std::string pipe = dir.File("pipe");
    // A FIFO that no process writes to; opening it to read would wait for a writer.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder"));
    const std::string huge = Write("huge", "x");
    // resize_file makes a file one byte over kMaxDataFileBytes without writing its contents.
    std::filesystem::resize_file(huge, kMaxDataFileBytes + 1);

    struct Case {
        std::vector<std::string> args;
        std::string stdoutTo;
        std::string message;
    };
    // A stdoutTo of /dev/full makes every write to standard output fail. An empty stdoutTo means
    // the output is captured.
    const Case cases[] = {
        {{"dump", good}, "/dev/full", "cannot write the output"},
        {{"check", good}, "/dev/full", "cannot write the output"},
        {{"dump", pipe}, "", "not a file"},
        {{"check", pipe}, "", "not a file"},
        {{"dump", dir.File("folder")}, "", "is a directory"},
        {{"check", dir.File("folder")}, "", "is a directory"},
        {{"dump", huge}, "", "too large"},
        {{"compile", pipe, "-o", dir.File("out.dat")}, "", "pipe:0: not a file"},
        {{"compile", huge, "-o", dir.File("out.dat")}, "", "huge:0: too large"},
        {{"compile", source, "-o", source}, "", "the output is also a source"},
        {{"compile", dir.Path().string(), "-o", source}, "", "the output is also a source"},
        {{"compile", source, "-o", "/dev/full"}, "", "not a regular file"},
        {{"compile", source, "-o", pipe}, "", "not a regular file"},
        {{"compile", source, "-o", dir.File("folder")}, "", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args.back());
        const auto run = RunTool("quelbrin-levels", c.args, c.stdoutTo);  // returns: nothing blocks on the pipe
        EXPECT_EQ(run.status, 1);
        EXPECT_NE((run.err + run.out).find(c.message), std::string::npos) << run.err << run.out;
        // check writes its findings to stdout, so only the other commands must leave stdout empty.
        if (c.stdoutTo.empty() && c.args[0] != "check") {
            EXPECT_EQ(run.out, "");
        }
    }
    // Refused runs leave the source untouched, make no out.dat, and leave the pipe a FIFO rather
    // than replacing it.
    EXPECT_EQ(test::ReadBytes(source), LevelSource(1));
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.dat")));
    struct stat info;
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
}  // namespace quelbrin
