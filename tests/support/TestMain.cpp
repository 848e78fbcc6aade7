// Shared main for every test binary: before anything else runs, HOME and the XDG folders
// point at a fresh temporary folder, so presets, settings and marker files that the tests
// write never land in the real user's folders, whoever starts the binary and however.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/TestHome.h"

namespace
{
std::filesystem::path makeTemporaryHome()
{
    const char* tmp = std::getenv ("TMPDIR");
    std::string pattern = std::string (tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/vellomar-test-XXXXXX";
    if (mkdtemp (pattern.data()) == nullptr)
        std::abort();
    return pattern;
}
} // namespace

namespace vtest
{
std::filesystem::path testHome()
{
    static const std::filesystem::path home = makeTemporaryHome();
    return home;
}

void pointHomeAt (const std::filesystem::path& home)
{
    std::error_code ec;
    for (const char* sub : { ".config", ".local/share", ".cache", ".local/state", "Documents" })
        std::filesystem::create_directories (home / sub, ec);

    setenv ("HOME", home.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv ("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv ("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv ("XDG_STATE_HOME", (home / ".local/state").c_str(), 1);
}
} // namespace vtest

int main (int argc, char** argv)
{
    vtest::pointHomeAt (vtest::testHome());
    testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ec;
    std::filesystem::remove_all (vtest::testHome(), ec);
    return result;
}
