#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

// libFuzzer's entry points, which every target defines.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

// What every fuzz target shares: a private home folder, a guard that fails the run when the
// code under test writes outside it, and a check that fails the run with a message.
namespace vfuzz
{
// Reports the broken invariant and aborts, which libFuzzer records as a crash with the input.
[[noreturn]] void fail (const std::string& message);

// Makes a fresh temporary folder, points HOME and the XDG folders into it (so user presets,
// settings and marker files land there), and removes it when the process ends. Call once,
// from LLVMFuzzerInitialize with its arguments, before anything asks JUCE for a special
// folder. The folder of libFuzzer's -artifact_prefix (or -exact_artifact_path) stays
// writable too, so a crash can still leave its input there.
void setUpSandbox (int argc = 0, char** argv = nullptr);

// The sandbox folder (its real path, symbolic links resolved).
const std::filesystem::path& sandbox();

// Whether a write to this absolute, normalised path is allowed while the guard is on.
bool mayWrite (const std::string& path);

// While one of these lives, any attempt to create, write, rename or remove a file outside
// the sandbox fails the run (tests/fuzz/WriteGuard.cpp watches the C library's calls).
class WriteGuardScope
{
public:
    WriteGuardScope();
    ~WriteGuardScope();

    // Turns the guard off for good, whatever scopes are open: the run is ending.
    static void disarm();
    WriteGuardScope (const WriteGuardScope&) = delete;
    WriteGuardScope& operator= (const WriteGuardScope&) = delete;
};
} // namespace vfuzz

#define FUZZ_CHECK(condition, details)                                                        \
    do                                                                                        \
    {                                                                                         \
        if (! (condition))                                                                    \
        {                                                                                     \
            std::ostringstream fuzzMessage_;                                                  \
            fuzzMessage_ << __FILE__ << ":" << __LINE__ << ": " #condition ": " << details;   \
            vfuzz::fail (fuzzMessage_.str());                                                 \
        }                                                                                     \
    } while (false)
