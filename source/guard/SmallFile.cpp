#include "guard/SmallFile.h"

#if defined(_WIN32)
 #include <fstream>
#else
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace InputGuard
{
#if defined(_WIN32)
bool readSmallRegularFile (const char* path, std::size_t maxBytes, std::string& contents)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
        return false;

    contents.assign (maxBytes + 1, '\0');
    in.read (contents.data(), static_cast<std::streamsize> (contents.size()));
    const auto got = static_cast<std::size_t> (in.gcount());
    contents.resize (got);
    return got <= maxBytes;
}
#else
bool readSmallRegularFile (const char* path, std::size_t maxBytes, std::string& contents)
{
    contents.clear();

    if (path == nullptr)
        return false;

    // Non-blocking, so opening a named pipe returns at once instead of waiting for a writer;
    // the type is then checked on what was opened, not on the name.
    const int fd = ::open (path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;

    struct ::stat info {};
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_size >= 0
           && static_cast<unsigned long long> (info.st_size) <= maxBytes;

    if (ok)
    {
        // One byte more than allowed, in case the file grew since it was measured.
        contents.resize (maxBytes + 1);
        std::size_t got = 0;

        while (got < contents.size())
        {
            const auto n = ::read (fd, contents.data() + got, contents.size() - got);
            if (n > 0)
                got += static_cast<std::size_t> (n);
            else if (n == 0)
                break;
            else if (errno != EINTR)
            {
                ok = false;
                break;
            }
        }

        contents.resize (got);
        ok = ok && got <= maxBytes;
    }

    ::close (fd);

    if (! ok)
        contents.clear();
    return ok;
}
#endif
} // namespace InputGuard
