#pragma once
#include <functional>
#include <string>

namespace wc {

enum class LogLevel { Debug, Info, Warning, Error };

// One line per message; tests can capture lines through a sink.
class Log {
public:
    static void debug(const std::string& msg) { write(LogLevel::Debug, msg); }
    static void info(const std::string& msg) { write(LogLevel::Info, msg); }
    static void warn(const std::string& msg) { write(LogLevel::Warning, msg); }
    static void error(const std::string& msg) { write(LogLevel::Error, msg); }
    static void write(LogLevel level, const std::string& msg);

    static void setMinLevel(LogLevel level);
    using Sink = std::function<void(LogLevel, const std::string&)>;
    // Replaces stderr output while set; pass nullptr to restore.
    static void setSink(Sink sink);
    // For the calling thread only, ahead of the shared sink: a worker thread collects its
    // lines here and hands them to the main thread.
    static void setThreadSink(Sink sink);
};

// printf-style formatting into a std::string.
std::string strf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace wc
