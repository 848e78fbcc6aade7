// Shows that the fuzz targets' write guard works: under the guard a write inside the
// temporary folder goes through, and a write beside it ends the process before the file
// exists. The escaping write runs in a child process, which must die of the guard's abort.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "FuzzSupport.h"

int main()
{
    vfuzz::setUpSandbox();
    const auto inside = vfuzz::sandbox() / "inside.txt";
    const auto outside = vfuzz::sandbox().parent_path() / ("vellomar-write-guard-check-" + std::to_string (getpid()));

    {
        vfuzz::WriteGuardScope guard;
        std::ofstream (inside) << "allowed";
    }
    if (! std::filesystem::exists (inside))
    {
        std::puts ("FAILED: a write inside the temporary folder did not go through");
        return 1;
    }

    const pid_t child = fork();
    if (child == 0)
    {
        vfuzz::WriteGuardScope guard;
        std::ofstream (outside) << "should never be written";
        _exit (0);
    }

    int status = 0;
    waitpid (child, &status, 0);
    const bool written = std::filesystem::exists (outside);
    std::filesystem::remove (outside);

    if (written || ! WIFSIGNALED (status) || WTERMSIG (status) != SIGABRT)
    {
        std::printf ("FAILED: the write outside the temporary folder %s, and the writer %s\n",
                     written ? "happened" : "did not happen", WIFSIGNALED (status) ? "was killed" : "ended normally");
        return 1;
    }

    std::puts ("the write guard stopped a write outside the temporary folder");
    return 0;
}
