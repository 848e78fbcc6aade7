#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e
{
// A program started with the test's environment plus the given variables (a variable
// given with an empty value is removed), its output in a log file. It is ended with the
// test: killed when the object goes, and sent SIGTERM by the kernel if the test dies first.
class ChildProcess
{
public:
    ChildProcess (std::vector<std::string> arguments,
                  const std::map<std::string, std::string>& environment,
                  std::filesystem::path logFile);
    ~ChildProcess();

    ChildProcess (const ChildProcess&) = delete;
    ChildProcess& operator= (const ChildProcess&) = delete;

    pid_t pid() const { return processId; }
    bool isRunning();

    // The raw wait status once the process has ended within the time given.
    std::optional<int> waitForExit (std::chrono::milliseconds timeout);

    // Asks the process to end (SIGTERM) and waits; kills it if it does not.
    void stop (std::chrono::milliseconds grace);

    std::string output() const;

private:
    void poll();

    pid_t processId = -1;
    std::filesystem::path log;
    std::optional<int> exitStatus;
};

// Runs a program to its end and returns its exit code (-1 when it could not run or was
// ended by a signal, or did not end within the time given).
int runToEnd (std::vector<std::string> arguments,
              const std::map<std::string, std::string>& environment,
              const std::filesystem::path& logFile,
              std::chrono::milliseconds timeout);
} // namespace e2e
