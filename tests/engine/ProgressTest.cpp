// The progress display: plain lines at every tenth of the runs, a bar redrawn in place.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/engine/BalanceTestSupport.h"
#include "tools/balance/Progress.h"

namespace kelvara::test {
namespace {

// With no run done or no time passed there is no rate, so both figures are dashes. Otherwise the
// time left is the remaining runs over the rate: 999 runs at 0.1 a second are 9990 seconds, shown
// as 2:46:30.
TEST(ProgressTest, FiguresGiveTheRateAndTheTimeLeft) {
    EXPECT_EQ(Progress::figures(0, 10, 3), "0/10 runs, --- runs/s, --:-- left");
    EXPECT_EQ(Progress::figures(4, 10, 0), "4/10 runs, --- runs/s, --:-- left");
    EXPECT_EQ(Progress::figures(4, 10, 2), "4/10 runs, 2.0 runs/s, 0:03 left");
    EXPECT_EQ(Progress::figures(1, 1000, 10), "1/1000 runs, 0.1 runs/s, 2:46:30 left");
    EXPECT_EQ(Progress::figures(10, 10, 4), "10/10 runs, 2.5 runs/s, 0:00 left");
}

TEST(ProgressTest, PlainLinesAtEveryTenth) {
    std::FILE* out = std::tmpfile();
    double now = 100;
    // The clock starts at 100, so the expected rate holds only if time is counted from
    // construction: 2 runs by 101 are 2.0 a second.
    Progress progress(out, false, 20, [&] { return now; });
    for (int done = 1; done <= 20; ++done) {
        now += 0.5;
        progress.update(done);
    }
    progress.finish();
    const std::string text = drain(out);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // A tenth of 20 runs is 2, so the even counts print and finish() adds no line of its own.
    ASSERT_EQ(lines.size(), 10u) << text;
    EXPECT_EQ(lines.front(), "balance: 2/20 runs, 2.0 runs/s, 0:09 left");
    EXPECT_EQ(lines.back(), "balance: 20/20 runs, 2.0 runs/s, 0:00 left");
}

TEST(ProgressTest, BarRedrawsAtMostTenTimesASecondAndAlwaysAtTheEnd) {
    std::FILE* out = std::tmpfile();
    double now = 0;
    Progress progress(out, true, 4, [&] { return now; });
    now = 1;
    progress.update(1);  // drawn
    now = 1.05;
    progress.update(2);  // too soon
    now = 1.2;
    progress.update(3);  // drawn
    now = 1.21;
    progress.update(4);  // the last, drawn however soon
    progress.finish();
    // The bar is 30 cells wide and rounds down: 1/4 fills 7 and 3/4 fills 22. The last update and
    // finish() together leave one full bar and one newline.
    EXPECT_EQ(drain(out),
              "\r[#######.......................] 1/4 runs, 1.0 runs/s, 0:03 left\033[K"
              "\r[######################........] 3/4 runs, 2.5 runs/s, 0:00 left\033[K"
              "\r[##############################] 4/4 runs, 3.3 runs/s, 0:00 left\033[K\n");
}

}  // namespace
}  // namespace kelvara::test
