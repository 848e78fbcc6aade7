#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Checks for text that comes from outside the program (a plug-in state handed over by a
// host or a state file, a user preset file someone shared, the layout description) before
// JUCE's readers see it. JUCE 7's XML and JSON readers assume well-behaved input: some
// few-byte documents make them loop forever, recurse until the stack runs out, read files
// named in a DTD, read past the end of their buffer or overflow an int. Everything here is
// a pure function over bytes, needing nothing but the standard library, so a fuzz target
// can call it directly.
//
// The rules accept a strict subset of XML and JSON that holds everything the program
// writes itself (JUCE's XML writer with its default header, and the compiled-in layout
// description), and refuse the rest rather than trying to repair it.
namespace InputGuard
{
// Why a text was refused; `none` means it may be handed to JUCE's reader.
enum class Problem
{
    none,
    tooLarge,              // more than the size limit
    badUtf8,               // broken UTF-8: cut-off, overlong or surrogate sequences, beyond U+10FFFF
    forbiddenCharacter,    // NUL, other control characters, U+FFFE and U+FFFF, raw or as a reference
    doctypeOrEntity,       // a markup declaration: <!DOCTYPE ...>, <!ENTITY ...> and the like
    processingInstruction, // <? ... ?> anywhere but a leading XML declaration
    entityReference,       // &name; other than the five predefined XML entities
    repeatedAttribute,     // one attribute name twice on one element
    numberTooLong,         // a digit run or exponent longer than JUCE's number readers survive
    tooDeep,               // more nested elements, objects or arrays than the limit
    malformed              // anything else outside the accepted grammar
};

const char* describe (Problem) noexcept;

// Limits. The product's own files are far inside them: a state or preset of the twelve
// parameters is about 1.3 KB, two levels deep; the layout description is about 3.4 KB and
// four levels deep; the numbers the product writes have at most 20 digits in a row and an
// exponent of at most three digits. The size limits also bound the readers' time: JUCE
// keeps names in sorted arrays and an object's members in a list, so a document of many
// distinct names takes time growing with the square of its size (some 30 ms at 64 KB,
// a second at 256 KB).
inline constexpr std::size_t maxXmlBytes = 64 * 1024;
inline constexpr std::size_t maxJsonBytes = 64 * 1024;
inline constexpr int maxDepth = 32;
// JUCE reads an exponent into an int (ten digits overflow it) and a JSON integer into a
// 64-bit int (19 digits can overflow it).
inline constexpr int maxExponentDigits = 4;
inline constexpr int maxJsonIntegerDigits = 18;
inline constexpr int maxDigitRun = 64;

//==============================================================================
// XML: an optional XML declaration at the very start (<?xml followed by white space), then
// exactly one element, with only white space and comments around it. Names are ASCII
// ([A-Za-z_][A-Za-z0-9_-]*), attribute values are quoted and may use the five predefined
// entities and numeric character references; elements hold only white space, comments and
// other elements (no text, no CDATA). Every decoded attribute value passes the number rule.
Problem checkXmlText (const char* data, std::size_t size) noexcept;
bool isSafeXmlText (const char* data, std::size_t size) noexcept;

// JSON as RFC 8259 has it, with an object or array at the top, nothing but white space after
// it, no empty names, no "\u0000" and no surrogates written as "\u" escapes. Numbers and the decoded contents of strings pass
// the number rule; a repeated name in one object is allowed (the reader keeps the last).
Problem checkJsonText (const char* data, std::size_t size) noexcept;
bool isSafeJsonText (const char* data, std::size_t size) noexcept;

//==============================================================================
// The XML text inside JUCE's binary state wrapper (AudioProcessor::copyXmlToBinary): a
// little-endian magic number, a little-endian length, then that many bytes of text. These
// are exactly the bytes AudioProcessor::getXmlFromBinary would hand to its XML reader; an
// empty view when the data is not such a wrapper (getXmlFromBinary then reads nothing).
std::string_view xmlTextOfBinaryState (const void* data, std::size_t size) noexcept;

// The UTF-8 byte order mark, which a file may start with and the XML reader would not skip
// when it is given the text as a string.
std::string_view withoutUtf8Bom (std::string_view text) noexcept;
} // namespace InputGuard
