// kelvara-levels-report: plays every level of the pack with the automatic player from several
// fixed epochs and writes a report folder: an HTML page with charts and a table of every level's
// figures, and the figures as tab-separated values (see README.md).
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/SceneBalanceRunner.h"
#include "platform/base/Log.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/FileUtils.h"
#include "profile/SocialRecords.h"
#include "tools/balance/BalanceWorkers.h"
#include "tools/balance/Progress.h"
#include "tools/levelsreport/Charts.h"
#include "tools/levelsreport/PackFigures.h"
#include "tools/levelsreport/ReportPage.h"

namespace {
// Exit statuses: kRefused for bad options, unreadable input or an output folder that cannot be
// made, all before the first run; kFailed for a balancing or writing failure, and also when a
// level was never won.
constexpr int kDone = 0, kFailed = 1, kRefused = 2;

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "kelvara-levels-report: %s\n", message.c_str());
    return status;
}

bool writeText(const std::string& path, const std::string& text) {
    std::string error;
    if (platform::replaceFileAtomically(path, text, error)) return true;
    std::fprintf(stderr, "kelvara-levels-report: cannot write %s: %s\n", path.c_str(), error.c_str());
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    keepFreedMemoryForRuns();
    // Only error lines with one of these two beginnings reach stderr; other log lines are dropped,
    // which keeps them out of the progress output.
    platform::setLogSink([](platform::LogLevel level, const std::string& line) {
        if (level == platform::LogLevel::Error && (line.starts_with("balancing") || line.starts_with("level ")))
            std::fprintf(stderr, "%s\n", line.c_str());
    });

    CLI::App app{"Balances every level of the pack and writes an HTML report with charts."};
    std::string levelsDir = "content/levels", out = "levels-report";
    // sysconf returns -1 when the count is unknown, so the default is at least one job.
    int runs = 200, epochs = 5, jobs = int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    long long epoch = 1700000000;
    app.add_option("--levels", levelsDir, "folder of level%d.fml and curve.txt")->capture_default_str();
    app.add_option("--out", out, "report folder")->capture_default_str();
    app.add_option("--runs", runs, "runs per level and epoch")->check(CLI::Range(1, 100000))->capture_default_str();
    app.add_option("--epochs", epochs, "epochs per level")->check(CLI::Range(1, 100))->capture_default_str();
    app.add_option("--epoch", epoch, "first epoch; epoch k starts k x runs seconds later")
        ->check(CLI::Range(0LL, 253402300799LL))
        ->capture_default_str();
    app.add_option("--jobs", jobs, "worker processes")->check(CLI::Range(1, 256))->capture_default_str();
    // CLI11 reports usage errors by throwing; this is their one landing place.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as an exception, but with exit code 0, so it ends as
        // kDone; real usage errors become kRefused.
        return app.exit(e) == 0 ? kDone : kRefused;
    }

    std::vector<LevelIntent> intents;
    std::string error;
    if (!readLevelIntents(levelsDir + "/curve.txt", intents, error)) return fail(kRefused, error);
    std::vector<std::string> texts;
    // The level texts are all loaded before any run starts, so a missing or empty file ends the
    // program at once and not after long balancing. `texts` and `intents` stay parallel, index for
    // index.
    for (const LevelIntent& intent : intents) {
        std::string text;
        const std::string path = levelsDir + "/level" + std::to_string(intent.level) + ".fml";
        if (!platform::readWholeFile(path, text) || text.empty()) return fail(kRefused, "cannot read " + path);
        texts.push_back(text);
    }
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(out, ec);
    if (ec) return fail(kRefused, "cannot make " + out + ": " + ec.message());

    ReportSetup setup;
    setup.runsPerEpoch = runs;
    // With the defaults the blocks start at 1700000000, 1700000200 and so on to 1700000800. The
    // cast comes before the product, so it is computed in long long.
    for (int k = 0; k < epochs; ++k) setup.epochs.push_back(epoch + (long long)(k) * runs);
    for (const HelpMoldelDM& gate : social::defaultHelpGates()) setup.gates.push_back(gate.level);

    const auto start = std::chrono::steady_clock::now();
    const int perLevel = runs * epochs;
    Progress progress(stderr, isatty(fileno(stderr)) != 0, perLevel * int(intents.size()));
    std::vector<LevelFigures> levels;
    int done = 0;
    for (size_t i = 0; i < intents.size(); ++i) {
        // The blocks of one level are one balancing: run r starts at epoch + r - 1, so block k
        // starts at epoch + k x runs.
        BalancePlan plan{texts[i], perLevel, double(epoch), jobs};
        // Sized up front, because results are stored by run number and not appended.
        std::vector<BalanceRunResult> results(static_cast<size_t>(perLevel));
        const std::string why = playBalanceRuns(
            plan, [] { return std::make_unique<SceneBalanceRunner>(); },
            [&](int run, const BalanceRunResult& result) {
                // Bounds check before indexing: run numbers count from 1, so run 1 goes to index 0
                // and run perLevel to the last one. Storing by number keeps each epoch's block
                // contiguous whatever order results arrive in, which levelFigures relies on.
                if (run < 1 || run > perLevel || result.movesLeft < 0) return false;
                results[size_t(run - 1)] = result;
                progress.update(++done);
                return true;
            });
        // An empty reason means the level was played; any other text ends the whole program before
        // a report is written.
        if (!why.empty()) {
            progress.finish();
            return fail(kFailed, "level " + std::to_string(intents[i].level) + ": " + why);
        }
        levels.push_back(levelFigures(intents[i], texts[i], results, epochs));
    }
    progress.finish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The || stops at the first chart that fails, so `error` still holds that chart's message.
    if (!drawWinRateChart(levels, setup.gates, out + "/winrate.png", error) ||
        !drawMovesLeftChart(levels, setup.gates, out + "/movesleft.png", error) ||
        !drawEpochSpreadChart(levels, setup.gates, out + "/epochs.png", error))
        return fail(kFailed, error);
    if (!writeText(out + "/index.html", reportPage(levels, setup)) ||
        !writeText(out + "/figures.tsv", figuresTable(levels)))
        return kFailed;
    int never = 0;
    for (const LevelFigures& l : levels) never += l.wins == 0;
    std::printf("%zu levels, %d runs each, in %.1f s on %d jobs; %d never won\nreport: %s/index.html\n",
                levels.size(), perLevel, seconds, jobs, never, out.c_str());
    // The report is complete by now; a level never won still turns the exit status to kFailed, so
    // a script can notice it.
    return never == 0 ? kDone : kFailed;
}
