/*
 * Plays the runs of a plan in this process or in forked children, and hands the results to the
 * caller's receiver. A child plays every n-th run and writes one text line per result into its own
 * pipe; the parent polls the pipes, cuts the bytes back into lines and checks that each run
 * arrives in its turn. Problems travel as non-empty strings. The pool's destructor ends and reaps
 * the children still left, so an early return on a problem needs no cleanup of its own.
 */
#include "tools/balance/BalanceWorkers.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A worker's exit statuses besides 0.
constexpr int kNoRunner = 3, kPipeBroken = 4;

// One result per line: run, outcome (0 won, 1 out of moves, 2 "Mix Fail") and the seven figures.
std::string encodeResult(int run, const BalanceRunResult& r) {
    // Nine ints of at most 11 characters, eight blanks, the newline and the terminating zero come
    // to 109 bytes, so no line is cut short.
    char line[160];
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d %d\n", run, int(r.outcome), r.score, r.maxWaves,
                  r.totalWaves, r.movesLeft, r.jokers, r.bombs, r.rockets);
    return line;
}

// Accepts exactly nine fields with one blank between neighbours and nothing after the last. `run`
// and `r` are written only once the whole line has passed, so a refused line leaves them as they
// were.
bool decodeResult(const std::string& line, int& run, BalanceRunResult& r) {
    int fields[9];
    const char* p = line.c_str();
    for (int k = 0; k < 9; ++k) {
        if (k > 0 && *p++ != ' ') return false;
        // strtol would skip blanks and take a sign; a field is an optional '-' and digits.
        if (!(std::isdigit((unsigned char)*p) || (*p == '-' && std::isdigit((unsigned char)p[1])))) return false;
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(p, &end, 10);
        // A long can be wider than an int: where it has 64 bits, 3000000000 parses without an
        // error and would change its value in the cast below.
        if (errno != 0 || v < INT_MIN || v > INT_MAX) return false;
        fields[k] = int(v);
        p = end;
    }
    if (*p != '\0' || fields[1] < 0 || fields[1] > 2) return false;
    run = fields[0];
    r.outcome = BalanceRunResult::Outcome(fields[1]);
    r.score = fields[2];
    r.maxWaves = fields[3];
    r.totalWaves = fields[4];
    r.movesLeft = fields[5];
    r.jokers = fields[6];
    r.bombs = fields[7];
    r.rockets = fields[8];
    return true;
}

// A pipe may take only part of the text, so writing goes on from the first byte not yet taken; an
// interrupting signal is no failure.
bool writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The body of a forked worker; never returns.
[[noreturn]] void workMain(const BalancePlan& plan, const BalanceRunnerFactory& makeRunner, int first, int stride,
                           int fd) {
    std::unique_ptr<BalanceRunner> runner = makeRunner();
    if (!runner) _exit(kNoRunner);
    for (int run = first; run <= plan.runs; run += stride) {
        const BalanceRunResult result = runner->play(plan.levelText, run, runEpoch(plan.epoch, run));
        if (!writeAll(fd, encodeResult(run, result))) _exit(kPipeBroken);
    }
    close(fd);
    // _exit: the worker is a copy of its parent and must not run the parent's exit handlers.
    _exit(0);
}

struct Worker {
    int index = 0;
    pid_t pid = -1;
    int fd = -1;
    int nextRun = 0;  // the run this worker must report next
    std::string pending;
};

std::string exitDescription(int status) {
    if (WIFSIGNALED(status))
        return "was stopped by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoRunner) return "could not make its runner";
    if (WIFEXITED(status) && WEXITSTATUS(status) == kPipeBroken) return "could not send its results";
    return "ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status);
}

class WorkerPool {
public:
    WorkerPool(const BalancePlan& plan, int count) : plan_(plan), count_(count) {}
    ~WorkerPool() { stopAll(); }

    std::string start(const BalanceRunnerFactory& makeRunner) {
        // Buffered output would otherwise be written once more by every worker.
        std::fflush(nullptr);
        for (int w = 0; w < count_; ++w) {
            int fds[2];
            if (pipe2(fds, O_CLOEXEC) != 0) return std::string("cannot open a pipe: ") + std::strerror(errno);
            const pid_t pid = fork();
            if (pid < 0) {
                close(fds[0]);
                close(fds[1]);
                return std::string("cannot start a worker: ") + std::strerror(errno);
            }
            if (pid == 0) {
                close(fds[0]);
                // The child inherits the parent's read ends of the earlier pipes. Kept open, they
                // would let an earlier worker go on writing after the parent has gone, instead of
                // finding its pipe broken.
                for (const Worker& other : workers_) close(other.fd);
                workMain(plan_, makeRunner, w + 1, count_, fds[1]);
            }
            // The child must hold the only write end: with a copy open here, read() would never
            // return 0 and the worker's end would go unnoticed.
            close(fds[1]);
            workers_.push_back({w, pid, fds[0], w + 1, {}});
        }
        return {};
    }

