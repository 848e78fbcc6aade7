#pragma once

#include <cstddef>
#include <string>

namespace InputGuard
{
// Reads a whole file into `contents` when it is a regular file of at most maxBytes, and
// gives false otherwise, in bounded time: a named pipe (which would block until a writer
// came), a device such as /dev/zero (which never ends) or a file larger than the limit is
// refused without reading more than maxBytes + 1 bytes. Symbolic links are followed.
bool readSmallRegularFile (const char* path, std::size_t maxBytes, std::string& contents);
} // namespace InputGuard
