/*
 * Tests readSmallRegularFile against real filesystem entries in a fresh folder under the test
 * home. Regular files up to the limit are read byte for byte, including empty ones and files
 * reached through a symlink. Pipes, device links, folders, missing paths, dangling links and files
 * over the limit are refused, and the output is left empty. The fixture wipes and recreates the
 * folder around each test so no entry carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "guard/SmallFile.h"
#include "support/TestHome.h"

namespace
{
namespace fs = std::filesystem;

class SmallFile : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = vtest::testHome() / "small-file";
        // Removing first clears entries left by an earlier run that stopped before TearDown.
        fs::remove_all (folder);
        fs::create_directories (folder);
    }

    void TearDown() override { fs::remove_all (folder); }

    fs::path write (const char* name, const std::string& contents) const
    {
        const auto path = folder / name;
        // Binary mode keeps the zero and 0xff bytes as written; the temporary stream closes at the
        // end of the statement, so the file is complete before its path is returned.
        std::ofstream (path, std::ios::binary) << contents;
        return path;
    }

    static bool read (const fs::path& path, std::size_t limit, std::string& out)
    {
        return InputGuard::readSmallRegularFile (path.c_str(), limit, out);
    }

    fs::path folder;
};

TEST_F (SmallFile, ReadsRegularFilesUpToTheLimit)
{
    // The explicit length 11 keeps the embedded zero and the 0xff byte, and reading it with a
    // limit equal to its size shows the limit is inclusive.
    const std::string contents ("<PARAMS/>\0\xff", 11);
    std::string out;

    EXPECT_TRUE (read (write ("exact.xml", contents), contents.size(), out));
    EXPECT_EQ (out, contents);

    EXPECT_TRUE (read (write ("empty.xml", ""), 10, out));
    EXPECT_TRUE (out.empty());

    // Through a link, as the preset list follows links.
    fs::create_symlink (folder / "exact.xml", folder / "link.xml");
    EXPECT_TRUE (read (folder / "link.xml", 100, out));
    EXPECT_EQ (out, contents);
}

// None of these may block or run long: each is refused after reading at most limit + 1 bytes.
TEST_F (SmallFile, RefusesWhatIsNotASmallRegularFile)
{
    // A FIFO with no writer would block an ordinary open; the case below expects refusal without
    // blocking.
    ASSERT_EQ (mkfifo ((folder / "pipe.xml").c_str(), 0600), 0);
    fs::create_symlink ("/dev/zero", folder / "zero.xml");
    fs::create_symlink ("/dev/urandom", folder / "random.xml");
    fs::create_directory (folder / "folder.xml");
    fs::create_symlink (folder / "missing.xml", folder / "dangling.xml");

    const struct
    {
        const char* what;
        fs::path path;
    } cases[] = {
        { "one byte over the limit", write ("big.xml", std::string (101, 'x')) },
        { "a named pipe with no writer", folder / "pipe.xml" },
        { "a link to /dev/zero", folder / "zero.xml" },
        { "a link to /dev/urandom", folder / "random.xml" },
        { "a folder", folder / "folder.xml" },
        { "a missing file", folder / "missing.xml" },
        { "a dangling link", folder / "dangling.xml" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Seeding out with text shows that a refusal clears it rather than leaving earlier
        // contents.
        std::string out = "left over";
        EXPECT_FALSE (read (c.path, 100, out));
        EXPECT_TRUE (out.empty());
    }

    std::string out;
    // A null path is refused too.
    EXPECT_FALSE (InputGuard::readSmallRegularFile (nullptr, 100, out));
}
} // namespace