    // Reads every worker's results until all have ended.
    std::string collect(const RunReceiver& receive) {
        while (true) {
            // Built anew in each round because readFrom() may close a pipe. `open[k]` belongs to
            // `polls[k]`, and the pointers stay valid because `workers_` does not grow after
            // start().
            std::vector<pollfd> polls;
            std::vector<Worker*> open;
            for (Worker& w : workers_)
                if (w.fd >= 0) {
                    polls.push_back({w.fd, POLLIN, 0});
                    open.push_back(&w);
                }
            if (polls.empty()) return {};
            if (poll(polls.data(), polls.size(), -1) < 0) {
                if (errno == EINTR) continue;
                return std::string("cannot wait for the workers: ") + std::strerror(errno);
            }
            for (size_t k = 0; k < polls.size(); ++k) {
                if (polls[k].revents == 0) continue;
                if (std::string problem = readFrom(*open[k], receive); !problem.empty()) return problem;
            }
        }
    }

private:
    std::string readFrom(Worker& w, const RunReceiver& receive) {
        char buffer[1 << 14];
        const ssize_t n = read(w.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) return {};
            return workerProblem(w, std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) return finish(w);
        w.pending.append(buffer, size_t(n));
        // A read can end inside a line or bring several. Complete lines are handled here, and an
        // unfinished one such as "4 0 12" waits in `pending` for the next read.
        for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
            const std::string line = w.pending.substr(0, end);
            w.pending.erase(0, end + 1);
            int run = 0;
            BalanceRunResult result;
            if (!decodeResult(line, run, result)) return workerProblem(w, "sent an unreadable result \"" + line + "\"");
            // A pipe keeps its order, so the run due is known: with three workers and eight runs,
            // the worker of index 1 must report 2, then 5, then 8. A gap or a duplicate is caught
            // at once.
            if (run != w.nextRun)
                return workerProblem(w, "reported run " + std::to_string(run) + " where run " +
                                            std::to_string(w.nextRun) + " was due");
            w.nextRun += count_;
            if (!receive(run, result)) return "run " + std::to_string(run) + " was refused";
        }
        return {};
    }

    // The worker closed its pipe: it must have ended well and reported all of its runs.
    std::string finish(Worker& w) {
        close(w.fd);
        w.fd = -1;
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        w.pid = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return workerProblem(w, exitDescription(status));
        if (!w.pending.empty()) return workerProblem(w, "ended in the middle of a result");
        // `nextRun` lies one stride past the last reported run. With eight runs and three workers,
        // index 0 stands at 10 after run 7; a 7 here would mean that run 7 never came.
        if (w.nextRun <= plan_.runs)
            return workerProblem(w, "ended before run " + std::to_string(w.nextRun));
        return {};
    }

    std::string workerProblem(const Worker& w, const std::string& what) const {
        return "worker " + std::to_string(w.index + 1) + " of " + std::to_string(count_) + " " + what;
    }

    // After a full collection every `fd` and `pid` is -1 and nothing happens here. Otherwise each
    // child left is signalled and then waited for, so that it does not stay behind as a zombie.
    void stopAll() {
        for (Worker& w : workers_) {
            if (w.fd >= 0) close(w.fd);
            w.fd = -1;
            if (w.pid > 0) {
                kill(w.pid, SIGTERM);
                while (waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
                }
                w.pid = -1;
            }
        }
    }

    // Held by reference, so the plan must outlive the pool.
    const BalancePlan& plan_;
    const int count_;
    std::vector<Worker> workers_;
};

}  // namespace

double runEpoch(double epoch, int run) { return epoch + double(run - 1); }

void keepFreedMemoryForRuns() {
    // Pictures of a few hundred kilobytes come from the heap instead of fresh mappings, and the
    // heap is not trimmed between runs.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

std::string playBalanceRuns(const BalancePlan& plan, const BalanceRunnerFactory& makeRunner,
                            const RunReceiver& receive) {
    // More workers than runs would leave some without work: eight jobs for three runs fork three
    // workers.
    const int count = std::min(plan.jobs, plan.runs);
    if (count <= 1) {
        std::unique_ptr<BalanceRunner> runner = makeRunner();
        if (!runner) return "no runner could be made";
        for (int run = 1; run <= plan.runs; ++run)
            if (!receive(run, runner->play(plan.levelText, run, runEpoch(plan.epoch, run))))
                return "run " + std::to_string(run) + " was refused";
        return {};
    }
    WorkerPool pool(plan, count);
    if (std::string problem = pool.start(makeRunner); !problem.empty()) return problem;
    return pool.collect(receive);
}
