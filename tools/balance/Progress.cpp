#include "tools/balance/Progress.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cmath>

namespace {
constexpr int kBarWidth = 30;
constexpr double kRedrawSeconds = 0.1;

std::string clockText(double seconds) {
    const long s = std::lround(seconds);
    char text[32];
    if (s >= 3600) std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}
}  // namespace

double Progress::steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Progress::Progress(std::FILE* out, bool terminal, int total, Clock clock)
    : out_(out), terminal_(terminal), total_(total), clock_(std::move(clock)), start_(clock_()) {}

std::string Progress::figures(int done, int total, double elapsed) {
    std::string text = std::to_string(done) + "/" + std::to_string(total) + " runs";
    // Without a run done or time gone there is no rate to tell the time left by.
    if (done <= 0 || elapsed <= 0) return text + ", --- runs/s, --:-- left";
    const double rate = done / elapsed;
    char figures[64];
    std::snprintf(figures, sizeof figures, ", %.1f runs/s, ", rate);
    return text + figures + clockText((total - done) / rate) + " left";
}

void Progress::update(int done) {
    const double now = clock_();
    if (terminal_) {
        if (done < total_ && lastDraw_ >= 0 && now - lastDraw_ < kRedrawSeconds) return;
        lastDraw_ = now;
        const int filled = total_ > 0 ? int(int64_t(kBarWidth) * std::clamp(done, 0, total_) / total_) : kBarWidth;
        const std::string bar = std::string(size_t(filled), '#') + std::string(size_t(kBarWidth - filled), '.');
        // \033[K clears what a longer earlier line left on the right.
        std::fprintf(out_, "\r[%s] %s\033[K", bar.c_str(), figures(done, total_, now - start_).c_str());
        drawn_ = true;
    } else {
        // The tenth reaches 10 with the last run only, so the last line is written once.
        const int tenth = total_ > 0 ? int(int64_t(10) * std::min(done, total_) / total_) : 10;
        if (tenth <= lastTenth_) return;
        lastTenth_ = tenth;
        std::fprintf(out_, "balance: %s\n", figures(done, total_, now - start_).c_str());
    }
    std::fflush(out_);
}

void Progress::finish() {
    if (terminal_ && drawn_) std::fputc('\n', out_);
    drawn_ = false;
    std::fflush(out_);
}
