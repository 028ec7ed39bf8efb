/*
 * Sets up the process-wide log sink and settings for the fuzz targets and cuts their input into
 * parts.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "app/Settings.h"
#include "platform/base/Log.h"

namespace fuzz {

void quietLog() {
    if (std::getenv("KELVARA_FUZZ_LOG")) return;
    platform::setLogSink([](platform::LogLevel, const std::string&) {});
}

// Empty parts are kept: "a,b," cut at "," gives "a", "b" and "". The separator must not be empty,
// or `from` would never advance.
std::vector<std::string> split(const std::string& input, const std::string& separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = input.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(input.substr(from, at - from));
    parts.push_back(input.substr(from));
    return parts;
}

void useShippedSettings() {
    Settings settings;
    std::string error;
    if (!Settings::load(KELVARA_SOURCE_DIR "/content/settings.json", settings, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    Settings::setCurrent(settings);
}

}  // namespace fuzz
