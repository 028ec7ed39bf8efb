#pragma once
// The developer log: one line per message on standard error, or into a sink tests install.
#include <functional>
#include <string>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Writes one formatted line (printf-style) to the log.
void log(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
#define KLOG(...) ::platform::log(::platform::LogLevel::Info, __VA_ARGS__)
#define KWARN(...) ::platform::log(::platform::LogLevel::Warning, __VA_ARGS__)
#define KERROR(...) ::platform::log(::platform::LogLevel::Error, __VA_ARGS__)

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Routes log lines to `sink` (nullptr restores standard error); returns the previous sink.
LogSink setLogSink(LogSink sink);
// Suppresses informational lines on standard error (warnings and errors still show).
void setLogQuiet(bool quiet);

}  // namespace platform
