#include "persistence/debug_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "level_data/text_codepage.h"

namespace quelbrin {

bool g_blnLogging = false;

cDebugLog& DebugLog() {
    static cDebugLog log;
    return log;
}

namespace {
// The game's log is the one the lower layers write to from the start.
[[maybe_unused]] const bool g_blnLogRegistered = (SetLogSink(&DebugLog()), true);
}  // namespace

namespace {

// Opens the log for appending without ever waiting: a pipe, a device or a folder under its name gives -1
// (a pipe with no reader would hold the open for ever, one with a reader would take the game's lines).
int OpenLogFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

void cDebugLog::Append(const std::string& lines) {
    // Opened, written and closed on every call, so the log is complete on disk after each line.
    // A log that cannot be written is left alone: it must never stop the game.
    const int fd = OpenLogFile(m_strPath);
    if (fd < 0) return;
    const std::string bytes = Utf8ToWindows1252(lines);
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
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
