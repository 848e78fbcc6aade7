// The temporary home every test binary (and the editor benchmark) runs in, so presets,
// settings and marker files never land in the real user's folders.
#include "support/TestHome.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace vtest
{
std::filesystem::path makeTemporaryFolder (const char* prefix)
{
    const char* tmp = std::getenv ("TMPDIR");
    std::string pattern = std::string (tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    if (mkdtemp (pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

std::filesystem::path testHome()
{
    static const std::filesystem::path home = makeTemporaryFolder ("vellomar-test");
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
