/*
 * Starts a program with fork and execve, its standard output tied to a pipe, and reads that pipe
 * against time limits. The constructor sets pid_ and out_; readLine and drainLines both pull bytes
 * through fill into buffer_, so text left by one call begins the next. killAndWait and wait share
 * reaped_, because an exit status can be collected once. drainLines reads without a time limit, so
 * the program should be ending or killed by then.
 */
#include "tests/reliability/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace kelvara::test {

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                           const std::string& stderrFile) {
    int fds[2];
    if (argv.empty() || ::pipe2(fds, O_CLOEXEC) != 0) return;
    // Everything the child needs is prepared before the fork: a threaded parent may not allocate after it.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        // An inherited entry whose name is also in env is dropped, so the given value has no
        // rival: with A set to 2 in env, "A=1" is left out and "A=2" is added below.
        if (!env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
    }
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    // Pointers are taken once envText is complete, because growing the vector could move the
    // strings they point into.
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    int errFd = -1;
    if (!stderrFile.empty()) errFd = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        if (errFd >= 0) ::dup2(errFd, STDERR_FILENO);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (errFd >= 0) ::close(errFd);
    if (pid_ < 0) {
        ::close(fds[0]);
        return;
    }
    // The parent's copy of the write end is closed by now; with it open, read would not report the
    // end of the output after the child's exit.
    out_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_) killAndWait(SIGKILL);
    if (out_ >= 0) ::close(out_);
}

bool ChildProcess::fill(double seconds) {
    if (ended_ || out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    // A negative time makes poll wait without limit. The cast rounds down, so 0.0004 s becomes 0
    // ms and poll returns at once.
    int ms = seconds < 0 ? -1 : int(seconds * 1000);
    if (::poll(&p, 1, ms) <= 0) return false;
    char chunk[4096];
    ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    buffer_.append(chunk, size_t(n));
    return true;
}

bool ChildProcess::readLine(std::string& line, double seconds) {
    const auto start = Clock::now();
    for (;;) {
        size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return true;
        }
        double left = seconds - secondsSince(start);
        if (left <= 0 || !fill(left)) {
            // fill can also fail through a signal or a wait rounded to 0 ms; neither ends the
            // output, so the loop goes on until the time is up.
            if (ended_ || secondsSince(start) >= seconds) return false;
        }
    }
}

std::vector<std::string> ChildProcess::drainLines() {
    while (fill(-1)) {
    }
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = buffer_.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(buffer_.substr(from, end - from));
    buffer_.erase(0, from);  // a line cut by the kill is not a line
    return lines;
}

int ChildProcess::killAndWait(int signal) {
    // Once reaped, the process number may belong to another process, so no signal is sent to it.
    if (pid_ <= 0 || reaped_) return -1;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
}

int ChildProcess::wait(double seconds) {
    if (pid_ <= 0 || reaped_) return -1;
    const auto start = Clock::now();
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            reaped_ = true;
            return status;
        }
        // reaped_ stays false on a time-out, so killAndWait or the destructor can still end the
        // child.
        if (secondsSince(start) >= seconds) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    return 0;
}

long residentKiBOfSelf() { return residentKiB(::getpid()); }

}  // namespace kelvara::test
