#include "persistence/debug_log.h"

#include <gtest/gtest.h>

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
    std::string Text() const { return test::ReadBytes(dir.File("DebugLog.txt")); }
    test::TempDir dir;
    cDebugLog log;
    bool saved = false;
};

TEST_F(Log, OffWritesNothing) {
    g_blnLogging = false;
    log.WriteToLog("x");
    log.WriteError("InitApp", 5, "y");
    log.CloseFile();
    EXPECT_FALSE(std::filesystem::exists(dir.File("DebugLog.txt")));
}

TEST_F(Log, ImmediateRepeatsAreWrittenOnce) {
    log.WriteToLog("a");
    log.WriteToLog("a");
    log.WriteToLog("b");
    log.WriteToLog("a");
    log.WriteError("form.InitLevel", 91, "Object variable not set", 3);
    log.WriteError("form.InitLevel", 91, "Object variable not set", 7);  // same entry, other line
    log.WriteToLog("Error in form.InitLevel Err: 91 = Object variable not set");
    log.WriteError("InitLevelFile", 9, "Subscript out of range");
    EXPECT_EQ(Text(),
              "a\r\nb\r\na\r\nError in form.InitLevel Err: 91 = Object variable not set at Line 3\r\n"
              "Error in InitLevelFile Err: 9 = Subscript out of range\r\n");
}

TEST_F(Log, GraphicsErrorTextAndClosingLines) {
    log.ErrorTextLookup = [](int32_t n) { return n == 7 ? std::string("D3DERR_OUTOFMEMORY") : std::string(); };
    int appends = 0;
    log.AfterAppend = [&] { ++appends; };
    log.WriteError("InitApp", 7, "Out of memory");
    log.WriteToLog(std::string(43, '='));
    log.CloseFile();
    EXPECT_EQ(Text(), "Error in InitApp Err: 7 = Out of memory\r\nDXErr = D3DERR_OUTOFMEMORY\r\n" +
                          std::string(43, '=') + "\r\n   \r\n");
    EXPECT_EQ(appends, 3);
}

TEST_F(Log, TextIsWrittenInWindows1252) {
    log.WriteToLog("Jos\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(Text(), "Jos\xE9 \x80\r\n");
}

TEST(LogStartedLine, Format) {
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_hour = 14;
    when.tm_min = 7;
    when.tm_sec = 9;
    EXPECT_EQ(LogStartedLine(when), "**** Log Started Mar 05, 2024 14:07:09 ****");
}

}  // namespace
}  // namespace quelbrin
