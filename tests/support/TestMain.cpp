// Shared main for every test binary: before anything else runs, HOME and the XDG folders
// point at a fresh temporary folder, so presets, settings and marker files that the tests
// write never land in the real user's folders, whoever starts the binary and however.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "support/TestHome.h"

int main (int argc, char** argv)
{
    vtest::pointHomeAt (vtest::testHome());
    testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ec;
    std::filesystem::remove_all (vtest::testHome(), ec);
    return result;
}
