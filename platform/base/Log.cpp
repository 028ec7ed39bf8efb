/*
 * Formats a message into a string of exactly the needed length, then hands it to the installed
 * sink or prints it to standard error with a tag for its level.
 */
#include "platform/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace platform {

namespace {
LogSink g_sink;
bool g_quiet = false;
}

LogSink setLogSink(LogSink sink) {
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void setLogQuiet(bool quiet) { g_quiet = quiet; }

void log(LogLevel level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, fmt, args);
    va_end(args);
    // A sink gets the bare text and level, informational lines included even when quiet is set.
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    if (level == LogLevel::Info && g_quiet) return;
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, line.c_str());
}

}  // namespace platform
