#include "core/log_sink.h"

namespace quelbrin {

namespace {
// Not owned: SetLogSink only stores the pointer, so a registered log must outlive its registration
// or be replaced by null first.
LogSink* g_logSink = nullptr;
}  // namespace

void SetLogSink(LogSink* sink) { g_logSink = sink; }

void LogLine(const std::string& text) {
    if (g_logSink) g_logSink->Line(text);
}

void LogError(const std::string& location, int32_t number, const std::string& description) {
    if (g_logSink) g_logSink->Error(location, number, description);
}

}  // namespace quelbrin
