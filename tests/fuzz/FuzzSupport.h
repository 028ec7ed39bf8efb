#pragma once
// What every fuzz target shares: a check that stops the run on a broken promise (libFuzzer and
// the replay driver both report the abort as a finding, with the input), a quiet log, and the
// input cut into parts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define FUZZ_CHECK(cond)                                                                          \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond);    \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

namespace fuzz {

// Every refused input logs a line; the log goes nowhere unless KELVARA_FUZZ_LOG is set.
void quietLog();

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// `input` cut at every `separator`; always at least one part.
std::vector<std::string> split(const std::string& input, const std::string& separator);

// The settings shipped with the source tree, made current (salts for the signatures).
void useShippedSettings();

}  // namespace fuzz
