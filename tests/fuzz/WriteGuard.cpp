// The C library's file-changing calls, seen before they happen. Defining them here puts them
// ahead of the C library (and of the sanitizers' weak interceptors) for every caller in the
// process, JUCE and the C++ library included; each one checks its path while a
// WriteGuardScope lives and then hands the call on to the C library's own function.
//
// Built without _FORTIFY_SOURCE (see CMakeLists.txt) so the C library's headers declare
// these as plain functions.
#include "FuzzSupport.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A plain flag, not a count: any WriteGuardScope's destructor clears it, whichever other scope is
// still alive.
std::atomic<bool> armed { false };
// Set by disarm and never cleared, so after it every check returns at once for the rest of the
// process.
std::atomic<bool> ending { false };

// A relative path is joined to the working folder, or to the folder a directory descriptor names
// through /proc/self/fd. lexically_normal then folds "." and ".." without touching the disk, so
// symbolic links stay unresolved: working folder /tmp/box and path "../x" give "/tmp/x".
std::string absolutePath (int directory, const char* path)
{
    std::string base;
    if (path[0] != '/')
    {
        char buffer[PATH_MAX];
        if (directory == AT_FDCWD)
        {
            if (getcwd (buffer, sizeof (buffer)) != nullptr)
                base = buffer;
        }
        else
        {
            char link[64];
            std::snprintf (link, sizeof (link), "/proc/self/fd/%d", directory);
            // readlink writes no terminating NUL, so the returned length bounds the copy; one byte
            // is kept back from the buffer.
            const auto length = readlink (link, buffer, sizeof (buffer) - 1);
            // If getcwd or readlink fails, base stays empty and becomes "/", so the path is read
            // from the root.
            if (length > 0)
                base.assign (buffer, (size_t) length);
        }
        base += "/";
    }
    return std::filesystem::path (base + path).lexically_normal().string();
}

void check (const char* call, int directory, const char* path)
{
    // A null path is left to the real call to refuse.
    if (! armed.load() || ending.load() || path == nullptr)
        return;

    const auto where = absolutePath (directory, path);
    if (vfuzz::mayWrite (where))
        return;

    // check runs before the call is handed on, so a refused path is reported before the C library
    // acts on it.
    vfuzz::fail (std::string (call) + " outside the temporary folder: " + where);
}

bool writes (int flags)
{
    // O_RDONLY is zero, so a read-only open sets none of these bits and goes unchecked; any one of
    // them, O_RDWR included, counts as a write.
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
}

bool writes (const char* mode)
{
    // "r" and "rb" pass unchecked; "w", "a", "r+" and "wb" are checked.
    return mode != nullptr && std::strpbrk (mode, "wa+") != nullptr;
}

template <typename Function>
Function next (const char* name)
{
    // RTLD_NEXT finds the next definition of the name after this object, the one this definition
    // stands in front of.
    return reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
}

// The mode argument is read only when O_CREAT or O_TMPFILE is set, as only then does the caller
// pass one. It is read as unsigned int, the type a mode_t argument arrives as through "...".
// Otherwise 0 is handed on.
mode_t modeArgument (int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t) va_arg (args, unsigned int) : 0;
}
} // namespace

namespace vfuzz
{
WriteGuardScope::WriteGuardScope() { armed.store (true); }
WriteGuardScope::~WriteGuardScope() { armed.store (false); }
void WriteGuardScope::disarm() { ending.store (true); }
} // namespace vfuzz

// The C library's names and signatures, one definition each.
#define VFUZZ_FORWARD(name, type) static const auto real = next<type> (#name)

