/*
 * Turns the version file into a decision in three steps: readAtMost bounds the download to text,
 * versionFromBody pulls the version out of that text, and isNewer compares that version part by
 * part with the running one.
 */
#include "update/VersionCheck.h"

#include "guard/InputGuard.h"

#include <vector>

namespace VersionCheck
{
std::optional<juce::String> readAtMost (juce::InputStream& in, int maxBytes)
{
    if (maxBytes < 0)
        return std::nullopt;

    // One byte more than allowed, so a stream that fills the whole buffer is known to be too long:
    // with maxBytes 4096, reading 4097 bytes gives nothing.
    std::vector<char> buffer ((size_t) maxBytes + 1);
    const int capacity = (int) buffer.size();
    int filled = 0;

    while (filled < capacity)
    {
        const int got = in.read (buffer.data() + filled, capacity - filled);
        // Zero or a negative count ends the loop as the end of the stream, and the bytes read so
        // far are taken as the whole content.
        if (got <= 0)
            break;
        filled += got;
    }

    if (filled > maxBytes)
        return std::nullopt;

    // The same decoding as InputStream::readEntireStreamAsString: UTF-8, or UTF-16 when
    // the text starts with its byte-order mark.
    return juce::String::createStringFromData (buffer.data(), filled);
}

juce::String versionFromBody (const juce::String& body)
{
    if (! InputGuard::isSafeJsonText (body.toRawUTF8(), body.getNumBytesAsUTF8()))
        return {};

    juce::var root;
    if (juce::JSON::parse (body, root).failed() || ! root.isObject())
        return {};

    const auto version = root.getProperty ("version", juce::var());
    // Only these four kinds give text; every other kind falls through to the empty result.
    if (version.isString() || version.isInt() || version.isInt64() || version.isDouble())
        return version.toString();

    return {};
}

int partValue (const juce::String& part)
{
    auto p = part.getCharPointer().findEndOfWhitespace();

    const bool negative = *p == '-';
    if (negative || *p == '+')
        ++p;

    juce::uint32 value = 0;
    // The value is unsigned so that long digit runs wrap instead of overflowing, and 0u - value
    // negates it the same way.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + (juce::uint32) (*p - '0');

    if (negative)
        value = 0u - value;

    return (int) value;
}

bool isNewer (const juce::String& candidate, const juce::String& current)
{
    if (candidate.isEmpty())
        return false;

    const auto ours = juce::StringArray::fromTokens (current, ".", "");
    const auto theirs = juce::StringArray::fromTokens (candidate, ".", "");

    for (int i = 0; i < juce::jmax (ours.size(), theirs.size()); ++i)
    {
        // StringArray gives an empty string past its end, which reads as 0.
        const int a = partValue (theirs[i]);
        const int b = partValue (ours[i]);
        // The first differing part decides: "1.10" against "1.9" compares 10 with 9 and is newer.
        if (a != b)
            return a > b;
    }

    return false;
}
} // namespace VersionCheck
