/*
 * Tests cDebugLog, which appends lines to a text file only while the global g_blnLogging is set.
 * The fixture turns logging on and points the log at a fresh temporary folder. It restores the
 * global afterwards, so other tests see it as before. The tests check CRLF line ends, conversion
 * to Windows-1252, the dropping of an entry identical to the one just written, the extra line an
 * error gets from the lookup hook, and that anything other than a regular file under the log's
 * name is left untouched.
 */
#include "persistence/debug_log.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/temp_dir.h"

namespace quelbrin {
namespace {

class Log : public ::testing::Test {
protected:
    void SetUp() override {
        saved = g_blnLogging;
        g_blnLogging = true;
        log.SetFilePath(dir.File("DebugLog.txt"));
    }
    void TearDown() override { g_blnLogging = saved; }
    // Reads the raw bytes, so line endings and encoding are compared exactly as written.
    std::string Text() const { return test::ReadBytes(dir.File("DebugLog.txt")); }
    test::TempDir dir;
    cDebugLog log;
    bool saved = false;
};

TEST_F(Log, OffWritesNothing) {
    g_blnLogging = false;
    log.WriteToLog("x");
    log.WriteError("InitApp", 5, "y");
    // With logging off, CloseFile writes nothing either, so no file is ever created.
    log.CloseFile();
    EXPECT_FALSE(std::filesystem::exists(dir.File("DebugLog.txt")));
}

TEST_F(Log, ImmediateRepeatsAreWrittenOnce) {
    log.WriteToLog("a");
    // Only a line equal to the one just before is skipped: the second "a" is dropped, while the
    // fourth is kept because "b" came between.
    log.WriteToLog("a");
    log.WriteToLog("b");
    log.WriteToLog("a");
    log.WriteError("form.InitLevel", 91, "Object variable not set", 3);
    log.WriteError("form.InitLevel", 91, "Object variable not set", 7);  // same entry, other line
    log.WriteToLog("Error in form.InitLevel Err: 91 = Object variable not set");
    // With no line number given, no " at Line" suffix is added.
    log.WriteError("InitLevelFile", 9, "Subscript out of range");
    EXPECT_EQ(Text(),
              "a\r\nb\r\na\r\nError in form.InitLevel Err: 91 = Object variable not set at Line 3\r\n"
              "Error in InitLevelFile Err: 9 = Subscript out of range\r\n");
}

TEST_F(Log, GraphicsErrorTextAndClosingLines) {
    // Error number 7 gets a DXErr line naming the text the hook returns.
    log.ErrorTextLookup = [](int32_t n) { return n == 7 ? std::string("D3DERR_OUTOFMEMORY") : std::string(); };
    int appends = 0;
    // The error and its DXErr line count as one append, the rule line as a second, and CloseFile's
    // blank closing line as a third.
    log.AfterAppend = [&] { ++appends; };
    log.WriteError("InitApp", 7, "Out of memory");
    log.WriteToLog(std::string(43, '='));
    log.CloseFile();
    EXPECT_EQ(Text(), "Error in InitApp Err: 7 = Out of memory\r\nDXErr = D3DERR_OUTOFMEMORY\r\n" +
                          std::string(43, '=') + "\r\n   \r\n");
    EXPECT_EQ(appends, 3);
}

TEST_F(Log, TextIsWrittenInWindows1252) {
    // The input is UTF-8: e-acute becomes byte E9 and the euro sign becomes byte 80.
    log.WriteToLog("Jos\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(Text(), "Jos\xE9 \x80\r\n");
}

// The log is appended to a regular file only: a pipe (with or without a reader), a device or a folder
// under its name is left alone at once, and the game goes on.
TEST_F(Log, OnlyARegularFileIsAppendedTo) {
    const std::string path = dir.File("DebugLog.txt");
    struct Case {
        const char* what;
        std::function<int()> make;  // returns a descriptor to close afterwards, or -1
    };
    // Each maker returns -2 when it could not set up its case. The reader opens non-blocking, so
    // neither the open nor the later read waits for the other end.
    const Case cases[] = {
        {"a pipe without a reader", [&] { return ::mkfifo(path.c_str(), 0644) == 0 ? -1 : -2; }},
        {"a pipe with a reader",
         [&] { return ::mkfifo(path.c_str(), 0644) == 0 ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -2; }},
        {"a folder", [&] { return std::filesystem::create_directory(path) ? -1 : -2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left under the name.
        std::filesystem::remove_all(path);
        const int reader = c.make();
        ASSERT_NE(reader, -2);
        log.WriteToLog(std::string("line for ") + c.what);
        if (reader >= 0) {
            char buf[64];
            // A read of 0, or -1 with nothing pending, means no bytes went into the pipe.
            EXPECT_LE(::read(reader, buf, sizeof buf), 0);  // nothing went down the pipe
            ::close(reader);
        }
        // The log must not have replaced the pipe or folder with a file.
        EXPECT_FALSE(std::filesystem::is_regular_file(path));
    }
    std::filesystem::remove_all(path);
    // Once the name is free again, the log creates a regular file, so a refused case does not stop
    // logging for good.
    log.WriteToLog("a file again");
    EXPECT_EQ(Text(), "a file again\r\n");
}

TEST(LogStartedLine, Format) {
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_hour = 14;
    when.tm_min = 7;
    when.tm_sec = 9;
    // tm_year counts from 1900 and tm_mon from 0, so month 2 prints as Mar. Day, hour, minute and
    // second are zero-padded to two digits.
    EXPECT_EQ(LogStartedLine(when), "**** Log Started Mar 05, 2024 14:07:09 ****");
}

}  // namespace
}  // namespace quelbrin
