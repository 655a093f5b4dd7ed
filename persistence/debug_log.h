#pragma once
// The debug log: a plain-text trace of the game's progress and of every error a procedure catches.
// Off unless the "Logging" option is set; then every call appends to DebugLog.txt in the game's folder.
// Lines end in CR LF and are written one Windows-1252 byte per character.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "core/log_sink.h"

namespace quelbrin {

// The "Logging" option as read at start-up; the switch for every log operation.
extern bool g_blnLogging;

class cDebugLog : public LogSink {
public:
    // The lower layers' log lines and errors (see core/log_sink.h) come here.
    void Line(const std::string& text) override { WriteToLog(text); }
    void Error(const std::string& location, int32_t number, const std::string& description) override {
        WriteError(location, number, description);
    }

    // The file the log appends to (the game sets it to DebugLog.txt in its folder at start-up).
    void SetFilePath(std::string path) { m_strPath = std::move(path); }
    const std::string& FilePath() const { return m_strPath; }

    void WriteToLog(const std::string& p_strText);
    void WriteError(const std::string& p_strLocation, int32_t lngErr, const std::string& strError,
                    std::optional<int32_t> p_varErl = std::nullopt);
    void CloseFile();

    // Text of a graphics-device error number, when the device offers one (empty otherwise).
    std::function<std::string(int32_t)> ErrorTextLookup;
    // Called after every append so the window's pending messages get processed once.
    std::function<void()> AfterAppend;

    const std::string& LastLine() const { return m_strLastLine; }

private:
    void Append(const std::string& lines);
    std::string m_strLastLine;
    std::string m_strPath = "DebugLog.txt";
};

// The one log object of the game.
cDebugLog& DebugLog();

// "MMM DD, YYYY HH:MM:SS" with English month abbreviations, as the first line of a run shows it.
std::string FormatLogTimestamp(int year, int month, int day, int hour, int minute, int second);

// The first line of a run: "**** Log Started " + the local date and time + " ****".
std::string LogStartedLine(const std::tm& when);
std::string LogStartedLine();

}  // namespace quelbrin
