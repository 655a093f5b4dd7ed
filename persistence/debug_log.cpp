#include "persistence/debug_log.h"

#include <cstdio>

#include "level_data/text_codepage.h"

namespace quelbrin {

bool g_blnLogging = false;

cDebugLog& DebugLog() {
    static cDebugLog log;
    return log;
}

void cDebugLog::Append(const std::string& lines) {
    // Opened, written and closed on every call, so the log is complete on disk after each line.
    // A log that cannot be written is left alone: it must never stop the game.
    std::FILE* f = std::fopen(m_strPath.c_str(), "ab");
    if (!f) return;
    const std::string bytes = Utf8ToWindows1252(lines);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (AfterAppend) AfterAppend();
}

void cDebugLog::WriteToLog(const std::string& p_strText) {
    if (!g_blnLogging) return;
    if (p_strText == m_strLastLine) return;
    m_strLastLine = p_strText;
    Append(p_strText + "\r\n");
}

void cDebugLog::WriteError(const std::string& p_strLocation, int32_t lngErr, const std::string& strError,
                           std::optional<int32_t> p_varErl) {
    if (!g_blnLogging) return;
    std::string dxText = ErrorTextLookup ? ErrorTextLookup(lngErr) : std::string();
    std::string line = "Error in " + p_strLocation + " Err: " + std::to_string(lngErr) + " = " + strError;
    if (line == m_strLastLine) return;
    m_strLastLine = line;
    if (p_varErl) line += " at Line " + std::to_string(*p_varErl);
    std::string out = line + "\r\n";
    if (!dxText.empty()) out += "DXErr = " + dxText + "\r\n";
    Append(out);
}

void cDebugLog::CloseFile() {
    if (!g_blnLogging) return;
    WriteToLog(std::string(43, '='));
    WriteToLog("   ");
}

std::string FormatLogTimestamp(int year, int month, int day, int hour, int minute, int second) {
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %02d, %04d %02d:%02d:%02d", kMonths[((month - 1) % 12 + 12) % 12], day,
                  year, hour, minute, second);
    return buf;
}

std::string LogStartedLine(const std::tm& when) {
    return "**** Log Started " +
           FormatLogTimestamp(when.tm_year + 1900, when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min,
                              when.tm_sec) +
           " ****";
}

std::string LogStartedLine() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return LogStartedLine(local);
}

}  // namespace quelbrin
