/*
 * Turns a command line into a balancing session with two result files. Options, level, file prefix
 * and output folder are checked first, so a mistake there is reported before a run is played. The
 * runs then go through playBalanceRuns, whose results are handed to a BalanceStatistics object
 * that later supplies both reports and the summary. The step and point files stand or fall
 * together, and the return value tells a refusal from a failure during play.
 */
#include "tools/balance/BalanceCli.h"

#include "platform/system/AtomicFile.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <ctime>
#include <filesystem>
#include <string>

#include "board/GameLevel.h"
#include "engine/BalanceStatistics.h"
#include "platform/system/FileUtils.h"
#include "tools/balance/BalanceWorkers.h"
#include "tools/balance/Progress.h"

namespace fs = std::filesystem;

namespace {

// The defaults double as "not given" marks. For runs and epoch they lie outside the ranges the
// parser accepts, so 0 and -1 cannot come from a user.
struct Options {
    std::string levelPath;
    int runs = 0;  // 0: the level's "iterationcount"
    std::string outDir = ".";
    std::string prefix;  // "": the level file's name without its extension
    int64_t epoch = -1;  // -1: the real time at start
    int jobs = 1;
};

// The attribute needs a declaration of its own, as GCC does not accept it there on a definition.
// It lets the compiler check the arguments from the fourth on against the format in the third.
int say(std::FILE* err, int status, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Prints one prefixed message and hands status back, so that a caller can report and leave in a
// single return statement.
int say(std::FILE* err, int status, const char* fmt, ...) {
    std::fputs("kelvara-balance: ", err);
    va_list args;
    va_start(args, fmt);
    std::vfprintf(err, fmt, args);
    va_end(args);
    std::fputc('\n', err);
    return status;
}

// The exit status when the command ends here (help, a bad option), else -1.
int parseOptions(int argc, char** argv, Options& o, std::FILE* out, std::FILE* err) {
    CLI::App app{"Plays a level many times with the automatic player and writes the balancing result files."};
    app.add_option("LEVEL", o.levelPath, "the level file (.fml)")->required();
    app.add_option("--runs", o.runs, "runs to play; without it the level's \"iterationcount\"")
        ->check(CLI::Range(1, kBalanceMaxRuns));
    app.add_option("--out", o.outDir, "folder of the result files")->capture_default_str();
    app.add_option("--prefix", o.prefix, "file-name prefix of the result files; without it the level file's name");
    app.add_option("--epoch", o.epoch, "clock seconds where run 1 starts (run i starts i - 1 seconds later); "
                                       "without it the time now")
        ->check(CLI::Range(int64_t(0), kBalanceMaxEpoch));
    app.add_option("--jobs", o.jobs, "worker processes")->check(CLI::Range(1, kBalanceMaxJobs))->capture_default_str();
    // CLI11 reports usage errors by throwing; this is their one landing place.
    try {
        // The parser is called directly, not through CLI11's macro, so that help and errors go to
        // the streams the caller passed in.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Exit code 0 means that help was asked for, which counts as success and goes to out.
        if (e.get_exit_code() == 0) {
            std::fputs(app.help().c_str(), out);
            return kBalanceDone;
        }
        return say(err, kBalanceRefused, "%s\nRun with --help for more information.", e.what());
    }
    return -1;
}

// Whether result files can be made in `folder`: one empty file is written there the way the
// results will be, and removed.
bool canWriteInto(const std::string& folder, std::string& error) {
    std::error_code ec;
    // The overloads with an error code do not throw for file system errors, so an unreadable path
    // ends up as a message.
    if (!fs::is_directory(folder, ec)) {
        error = fs::exists(folder, ec) ? "it is not a folder" : "there is no such folder";
        return false;
    }
    // The process id keeps two sessions that share a folder from using the same probe file.
    const std::string probe = folder + "/.balance-probe-" + std::to_string(getpid());
    if (!platform::replaceFileAtomically(probe, "", error)) return false;
    unlink(probe.c_str());
    return true;
}

// Prints the totals. The jobs number is passed separately because it may be lower than the one in
// the options.
void printSummary(std::FILE* out, const Options& o, int jobs, const BalanceSummary& s, const std::string& stepPath,
                  const std::string& pointPath) {
    std::fprintf(out, "%s: %d runs from epoch %lld (--epoch %lld repeats them) on %d job%s\n", o.levelPath.c_str(),
                 s.runs, (long long)o.epoch, (long long)o.epoch, jobs, jobs == 1 ? "" : "s");
    // Runs that were neither won nor a mix failure count as out of moves: 100 runs with 60 wins
    // and 5 mix failures leave 35. With no runs the share is printed as 0 instead of dividing by
    // zero.
    std::fprintf(out, "won:        %d of %d runs (%.1f %%); %d out of moves, %d \"Mix Fail\"\n", s.wins, s.runs,
                 s.runs ? 100.0 * s.wins / s.runs : 0.0, s.runs - s.wins - s.mixFail, s.mixFail);
    if (s.scored > 0)
        std::fprintf(out, "score:      %d on average, %d to %d\n", s.averagePoint, s.minPoint, s.maxPoint);
    else
        std::fputs("score:      no run scored\n", out);
    std::fprintf(out, "stars:      one %.1f %%, two %.1f %%, three %.1f %% of the scoring runs (from %d, %d, %d points)\n",
                 double(s.starShares[0]), double(s.starShares[1]), double(s.starShares[2]), s.stars[0], s.stars[1],
                 s.stars[2]);
    std::fprintf(out, "moves left: %.1f on average over the scoring runs\n", double(s.leftStep));
    std::fprintf(out, "step file:  %s\npoint file: %s\n", stepPath.c_str(), pointPath.c_str());
}

}  // namespace

int runBalanceCli(int argc, char** argv, const BalanceRunnerFactory& makeRunner, std::FILE* out, std::FILE* err) {
    Options o;
    // Parsing returns -1 to go on, so a status of 0 or more ends the command here.
    if (int status = parseOptions(argc, argv, o, out, err); status >= 0) return status;

    std::string levelText;
    if (!platform::readWholeFile(o.levelPath, levelText))
        return say(err, kBalanceRefused, "cannot read the level file %s", o.levelPath.c_str());
    // The integrity check is for shipped play; a level being balanced is still being edited.
    GameLevel level;
    level.LoadLevel(levelText.c_str());
    std::string reason = level.getInvalidReason();
    // The balancing check is asked only when the general one found nothing, so the first reason is
    // the one reported.
    if (reason.empty()) reason = level.getBalanceInvalidReason();
    if (!reason.empty())
        return say(err, kBalanceRefused, "the level file %s cannot be played: %s", o.levelPath.c_str(), reason.c_str());

    BalanceSetup setup = BalanceSetup::of(level);
    if (o.runs > 0) setup.iterationCount = o.runs;
    // The parser checks only --runs. A count taken from the level file has not been through that
    // range check, so it is tested here.
    if (setup.iterationCount < 1 || setup.iterationCount > kBalanceMaxRuns)
        return say(err, kBalanceRefused, "the level's \"iterationcount\" is %d; give --runs (1 to %d)",
                   setup.iterationCount, kBalanceMaxRuns);
    if (setup.maxStep < 1 || setup.maxStep > kBalanceMaxStep)
        return say(err, kBalanceRefused, "the level's \"maxstep\" is %d; the automatic player needs 1 to %d moves",
                   setup.maxStep, kBalanceMaxStep);

    // Without --prefix, "levels/12.fml" gives "12". The derived name passes the same check as one
    // that was typed in.
    const std::string prefix = o.prefix.empty() ? fs::path(o.levelPath).stem().string() : o.prefix;
    if (std::string problem = BalanceStatistics::getPrefixProblem(prefix); !problem.empty())
        return say(err, kBalanceRefused, "--prefix \"%s\" is not a plain file name: %s; the files go into --out",
                   prefix.c_str(), problem.c_str());
    if (std::string error; !canWriteInto(o.outDir, error))
        return say(err, kBalanceRefused, "cannot write result files into %s: %s", o.outDir.c_str(), error.c_str());
    // The time is read once, before play. The plan, the file names and the summary all use this
    // value, so the printed --epoch matches the runs.
    if (o.epoch < 0) o.epoch = int64_t(std::time(nullptr));

    BalanceStatistics stats(setup);
    const BalancePlan plan{levelText, setup.iterationCount, double(o.epoch), o.jobs};
    Progress progress(err, isatty(fileno(err)) != 0, plan.runs);
    int done = 0;
    // The callback returns false when the statistics reject a result. Progress counts accepted
    // results and does not rely on the run number.
    const std::string problem = playBalanceRuns(plan, makeRunner, [&](int run, const BalanceRunResult& result) {
        if (!stats.recordRun(run, result)) return false;
        progress.update(++done);
        return true;
    });
    progress.finish();
    if (!problem.empty()) return say(err, kBalanceFailed, "%s; no result file was written", problem.c_str());

    // Both files carry the epoch the runs started from, so equal runs give equal names.
    const std::time_t stamp = std::time_t(o.epoch);
    const std::string stepPath = BalanceStatistics::resultFileName(o.outDir, prefix, BalanceStatistics::kStepStamp, stamp);
    const std::string pointPath =
        BalanceStatistics::resultFileName(o.outDir, prefix, BalanceStatistics::kPointStamp, stamp);
    std::string error;
    // Writing starts only after play ended without a problem. If this first file fails, there is
    // nothing to take back.
    if (!platform::replaceFileAtomically(stepPath, stats.stepReport(), error))
        return say(err, kBalanceRefused, "cannot write %s: %s; no result file was written", stepPath.c_str(),
                   error.c_str());
    if (!platform::replaceFileAtomically(pointPath, stats.pointReport(), error)) {
        // The two files are one result: the step file goes too.
        unlink(stepPath.c_str());
        return say(err, kBalanceRefused, "cannot write %s: %s; no result file was written", pointPath.c_str(),
                   error.c_str());
    }
    // More workers than runs would be idle, so 8 jobs for 3 runs are reported as 3.
    printSummary(out, o, std::min(o.jobs, plan.runs), stats.summary(), stepPath, pointPath);
    return kBalanceDone;
}
