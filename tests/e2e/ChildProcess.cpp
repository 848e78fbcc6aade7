/*
 * Starts a program in a forked child, with its output and errors sent to a freshly truncated log
 * file and its input read from /dev/null, then follows its end by polling waitpid without
 * blocking. Once exitStatus is set the child counts as reaped: isRunning, waitForExit and stop all
 * go through poll, and the destructor kills and reaps only a child never collected. runToEnd turns
 * one such run into a plain exit code.
 */
#include "ChildProcess.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e
{
namespace
{
using Clock = std::chrono::steady_clock;

// Inherited variables named in changes are dropped and non-empty values are added back, so
// {VL_PRESET: ""} deletes the variable while {HOME: "/t"} replaces it.
std::vector<std::string> mergedEnvironment (const std::map<std::string, std::string>& changes)
{
    std::vector<std::string> merged;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry (*e);
        const auto name = entry.substr (0, entry.find ('='));
        if (changes.count (name) == 0)
            merged.push_back (entry);
    }
    for (const auto& [name, value] : changes)
        if (! value.empty())
            merged.push_back (name + "=" + value);
    return merged;
}
} // namespace

ChildProcess::ChildProcess (std::vector<std::string> arguments,
                            const std::map<std::string, std::string>& environment,
                            std::filesystem::path logFile)
    : log (std::move (logFile))
{
    auto env = mergedEnvironment (environment);
    // These hold raw pointers into env and arguments, so both vectors must stay alive and
    // unchanged until execvpe.
    std::vector<char*> envp, argv;
    for (auto& entry : env)
        envp.push_back (entry.data());
    envp.push_back (nullptr);
    for (auto& argument : arguments)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    const int logFd = ::open (log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t parent = getpid();

    processId = fork();
    if (processId == 0)
    {
        // Whatever happens to the test, nothing it started outlives it.
        prctl (PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal will ever come, so the
        // child quits instead of running unowned.
        if (getppid() != parent)
            _exit (126);
        if (logFd >= 0)
        {
            dup2 (logFd, 1);
            dup2 (logFd, 2);
        }
        const int devNull = ::open ("/dev/null", O_RDONLY);
        if (devNull >= 0)
            dup2 (devNull, 0);
        execvpe (argv[0], argv.data(), envp.data());
        // Reached only when execvpe fails.
        _exit (127);
    }

    if (logFd >= 0)
        ::close (logFd);
}

ChildProcess::~ChildProcess()
{
    // Once reaped, the pid may belong to another process, so only an uncollected child is killed.
    if (processId > 0 && ! exitStatus)
    {
        kill (processId, SIGKILL);
        waitpid (processId, nullptr, 0);
    }
}

bool ChildProcess::isRunning()
{
    poll();
    return processId > 0 && ! exitStatus;
}

std::optional<int> ChildProcess::waitForExit (std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (isRunning() && Clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    return exitStatus;
}

void ChildProcess::stop (std::chrono::milliseconds grace)
{
    if (! isRunning())
        return;
    kill (processId, SIGTERM);
    if (! waitForExit (grace))
    {
        kill (processId, SIGKILL);
        int status = 0;
        waitpid (processId, &status, 0);
        // Setting exitStatus here keeps poll and the destructor from waiting on or killing the
        // reaped pid.
        exitStatus = status;
    }
}

std::string ChildProcess::output() const
{
    std::ifstream in (log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ChildProcess::poll()
{
    if (processId <= 0 || exitStatus)
        return;
    int status = 0;
    if (waitpid (processId, &status, WNOHANG) == processId)
        exitStatus = status;
}

int runToEnd (std::vector<std::string> arguments,
              const std::map<std::string, std::string>& environment,
              const std::filesystem::path& logFile,
              std::chrono::milliseconds timeout)
{
    ChildProcess child (std::move (arguments), environment, logFile);
    const auto status = child.waitForExit (timeout);
    // On a timeout status is empty and the child's destructor kills it.
    if (! status || ! WIFEXITED (*status))
        return -1;
    return WEXITSTATUS (*status);
}
} // namespace e2e
