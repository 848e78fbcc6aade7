/*
 * Tests VersionCheck's helpers without the network: isNewer and partValue on version texts,
 * versionFromBody on response bodies, and readAtMost on streams. Each test walks a table of cases
 * and names the failing input in its message, so one run reports every mismatch. readAtMost is fed
 * by two local stream doubles: ChunkedStream serves a fixed text in reads of bounded size, and
 * EndlessStream never ends and counts the bytes it hands out.
 */
#include <gtest/gtest.h>

#include "update/VersionCheck.h"

#include <string>

namespace
{
using VersionCheck::maxFileBytes;

// The table sets out the comparison rules by example: parts are compared as numbers, missing parts
// count as 0, and each part is read by partValue's leading-digit rule.
TEST (VersionCheck, ComparesDottedPartsAsNumbers)
{
    struct Case
    {
        const char* candidate;
        const char* current;
        bool newer;
    };

    const Case cases[] = {
        { "1.0.1", "1.0.0", true },
        { "1.1", "1.0.0", true },
        { "2", "1.0.0", true },
        { "1.0.0.1", "1.0.0", true },   // a fourth part counts
        { "10.0.0", "1.0.0", true },
        { "10.0", "9.9", true },        // numbers, not texts: "10" sorts before "9" as text
        { "9.9", "10.0", false },
        { "1.0.0", "1.0.0", false },
        { "1.0", "1.0.0", false },      // missing parts are 0
        { "1", "1.0.0", false },
        { "1.0.0.0.0", "1.0.0", false },
        { "0.9.9", "1.0.0", false },
        { "0.99999", "1.0.0", false },
        { "1.0.0-beta", "1.0.0", false }, // "0-beta" reads 0
        { "1.0.1-rc2", "1.0.0", true },   // "1-rc2" reads 1
        { "v1.1.0", "1.0.0", false },     // a leading letter makes the first part 0
        { "2rc", "1.0.0", true },
        { " 2", "1.0.0", true },          // leading white space is skipped
        { "+2", "1.0.0", true },          // so is a plus sign
        { "-1", "1.0.0", false },
        { "1.-1", "1.0.0", false },
        { "1..2", "1.0.0", true },        // the empty part between the dots is a 0
        { "1.0.", "1.0.0", false },       // and so is the empty last part
        { "beta", "1.0.0", false },
        { "", "1.0.0", false },
        { "", "", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VersionCheck::isNewer (c.candidate, c.current), c.newer)
            << '"' << c.candidate << "\" against \"" << c.current << '"';
}

TEST (VersionCheck, PartValueReadsLeadingDigitsOnly)
{
    struct Case
    {
        const char* part;
        int value;
    };

    // A sign counts only when a digit follows it directly, so "- 5" reads 0, and 2147483647, the
    // largest int, must come back exactly.
    const Case cases[] = { { "0", 0 },   { "7", 7 },    { "42abc", 42 }, { "abc42", 0 }, { "", 0 },
                           { "\t 3", 3 }, { "+5", 5 },   { "-5", -5 },    { "- 5", 0 },   { "0-beta", 0 },
                           { "007", 7 },  { "2147483647", 2147483647 } };

    for (const auto& c : cases)
        EXPECT_EQ (VersionCheck::partValue (c.part), c.value) << '"' << c.part << '"';
}

// Only a string or a number under the root object's exact "version" key counts; any other shape,
// type or unparsable text gives the empty string.
TEST (VersionCheck, VersionComesFromTheRootObjectsVersionEntry)
{
    struct Case
    {
        const char* body;
        const char* version;
    };

    const Case cases[] = {
        { R"({"version":"1.2.3"})", "1.2.3" },
        { R"(  { "version" : "2.0.0" , "notes" : { "fixes" : [1, 2, {"a": []}] } }  )", "2.0.0" },
        { R"({"version":2})", "2" },        // a number stands for its decimal text
        { R"({"version":2.5})", "2.5" },
        { R"({"version":"v1.1.0"})", "v1.1.0" },
        { R"({"Version":"2.0.0"})", "" },   // the key is case-sensitive
        { R"({"latest":"2.0.0"})", "" },
        { R"({"version":true})", "" },
        { R"({"version":null})", "" },
        { R"({"version":{}})", "" },
        { R"({"version":["2.0.0"]})", "" },
        { R"({})", "" },
        { R"([])", "" },
        { R"(["version", "2.0.0"])", "" },
        { R"("2.0.0")", "" },
        { R"(2)", "" },
        { R"({"version":"2.0.0")", "" },    // cut short
        { "<html><body>502 Bad Gateway</body></html>", "" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VersionCheck::versionFromBody (c.body), juce::String (c.version)) << c.body;
}

std::string nested (int depth)
{
    // nested (3) is "[[[]]]": 2 * depth characters.
    return std::string ((size_t) depth, '[') + std::string ((size_t) depth, ']');
}

TEST (VersionCheck, HostileBodiesAreRefusedBeforeParsing)
{
    // Wraps a valid version beside 2000 nested arrays, so even a body with a usable version must
    // come back empty once its nesting is too deep.
    const std::string deep = R"({"version":"2.0.0","x":)" + nested (2000) + "}";

    const std::string cases[] = {
        // JUCE's parser recurses once per level: parsed, these overrun the stack.
        nested (1000000),
        std::string (1000000, '{'),
        // Deep but short enough to have been read.
        deep,
        // JUCE reads integers into 64 bits and exponents into an int, without a check:
        // parsed, these overflow into made-up versions.
        R"({"version":123456789012345678901234567890})",
        R"({"version":"2.0.0","size":99999999999999999999999})",
        R"({"version":1e99999999999})",
    };

    for (const auto& body : cases)
        EXPECT_EQ (VersionCheck::versionFromBody (body), "") << body.substr (0, 60);
}

// Hands out at most `chunk` bytes per read, as a network stream does.
class ChunkedStream : public juce::InputStream
{
public:
    // getTotalLength returns -1 and setPosition refuses, so the reader can neither size the body
    // in advance nor seek.
    ChunkedStream (std::string contentToServe, int chunkSize) : content (std::move (contentToServe)), chunk (chunkSize) {}

    juce::int64 getTotalLength() override { return -1; }
    bool isExhausted() override { return position >= content.size(); }
    juce::int64 getPosition() override { return (juce::int64) position; }
    bool setPosition (juce::int64) override { return false; }

    int read (void* dest, int bytes) override
    {
        // The smallest of the request, the chunk size and what is left; at the end this is 0,
        // which marks the end of the stream.
        const auto n = std::min ({ (size_t) bytes, (size_t) chunk, content.size() - position });
        std::memcpy (dest, content.data() + position, n);
        position += n;
        return (int) n;
    }

private:
    std::string content;
    int chunk;
    size_t position = 0;
};

// Never ends; counts what it has handed out.
class EndlessStream : public juce::InputStream
{
public:
    juce::int64 getTotalLength() override { return -1; }
    bool isExhausted() override { return false; }
    juce::int64 getPosition() override { return served; }
    bool setPosition (juce::int64) override { return false; }

    int read (void* dest, int bytes) override
    {
        // Each read hands out up to 1000 spaces, however many are asked for.
        const int n = std::min (bytes, 1000);
        std::memset (dest, ' ', (size_t) n);
        served += n;
        return n;
    }

    juce::int64 served = 0;
};

TEST (VersionCheck, ReadsWholeBodiesUpToTheLimitAndNoMore)
{
    struct Case
    {
        size_t size;
        int chunk;
        bool accepted;
    };

    // Sizes on both sides of maxFileBytes: a body is accepted exactly when it is no longer than
    // the limit, whatever the read size.
    const Case cases[] = {
        { 0, 4096, true },
        { 19, 4096, true },
        { (size_t) maxFileBytes, 1, true }, // one byte per read: the loop must keep going
        { (size_t) maxFileBytes, 4096, true },
        { (size_t) maxFileBytes, 100000, true },
        { (size_t) maxFileBytes + 1, 1, false },
        { (size_t) maxFileBytes + 1, 100000, false },
        { 1000000, 4096, false },
    };

    for (const auto& c : cases)
    {
        std::string content (c.size, 'x');
        // A letter every seventh byte makes a dropped or reordered chunk show in the comparison,
        // which a run of identical 'x's would hide.
        for (size_t i = 0; i < content.size(); i += 7)
            content[i] = (char) ('a' + (int) (i % 26));

        ChunkedStream in (content, c.chunk);
        const auto text = VersionCheck::readAtMost (in, maxFileBytes);

        ASSERT_EQ (text.has_value(), c.accepted) << c.size << " bytes in reads of " << c.chunk;
        if (c.accepted)
            EXPECT_EQ (text->toStdString(), content);
        else
            EXPECT_LE (in.getPosition(), maxFileBytes + 1) << "read past the limit";
    }
}

TEST (VersionCheck, AnEndlessBodyIsGivenUpAtTheLimit)
{
    EndlessStream in;
    EXPECT_FALSE (VersionCheck::readAtMost (in, maxFileBytes).has_value());
    // Exactly maxFileBytes + 1 bytes served shows the reader stops at the first byte over the
    // limit, even though each read could give up to 1000.
    EXPECT_EQ (in.served, maxFileBytes + 1);
}

TEST (VersionCheck, BodiesAreDecodedAsUtf8)
{
    // The escapes are two-byte UTF-8 sequences; the literal is split so the following "e" is not
    // read as another hex digit of the last escape.
    const std::string body = "{\"version\":\"2.0.0\",\"note\":\"Gr\xc3\xbc\xc3\x9f" "e\"}";
    juce::MemoryInputStream in (body.data(), body.size(), false);

    const auto text = VersionCheck::readAtMost (in, maxFileBytes);
    ASSERT_TRUE (text.has_value());
    // The expected text is the same bytes decoded as UTF-8, so reading them any other way would
    // make the two strings differ.
    EXPECT_EQ (*text, juce::String (juce::CharPointer_UTF8 (body.c_str())));
    EXPECT_EQ (VersionCheck::versionFromBody (*text), "2.0.0");
}
} // namespace
