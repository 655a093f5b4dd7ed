#pragma once
// Switches the game's debug log on into a temporary file for the length of a test.
#include <string>

#include "persistence/debug_log.h"
#include "support/temp_dir.h"

namespace quelbrin::test {

class LogCapture {
public:
    LogCapture() : oldPath_(DebugLog().FilePath()), oldLogging_(g_blnLogging) {
        DebugLog().SetFilePath(dir_.File("DebugLog.txt"));
        g_blnLogging = true;
        DebugLog().WriteToLog("---- test ----");  // so the test's first line is never taken for a repeat
    }
    ~LogCapture() {
        DebugLog().SetFilePath(oldPath_);
        g_blnLogging = oldLogging_;
    }
    std::string Contents() const { return ReadBytes(dir_.File("DebugLog.txt")); }

private:
    TempDir dir_;
    std::string oldPath_;
    bool oldLogging_;
};

}  // namespace quelbrin::test
