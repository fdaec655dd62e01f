/*
 * Sends each message to one place: the calling thread's sink, else the shared sink, else stderr.
 * The minimum level applies to stderr alone, so sinks also receive debug lines.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace wc {
namespace {
LogLevel gMin = LogLevel::Info;
Log::Sink gSink;
thread_local Log::Sink tSink;
const char* tag(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::write(LogLevel level, const std::string& msg) {
    if (tSink) {
        tSink(level, msg);
        return;
    }
    if (gSink) {
        gSink(level, msg);
        return;
    }
    if (level < gMin) return;
    std::fprintf(stderr, "[%s] %s\n", tag(level), msg.c_str());
}

void Log::setMinLevel(LogLevel level) { gMin = level; }
void Log::setSink(Sink sink) { gSink = std::move(sink); }
void Log::setThreadSink(Sink sink) { tSink = std::move(sink); }

std::string strf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    // The measuring call uses up its va_list, so the writing call needs a copy.
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    // n leaves out the terminator, and a negative n, a format error, gives an empty string.
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(out.data(), size_t(n) + 1, fmt, ap2);
    va_end(ap2);
    return out;
}

}  // namespace wc
