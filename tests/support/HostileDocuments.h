#pragma once

// Small documents of each kind that JUCE 7's readers cannot take, shared by the tests of the
// input guard (which names the reason for each), of the processor's state and preset
// loading and of the layout loader (which must refuse each without harm, in bounded time).

#include <ostream>
#include <string>
#include <vector>

#include "guard/InputGuard.h"

namespace InputGuard
{
// Lets GoogleTest name a refusal's reason in its messages.
inline void PrintTo (Problem p, std::ostream* os) { *os << describe (p); }
} // namespace InputGuard

namespace vtest
{
struct HostileDocument
{
    const char* what;
    std::string text;
    InputGuard::Problem problem;
};

inline std::string nested (const std::string& open, const std::string& close, int depth, const std::string& inside = {})
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    s += inside;
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

// Parameter documents as a state or a preset file could hold them. Every one of them either
// hangs, crashes, reads another file, reads past its buffer, overflows an int or changes
// on a round trip when JUCE's reader gets it as it is.
inline std::vector<HostileDocument> hostileXml()
{
    using P = InputGuard::Problem;
    const std::string param = R"(<PARAM id="mix" value="0.25"/>)";

    return {
        // JUCE's reader skips the instruction, finds text, goes back to the instruction and
        // loops there forever.
        { "processing instruction before text", "<PARAMS><?x?>a</PARAMS>", P::processingInstruction },
        { "processing instruction between entries", "<PARAMS>" + param + "<?x y?>" + param + "</PARAMS>", P::processingInstruction },
        { "processing instruction before the root", "<?php echo 1 ?><PARAMS>" + param + "</PARAMS>", P::processingInstruction },
        { "declaration that is not first", " <?xml version=\"1.0\"?><PARAMS/>", P::processingInstruction },
        { "instruction that only starts like a declaration", "<?xml-stylesheet href=\"a\"?><PARAMS/>", P::processingInstruction },
        // Expands the entity into itself until the stack runs out.
        { "entity that refers to itself",
          "<!DOCTYPE PARAMS [<!ENTITY a \"&a;\">]><PARAMS><PARAM id=\"mix\" value=\"&a;\"/></PARAMS>", P::doctypeOrEntity },
        // Reads the named file whole: /dev/zero never ends, any other file lends its first
        // token to an entry that every later state keeps.
        { "DTD naming an endless file", "<!DOCTYPE PARAMS SYSTEM \"/dev/zero\"><PARAMS><PARAM id=\"&x;\" value=\"1\"/></PARAMS>",
          P::doctypeOrEntity },
        { "DTD naming a local file", "<!DOCTYPE PARAMS SYSTEM \"/etc/hostname\"><PARAMS><PARAM id=\"&h;\" value=\"1\"/></PARAMS>",
          P::doctypeOrEntity },
        { "parameter entity naming a file",
          "<!DOCTYPE PARAMS [<!ENTITY % f SYSTEM \"/dev/zero\"> %f;]><PARAMS><PARAM id=\"&g;\"/></PARAMS>", P::doctypeOrEntity },
        { "entity declaration inside the root", "<PARAMS><!ENTITY x \"y\">" + param + "</PARAMS>", P::doctypeOrEntity },
        { "undeclared entity in a value", "<PARAMS><PARAM id=\"mix\" value=\"&x;\"/></PARAMS>", P::entityReference },
        { "undeclared entity between entries", "<PARAMS>&x;" + param + "</PARAMS>", P::entityReference },
        // The reader steps over a lead byte's continuation bytes without looking.
        { "lead byte cut off at the end", "<PARAMS>" + param + "</PARAMS>\xE2", P::badUtf8 },
        { "lead byte cut off in a value", "<PARAMS><PARAM id=\"mix\" value=\"\xF0\x9F\"/></PARAMS>", P::badUtf8 },
        { "lead byte before the closing quote", "<PARAMS><PARAM id=\"\xE2\" value=\"1\"/></PARAMS>", P::badUtf8 },
        { "stray continuation byte", "<PARAMS>\x80</PARAMS>", P::badUtf8 },
        { "overlong encoding", "<PARAMS><PARAM id=\"\xC0\xAF\" value=\"1\"/></PARAMS>", P::badUtf8 },
        { "encoded surrogate", "<PARAMS><PARAM id=\"\xED\xA0\x80\" value=\"1\"/></PARAMS>", P::badUtf8 },
        { "beyond U+10FFFF", "<PARAMS><PARAM id=\"\xF4\x90\x80\x80\" value=\"1\"/></PARAMS>", P::badUtf8 },
        { "byte that is never UTF-8", "<PARAMS a=\"\xFF\"/>", P::badUtf8 },
        { "UTF-16 text", std::string ("\xFF\xFE<\0P\0/\0>\0", 10), P::badUtf8 },
        { "zero byte inside", std::string ("<PARAMS>\0", 9) + param + "</PARAMS>", P::forbiddenCharacter },
        { "control character", "<PARAMS a=\"\x01\"/>", P::forbiddenCharacter },
        { "reference to character 0", "<PARAMS><PARAM id=\"mix&#0;\" value=\"1\"/></PARAMS>", P::forbiddenCharacter },
        { "reference to a surrogate", "<PARAMS><PARAM id=\"&#xD800;\" value=\"1\"/></PARAMS>", P::forbiddenCharacter },
        { "reference beyond U+10FFFF", "<PARAMS><PARAM id=\"&#1114112;\" value=\"1\"/></PARAMS>", P::forbiddenCharacter },
        { "reference to U+FFFF", "<PARAMS><PARAM id=\"&#xFFFF;\" value=\"1\"/></PARAMS>", P::forbiddenCharacter },
        // JUCE gathers an exponent's digits in an int.
        { "ten-digit exponent", "<PARAMS><PARAM id=\"mix\" value=\"1e1234567890\"/></PARAMS>", P::numberTooLong },
        { "signed long exponent", "<PARAMS><PARAM id=\"mix\" value=\"0.5E-99999\"/></PARAMS>", P::numberTooLong },
        { "exponent after a bare point", "<PARAMS><PARAM id=\"mix\" value=\"0.e12345\"/></PARAMS>", P::numberTooLong },
        { "exponent written as references", "<PARAMS><PARAM id=\"mix\" value=\"1&#101;&#49;234567890\"/></PARAMS>", P::numberTooLong },
        { "endless mantissa", "<PARAMS><PARAM id=\"mix\" value=\"" + std::string (65, '7') + "\"/></PARAMS>", P::numberTooLong },
        // Read with its first value, saved with its last.
        { "repeated value", "<PARAMS><PARAM id=\"mix\" value=\"0.1\" value=\"0.9\"/></PARAMS>", P::repeatedAttribute },
        { "repeated id", "<PARAMS><PARAM id=\"mix\" value=\"0.1\" id=\"drive\"/></PARAMS>", P::repeatedAttribute },
        { "repeated attribute on the root", "<PARAMS a=\"1\" b=\"2\" a=\"3\">" + param + "</PARAMS>", P::repeatedAttribute },
        // Each level costs the reader a stack frame or two.
        { "elements nested past the limit", "<PARAMS>" + nested ("<a>", "</a>", InputGuard::maxDepth) + "</PARAMS>", P::tooDeep },
        { "more than the size limit",
          "<PARAMS>" + param + std::string (InputGuard::maxXmlBytes, ' ') + "</PARAMS>", P::tooLarge },
    };
}

// Layout descriptions JUCE's JSON reader cannot take.
inline std::vector<HostileDocument> hostileJson()
{
    using P = InputGuard::Problem;
    const auto skin = [] (const std::string& r) {
        return "{ \"S\": { \"knobs\": { \"k\": { \"center\": [ 1, 2 ], \"r\": " + r + " } } } }";
    };

    return {
        // The reader recurses once per level.
        { "arrays nested thirty thousand deep", nested ("[", "]", 30000), P::tooDeep },
        { "objects nested past the limit", nested ("{\"a\":", "}", InputGuard::maxDepth + 1, "1"), P::tooDeep },
        // Integers are gathered in a 64-bit int, exponents in an int.
        { "nineteen-digit integer", skin ("9999999999999999999"), P::numberTooLong },
        { "negative nineteen-digit integer", skin ("-1234567890123456789"), P::numberTooLong },
        { "long integer before a fraction", skin ("12345678901234567890.5"), P::numberTooLong },
        { "ten-digit exponent", skin ("1e1234567890"), P::numberTooLong },
        { "ten-digit exponent in a string", skin ("\"1e1234567890\""), P::numberTooLong },
        { "exponent in a string written with escapes", skin ("\"1\\u00651234567890\""), P::numberTooLong },
        { "lead byte cut off at the end", skin ("1") + "\xE2", P::badUtf8 },
        { "lead byte cut off in a name", "{ \"S\xC3\": 1 }", P::badUtf8 },
        { "zero byte", std::string ("{ \"S\": \0 }", 10), P::forbiddenCharacter },
        { "escaped zero", "{ \"S\\u0000\": 1 }", P::forbiddenCharacter },
        { "escaped lone surrogate", "{ \"S\\uD800\": 1 }", P::forbiddenCharacter },
        { "more than the size limit", skin ("1") + std::string (InputGuard::maxJsonBytes, ' '), P::tooLarge },
    };
}
} // namespace vtest
