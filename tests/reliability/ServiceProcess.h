#pragma once
// The kelvara-service executable on a free loopback port over a storage folder, started by a test
// that may kill it at any moment and start it again on the same storage.
#include <memory>
#include <string>

#include "tests/reliability/ChildProcess.h"

namespace kelvara::test {

class ServiceProcess {
public:
    explicit ServiceProcess(std::string dataFolder) : data_(std::move(dataFolder)) {}
    // Starts the service and waits for it to listen; false when it does not within 30 s.
    bool start();
    // SIGKILL, as a power cut would stop it; returns the wait status.
    int kill();
    // SIGTERM and the wait for a clean end; returns the wait status.
    int stop();
    const std::string& root() const { return root_; }
    ChildProcess* process() { return process_.get(); }

private:
    std::string data_;
    std::string root_;
    std::unique_ptr<ChildProcess> process_;
};

}  // namespace kelvara::test
