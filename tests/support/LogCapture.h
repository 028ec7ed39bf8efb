#pragma once
// Collects the log lines written while it lives (and keeps them off standard error).
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace kelvara::test {

class LogCapture {
public:
    LogCapture() {
        previous_ = platform::setLogSink([this](platform::LogLevel level, const std::string& line) { lines_.push_back({level, line}); });
    }
    ~LogCapture() { platform::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines of `level` that contain every one of `parts`.
    std::vector<std::string> find(platform::LogLevel level, std::initializer_list<std::string> parts) const {
        std::vector<std::string> out;
        for (const auto& [l, line] : lines_) {
            bool all = l == level;
            for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
            if (all) out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> errors() const { return find(platform::LogLevel::Error, {}); }
    std::vector<std::string> warnings() const { return find(platform::LogLevel::Warning, {}); }
    // How many error lines contain `text`.
    int errorsWith(const std::string& text) const { return int(find(platform::LogLevel::Error, {text}).size()); }

private:
    platform::LogSink previous_;
    std::vector<std::pair<platform::LogLevel, std::string>> lines_;
};

}  // namespace kelvara::test
