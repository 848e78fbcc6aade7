#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// What the update check does with the maker's version file once it has a stream to it:
// read it with a bound, pull the version out of it and compare that with our own. No
// network and no window here, so all of it is tested with plain strings and streams.
namespace VersionCheck
{
// A version file is a few dozen bytes; an answer longer than this is not one (a wrong
// page, a runaway server) and counts as no answer.
inline constexpr int maxFileBytes = 4096;

// The whole content of `in` as text when it holds at most `maxBytes` bytes. Reads in a
// loop into one buffer of maxBytes + 1 and stops as soon as that is full, so an endless
// stream costs no more than that; a longer content gives nothing.
std::optional<juce::String> readAtMost (juce::InputStream& in, int maxBytes);

// The "version" entry of a version file: a string as it stands, a number as its decimal
// text. Empty when the body is not a JSON object, lacks the entry, or the entry is of
// another kind (true, null, an array or an object name no release). The body passes the
// project's input guard before JUCE's JSON reader sees it: that reader recurses once per
// level (a body of brackets runs the check's thread out of stack) and overflows on long
// integers (which would turn into a made-up version).
juce::String versionFromBody (const juce::String& body);

// The value of one dotted part: leading white space skipped, an optional sign, then
// decimal digits up to the first other character (so "2rc" is 2, "beta" and "" are 0).
// Wraps at 32 bits instead of overflowing.
int partValue (const juce::String& part);

// Whether `candidate` names a later release than `current`: both split at '.', empty
// parts kept, parts compared as numbers from the left, missing parts counting as 0 (so
// "1.0" equals "1.0.0" and "1.0.0.1" is newer). An empty candidate is never newer.
bool isNewer (const juce::String& candidate, const juce::String& current);
} // namespace VersionCheck
