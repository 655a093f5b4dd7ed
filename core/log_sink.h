#pragma once
// Where the lower layers write their trace lines and caught errors: the game's debug log registers
// itself here, so a reader of outside files can report without knowing where the log lives. Until
// a log is registered the lines go nowhere.
#include <cstdint>
#include <string>

namespace quelbrin {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Line(const std::string& text) = 0;
    virtual void Error(const std::string& location, int32_t number, const std::string& description) = 0;
};

// The registered log (null for none).
void SetLogSink(LogSink* sink);
// Writes to the registered log, if any.
void LogLine(const std::string& text);
void LogError(const std::string& location, int32_t number, const std::string& description);

}  // namespace quelbrin
