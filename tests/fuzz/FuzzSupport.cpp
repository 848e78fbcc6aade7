/*
 * Builds the fuzz sandbox and answers the write guard's questions: setUpSandbox records
 * libFuzzer's artifact folder, makes a private temporary folder, points HOME, the XDG folders and
 * TMPDIR into it, and schedules its removal at exit. mayWrite then allows a path only inside that
 * folder or the artifact folder. Before setup both are empty, so it allows nothing.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace vfuzz
{
namespace
{
std::filesystem::path sandboxPath;
std::string artifactFolder;

bool isWithin (const std::string& path, const std::string& folder)
{
    // An empty folder matches nothing; the trailing slash keeps a sibling such as /tmp/ab from
    // counting as inside /tmp/a.
    return ! folder.empty() && (path == folder || path.rfind (folder + "/", 0) == 0);
}

// The folder libFuzzer writes crash inputs to; empty when that is the working folder, which
// the code under test must not write to either.
std::string artifactFolderOf (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument (argv[i]);
        for (const char* option : { "-artifact_prefix=", "-exact_artifact_path=" })
            if (argument.rfind (option, 0) == 0)
            {
                const auto value = argument.substr (std::strlen (option));
                const auto slash = value.rfind ('/');
                // A bare file name puts artifacts in the working folder, which stays unwritable.
                if (slash == std::string::npos)
                    return {};
                std::error_code ec;
                // This is resolved the same way as the sandbox path, so the prefix test compares
                // real paths; on error no artifact folder is allowed.
                const auto folder = std::filesystem::weakly_canonical (std::filesystem::absolute (value.substr (0, slash)), ec);
                return ec ? std::string() : folder.lexically_normal().string();
            }
    }
    return {};
}

void removeSandbox()
{
    std::error_code ec;
    if (! sandboxPath.empty())
        std::filesystem::remove_all (sandboxPath, ec);
}
} // namespace

void fail (const std::string& message)
{
    WriteGuardScope::disarm(); // libFuzzer writes the crashing input out next
    std::fprintf (stderr, "\n==== broken invariant: %s\n", message.c_str());
    std::fflush (stderr);
    std::abort();
}

void setUpSandbox (int argc, char** argv)
{
    // Repeat calls keep the first sandbox and its environment.
    if (! sandboxPath.empty())
        return;

    artifactFolder = artifactFolderOf (argc, argv);

    const char* tmp = std::getenv ("TMPDIR");
    std::string pattern = std::string (tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/vellomar-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then names the created folder.
    if (mkdtemp (pattern.data()) == nullptr)
        fail ("cannot make a temporary folder from " + pattern);

    std::error_code ec;
    sandboxPath = std::filesystem::canonical (pattern, ec);
    if (ec)
        fail ("cannot resolve " + pattern);

    for (const char* sub : { ".config", ".local/share", ".cache", ".local/state", "Documents" })
        std::filesystem::create_directories (sandboxPath / sub, ec);

    setenv ("HOME", sandboxPath.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (sandboxPath / ".config").c_str(), 1);
    setenv ("XDG_DATA_HOME", (sandboxPath / ".local/share").c_str(), 1);
    setenv ("XDG_CACHE_HOME", (sandboxPath / ".cache").c_str(), 1);
    setenv ("XDG_STATE_HOME", (sandboxPath / ".local/state").c_str(), 1);
    setenv ("TMPDIR", sandboxPath.c_str(), 1);
    unsetenv ("VL_PRESET");

    // The abort in fail skips this handler, leaving the folder behind after a crash.
    std::atexit (removeSandbox);
}

const std::filesystem::path& sandbox()
{
    return sandboxPath;
}

bool mayWrite (const std::string& path)
{
    return isWithin (path, sandboxPath.string()) || isWithin (path, artifactFolder);
}
} // namespace vfuzz
