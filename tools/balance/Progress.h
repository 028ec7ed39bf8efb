#pragma once
// How far a balancing has got: on a terminal a bar redrawn in place, otherwise plain lines, each
// with the runs done, the rate and the time left.
#include <cstdio>
#include <functional>
#include <string>

class Progress {
public:
    // Seconds from a steady clock.
    using Clock = std::function<double()>;
    static double steadySeconds();

    Progress(std::FILE* out, bool terminal, int total, Clock clock = &Progress::steadySeconds);
    // `done` of the runs have ended. The bar is redrawn at most ten times a second; a plain line
    // is written at every further tenth of the runs. Both show the last run.
    void update(int done);
    // Ends the bar's line, so that what follows starts on a line of its own.
    void finish();

    // "40/100 runs, 12.5 runs/s, 0:05 left" after `elapsed` seconds.
    static std::string figures(int done, int total, double elapsed);

private:
    std::FILE* out_;
    bool terminal_;
    int total_;
    Clock clock_;
    double start_;
    double lastDraw_ = -1;
    int lastTenth_ = 0;  // tenths of the runs the last plain line showed
    bool drawn_ = false;
};
