/*
 * Runs the service as a child process on a port the system picks, learns its address from the
 * "listening on " line the child prints, and ends it by signal.
 */
#include "tests/reliability/ServiceProcess.h"

#include <signal.h>

namespace kelvara::test {

bool ServiceProcess::start() {
    process_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        KELVARA_SERVICE_EXECUTABLE, "--port", "0", "--data", data_, "--settings", KELVARA_CONTENT_DIR "/service.json"},
        std::map<std::string, std::string>{}, data_ + "/service.log");
    std::string line;
    const std::string prefix = "listening on ";
    while (process_->readLine(line, 30))
        if (line.rfind(prefix, 0) == 0) {
            root_ = line.substr(prefix.size());
            return true;
        }
    return false;
}

int ServiceProcess::kill() { return process_ ? process_->killAndWait(SIGKILL) : -1; }

int ServiceProcess::stop() {
    if (!process_) return -1;
    ::kill(process_->pid(), SIGTERM);
    int status = process_->wait(60);
    // A service still running 60 seconds after SIGTERM is killed, so the status then shows a
    // signal instead of a clean exit.
    return status == -1 ? process_->killAndWait(SIGKILL) : status;
}

}  // namespace kelvara::test
