/*
 * Tests checkJsonText from four sides: each hostile document is refused with the problem it is
 * tagged with, the compiled-in layout passes, a list of texts that are not JSON are all refused as
 * malformed, and texts at the limits are accepted and also parsed by JUCE's JSON reader. Every
 * case runs under SCOPED_TRACE, so a failure names its input.
 */
#include <gtest/gtest.h>

#include <string>

#include <BinaryData.h>
#include <juce_core/juce_core.h>

#include "guard/InputGuard.h"
#include "support/HostileDocuments.h"

namespace
{
using InputGuard::Problem;

// Passes the string's own size, so the guard reads exactly these bytes and never depends on a
// terminating zero.
Problem check (const std::string& text)
{
    return InputGuard::checkJsonText (text.data(), text.size());
}

TEST (JsonGuard, RefusesEachKindOfHostileDocumentForItsReason)
{
    for (const auto& doc : vtest::hostileJson())
    {
        SCOPED_TRACE (doc.what);
        EXPECT_EQ (check (doc.text), doc.problem);
    }
}

TEST (JsonGuard, TheCompiledInLayoutPasses)
{
    EXPECT_EQ (InputGuard::checkJsonText (BinaryData::layout_json, (size_t) BinaryData::layout_jsonSize),
               Problem::none);
}

TEST (JsonGuard, RefusesWhatIsNotJson)
{
    const char* cases[] = {
        "",
        "  ",
        "1",
        "\"a\"",
        "null",
        "{",
        "{ \"a\": 1 ",
        "{ \"a\" 1 }",
        "{ a: 1 }",
        "{ \"\": 1 }",
        "{ 'a': 1 }",
        "{ \"a\": 1, }",
        "[ 1, ]",
        "[ 1 2 ]",
        "{ \"a\": 1 } trailing",
        "{ \"a\": 1 }{}",
        "[ 01 ]",
        "[ -x ]",
        "[ - 1 ]",
        "[ +1 ]",
        "[ 1. ]",
        "[ .5 ]",
        "[ 1e ]",
        "[ 1e+ ]",
        "[ tru ]",
        "[ True ]",
        "[ \"unterminated ]",
        "[ \"bad escape \\a\" ]",
        "[ \"short \\u12\" ]",
        "[ \"raw\ttab\" ]",
        "[ \"raw\nnewline\" ]",
    };

    for (const char* text : cases)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (check (text), Problem::malformed);
    }

    // A null pointer with zero length is refused the same way as the empty string.
    EXPECT_EQ (InputGuard::checkJsonText (nullptr, 0), Problem::malformed);
    // White space is what JSON calls white space; JUCE's reader would also skip these.
    EXPECT_EQ (check ("\x0B[ 1 ]"), Problem::forbiddenCharacter);
    // A form feed after the document is refused like the vertical tab before it, as
    // forbiddenCharacter rather than malformed.
    EXPECT_EQ (check ("[ 1 ]\x0C"), Problem::forbiddenCharacter);
}

TEST (JsonGuard, AcceptsJsonInsideTheLimits)
{
    // The last three cases sit on the edges: a fraction of exactly maxDigitRun digits, arrays
    // nested exactly maxDepth deep, and objects nested maxDepth - 1 deep around an inner [] so the
    // total is again maxDepth.
    const std::string cases[] = {
        "{}",
        "[]",
        " \r\n\t{ \"a\" : [ 1 , -2 , 0 , -0 , 1.5 , 2e10 , 3E-4 , 4.25e+3 , true , false , null ] } \n",
        "{ \"a\": 1, \"a\": 2 }", // a repeated name: the reader keeps the last
        "[ 123456789012345678, -123456789012345678, 1e9999, 1." + std::string (InputGuard::maxDigitRun, '5') + " ]",
        "[ \"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u00e9 \\uFFFF gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80\" ]",
        "[ \"e1234567890\", \"1e9999\" ]",
        vtest::nested ("[", "]", InputGuard::maxDepth),
        vtest::nested ("{\"a\":", "}", InputGuard::maxDepth - 1, "[]"),
    };

    for (const auto& text : cases)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (check (text), Problem::none);
        // Acceptance only counts if JUCE's own reader also parses every accepted case.
        juce::var result;
        EXPECT_TRUE (juce::JSON::parse (juce::String::fromUTF8 (text.data(), (int) text.size()), result).wasOk());
    }
}
} // namespace