// C linkage, so these definitions carry the C library's own symbol names.
extern "C"
{
int open (const char* path, int flags, ...)
{
    va_list args;
    va_start (args, flags);
    const mode_t mode = modeArgument (flags, args);
    va_end (args);
    if (writes (flags))
        check ("open", AT_FDCWD, path);
    // The static local runs dlsym once per function, on its first call.
    VFUZZ_FORWARD (open, int (*) (const char*, int, ...));
    // Always passes a third argument; the callee reads it only when the flags ask for a mode.
    return real (path, flags, mode);
}

int open64 (const char* path, int flags, ...)
{
    va_list args;
    va_start (args, flags);
    const mode_t mode = modeArgument (flags, args);
    va_end (args);
    if (writes (flags))
        check ("open64", AT_FDCWD, path);
    VFUZZ_FORWARD (open64, int (*) (const char*, int, ...));
    return real (path, flags, mode);
}

int openat (int directory, const char* path, int flags, ...)
{
    va_list args;
    va_start (args, flags);
    const mode_t mode = modeArgument (flags, args);
    va_end (args);
    // The directory descriptor goes with the path, so a relative path is resolved against that
    // folder, not the working one.
    if (writes (flags))
        check ("openat", directory, path);
    VFUZZ_FORWARD (openat, int (*) (int, const char*, int, ...));
    return real (directory, path, flags, mode);
}

int openat64 (int directory, const char* path, int flags, ...)
{
    va_list args;
    va_start (args, flags);
    const mode_t mode = modeArgument (flags, args);
    va_end (args);
    if (writes (flags))
        check ("openat64", directory, path);
    VFUZZ_FORWARD (openat64, int (*) (int, const char*, int, ...));
    return real (directory, path, flags, mode);
}

int creat (const char* path, mode_t mode)
{
    // Checked whatever the mode, as creat always creates or truncates.
    check ("creat", AT_FDCWD, path);
    VFUZZ_FORWARD (creat, int (*) (const char*, mode_t));
    return real (path, mode);
}

int creat64 (const char* path, mode_t mode)
{
    check ("creat64", AT_FDCWD, path);
    VFUZZ_FORWARD (creat64, int (*) (const char*, mode_t));
    return real (path, mode);
}

FILE* fopen (const char* path, const char* mode)
{
    if (writes (mode))
        check ("fopen", AT_FDCWD, path);
    VFUZZ_FORWARD (fopen, FILE* (*) (const char*, const char*));
    return real (path, mode);
}

FILE* fopen64 (const char* path, const char* mode)
{
    if (writes (mode))
        check ("fopen64", AT_FDCWD, path);
    VFUZZ_FORWARD (fopen64, FILE* (*) (const char*, const char*));
    return real (path, mode);
}

FILE* freopen (const char* path, const char* mode, FILE* stream)
{
    if (writes (mode))
        check ("freopen", AT_FDCWD, path);
    VFUZZ_FORWARD (freopen, FILE* (*) (const char*, const char*, FILE*));
    return real (path, mode, stream);
}

int mkdir (const char* path, mode_t mode)
{
    check ("mkdir", AT_FDCWD, path);
    VFUZZ_FORWARD (mkdir, int (*) (const char*, mode_t));
    return real (path, mode);
}

int mkdirat (int directory, const char* path, mode_t mode)
{
    check ("mkdirat", directory, path);
    VFUZZ_FORWARD (mkdirat, int (*) (int, const char*, mode_t));
    return real (directory, path, mode);
}

int rename (const char* from, const char* to)
{
    // Both names are checked, so neither moving a file out of the temporary folder nor moving one
    // in from outside gets through.
    check ("rename", AT_FDCWD, from);
    check ("rename", AT_FDCWD, to);
    VFUZZ_FORWARD (rename, int (*) (const char*, const char*));
    return real (from, to);
}

int renameat (int fromDirectory, const char* from, int toDirectory, const char* to)
{
    check ("renameat", fromDirectory, from);
    check ("renameat", toDirectory, to);
    VFUZZ_FORWARD (renameat, int (*) (int, const char*, int, const char*));
    return real (fromDirectory, from, toDirectory, to);
}

int unlink (const char* path)
{
    check ("unlink", AT_FDCWD, path);
    VFUZZ_FORWARD (unlink, int (*) (const char*));
    return real (path);
}

int unlinkat (int directory, const char* path, int flags)
{
    // The flags are not looked at: removing a file and removing a folder are both checked.
    check ("unlinkat", directory, path);
    VFUZZ_FORWARD (unlinkat, int (*) (int, const char*, int));
    return real (directory, path, flags);
}

int rmdir (const char* path)
{
    check ("rmdir", AT_FDCWD, path);
    VFUZZ_FORWARD (rmdir, int (*) (const char*));
    return real (path);
}

int remove (const char* path)
{
    check ("remove", AT_FDCWD, path);
    VFUZZ_FORWARD (remove, int (*) (const char*));
    return real (path);
}

int truncate (const char* path, off_t length)
{
    check ("truncate", AT_FDCWD, path);
    VFUZZ_FORWARD (truncate, int (*) (const char*, off_t));
    return real (path, length);
}

int symlink (const char* target, const char* path)
{
    // Only the new link's own path is checked; the target is text stored in the link and is not
    // followed.
    check ("symlink", AT_FDCWD, path);
    VFUZZ_FORWARD (symlink, int (*) (const char*, const char*));
    return real (target, path);
}

int link (const char* target, const char* path)
{
    // Only the new name is checked; the existing file it points at is not written.
    check ("link", AT_FDCWD, path);
    VFUZZ_FORWARD (link, int (*) (const char*, const char*));
    return real (target, path);
}
}
