// The balancing command against its recorded results: every run listed in
// tests/fixtures/golden/runs.txt is played again from its epoch, and both result files must match
// the recorded ones byte for byte. A difference is a change of behaviour (a callback or a random
// draw in another order, another timing); re-record with tools/balance/record-golden.sh only when
// the change is meant.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SceneBalanceRunner.h"
#include "platform/base/Log.h"
#include "tests/engine/BalanceTestSupport.h"

namespace kelvara::test {
namespace {

const std::string kGolden = std::string(KELVARA_SOURCE_DIR) + "/tests/fixtures/golden/";

// The sanitizer build plays the first runs of each list only and compares their lines of the point
// file (a run's line depends on that run alone); the step file sums up all runs, so it waits for
// the plain build, which plays everything.
#ifdef KELVARA_GOLDEN_RUNS
constexpr int kRunLimit = KELVARA_GOLDEN_RUNS;
#else
constexpr int kRunLimit = 0;
#endif

// The thresholds, the header and the lines of runs 1 to `runs` of a point file.
std::string firstRunsOf(const std::string& pointText, int runs) {
    size_t end = 0;
    for (int line = 0; line < 4 + runs && end != std::string::npos; ++line) end = pointText.find('\n', end) + 1;
    return pointText.substr(0, end);
}

struct GoldenRuns {
    std::string name, level, runs, epoch;
};
void PrintTo(const GoldenRuns& g, std::ostream* os) { *os << g.name; }

std::vector<GoldenRuns> goldenRuns() {
    std::vector<GoldenRuns> list;
    std::ifstream in(kGolden + "runs.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        GoldenRuns g;
        if (fields >> g.name >> g.level >> g.runs >> g.epoch) list.push_back(g);
    }
    return list;
}

std::string readFile(const std::string& path) {
    std::string text;
    platform::readWholeFile(path, text);
    return text;
}

// The first line where the two texts part, for a failure message that shows it.
std::string firstDifference(const std::string& recorded, const std::string& played) {
    std::istringstream a(recorded), b(played);
    std::string lineA, lineB;
    for (int n = 1;; ++n) {
        const bool moreA = bool(std::getline(a, lineA)), moreB = bool(std::getline(b, lineB));
        if (!moreA && !moreB) return "the texts differ only in their line ends";
        if (!moreA || !moreB || lineA != lineB)
            return "line " + std::to_string(n) + ": recorded \"" + (moreA ? lineA : "(end)") + "\", played \"" +
                   (moreB ? lineB : "(end)") + "\"";
    }
}

class GoldenBalanceTest : public ::testing::TestWithParam<GoldenRuns> {};

TEST_P(GoldenBalanceTest, PlaysTheRecordedResultFiles) {
    const GoldenRuns& g = GetParam();
    // Only the balancing run's own errors matter here; the headless scene logs its missing art.
    std::vector<std::string> errors;
    platform::LogSink previous = platform::setLogSink([&errors](platform::LogLevel level, const std::string& line) {
        if (level == platform::LogLevel::Error && line.starts_with("balancing")) errors.push_back(line);
    });
    TempFolder out;
    const std::string level = std::string(KELVARA_SOURCE_DIR) + "/" + g.level;
    const bool partial = kRunLimit > 0 && kRunLimit < std::stoi(g.runs);
    const std::string runs = partial ? std::to_string(kRunLimit) : g.runs;
    std::vector<std::string> args{"kelvara-balance", level,      "--runs",   runs, "--epoch",
                                  g.epoch,           "--out",    out.path(), "--prefix", g.name};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::FILE* sink = std::fopen("/dev/null", "w");
    const int status = runBalanceCli(int(argv.size()), argv.data(),
                                     [] { return std::make_unique<SceneBalanceRunner>(); }, sink, sink);
    std::fclose(sink);
    platform::setLogSink(std::move(previous));
    ASSERT_EQ(status, kBalanceDone);
    EXPECT_TRUE(errors.empty()) << errors.front();

    std::string step, point;
    for (const std::string& name : out.names()) {
        if (name.starts_with(g.name + "_Step_")) step = out.read(name);
        if (name.starts_with(g.name + "_Point_")) point = out.read(name);
    }
    const std::string recordedStep = readFile(kGolden + g.name + ".step.txt");
    std::string recordedPoint = readFile(kGolden + g.name + ".point.txt");
    ASSERT_FALSE(recordedStep.empty() || recordedPoint.empty()) << "no recorded files for " << g.name;
    if (partial) {
        recordedPoint = firstRunsOf(recordedPoint, kRunLimit);
        point = firstRunsOf(point, kRunLimit);
    } else {
        EXPECT_TRUE(step == recordedStep) << g.name << " step file, " << firstDifference(recordedStep, step);
    }
    EXPECT_TRUE(point == recordedPoint) << g.name << " point file, " << firstDifference(recordedPoint, point);
}

INSTANTIATE_TEST_SUITE_P(Recorded, GoldenBalanceTest, ::testing::ValuesIn(goldenRuns()),
                         [](const ::testing::TestParamInfo<GoldenRuns>& info) { return info.param.name; });

}  // namespace
}  // namespace kelvara::test
