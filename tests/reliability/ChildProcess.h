#pragma once
// A program started by a test: its standard output comes back through a pipe, and it can be
// killed at any moment, as a power cut or a crash would stop it.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace kelvara::test {

class ChildProcess {
public:
    // Starts `argv[0]` with `argv` and the extra environment `env` (added to this process's).
    // Standard error goes to `stderrFile` when given, else it is inherited.
    ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {},
                 const std::string& stderrFile = "");
    // Kills and reaps a child still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The next line of output (without its line feed); false at the end of the output or after
    // `seconds` of real time without a whole line.
    bool readLine(std::string& line, double seconds);
    // Every whole line written so far, reading until the end of the output (after a kill).
    std::vector<std::string> drainLines();
    // Sends `signal` and waits for the end; returns the wait status.
    int killAndWait(int signal);
    // Waits for the end; returns the wait status, or -1 after `seconds` of real time.
    int wait(double seconds);

private:
    bool fill(double seconds);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool ended_ = false;  // the pipe reached its end
    bool reaped_ = false;
};

// Resident memory of a process in KiB (from /proc); 0 when it cannot be read.
long residentKiB(pid_t pid);
long residentKiBOfSelf();

// Under the sanitizers resident memory grows with their own bookkeeping (allocation stacks, the
// quarantine of freed blocks, per-thread caches); there LeakSanitizer finds leaks when a program
// ends, and resident memory tells nothing.
#ifdef KELVARA_SANITIZED
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif
// How much a long run's resident memory may grow between its warm start and its end.
constexpr long kAllowedGrowthKiB = 8 * 1024;

}  // namespace kelvara::test
