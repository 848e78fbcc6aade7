// The update check's reading of the maker's version file: any bytes as the body the server
// sent. Reading is bounded, a version only comes out of a body that passes the input guard,
// and the comparison behaves as an order should: nothing is newer than itself, two versions
// are never each newer than the other, an empty text is never newer, and a trailing ".0"
// changes nothing. Nothing is written to disk.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "guard/InputGuard.h"
#include "update/VersionCheck.h"

namespace
{
void checkOrder (const juce::String& a, const juce::String& b)
{
    FUZZ_CHECK (! VersionCheck::isNewer (a, a), "\"" << a << "\" is newer than itself");
    FUZZ_CHECK (! (VersionCheck::isNewer (a, b) && VersionCheck::isNewer (b, a)),
                "\"" << a << "\" and \"" << b << "\" are each newer than the other");
    // An empty text is no version at all (a failed fetch), so ".0" alone is not its equal.
    if (a.isNotEmpty())
        FUZZ_CHECK (VersionCheck::isNewer (a + ".0", b) == VersionCheck::isNewer (a, b),
                    "a trailing .0 changes \"" << a << "\" against \"" << b << "\"");
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    vfuzz::setUpSandbox (*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    vfuzz::WriteGuardScope guard;

    juce::MemoryInputStream in (data, size, false);
    const auto body = VersionCheck::readAtMost (in, VersionCheck::maxFileBytes);
    FUZZ_CHECK (body.has_value() == (size <= (std::size_t) VersionCheck::maxFileBytes),
                size << " bytes " << (body ? "read" : "refused"));
    if (! body)
        return 0;

    const auto version = VersionCheck::versionFromBody (*body);
    if (version.isNotEmpty())
        FUZZ_CHECK (InputGuard::isSafeJsonText (body->toRawUTF8(), body->getNumBytesAsUTF8()),
                    "the version \"" << version << "\" came out of a body the input guard refuses");

    FUZZ_CHECK (! VersionCheck::isNewer ({}, version), "an empty version is newer than \"" << version << "\"");
    checkOrder (version, "1.0.0");
    checkOrder ("1.0.0", version);

    // The body's own first line as a version text: any characters at all.
    const auto line = body->upToFirstOccurrenceOf ("\n", false, false).substring (0, 256);
    checkOrder (line, version.isNotEmpty() ? version : juce::String ("1.0.0"));
    return 0;
}
