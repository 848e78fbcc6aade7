#include "guard/InputGuard.h"
#include "guard/TextRules.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace InputGuard
{
namespace
{
using detail::isDigit;

constexpr bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool isAsciiLetter (char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isNameStart (char c) noexcept { return isAsciiLetter (c) || c == '_'; }
constexpr bool isNameChar (char c) noexcept { return isNameStart (c) || isDigit (static_cast<unsigned char> (c)) || c == '-'; }

constexpr bool isHexDigit (char c) noexcept
{
    return isDigit (static_cast<unsigned char> (c)) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr std::uint32_t hexValue (char c) noexcept
{
    return isDigit (static_cast<unsigned char> (c)) ? static_cast<std::uint32_t> (c - '0')
         : (c >= 'a' && c <= 'f')                   ? static_cast<std::uint32_t> (c - 'a' + 10)
                                                    : static_cast<std::uint32_t> (c - 'A' + 10);
}

// Every character is well-formed UTF-8 and one XML allows. JUCE's reader steps over a UTF-8
// lead byte's continuation bytes without looking, so a cut-off sequence would take it past
// the end of its buffer.
Problem checkCharacters (const unsigned char* data, std::size_t size) noexcept
{
    for (std::size_t pos = 0; pos < size;)
    {
        std::uint32_t c = 0;

        if (! detail::readUtf8 (data, size, pos, c))
            return Problem::badUtf8;

        if (! detail::isXmlChar (c))
            return Problem::forbiddenCharacter;
    }

    return Problem::none;
}

// The structural pass. The text is known to be valid UTF-8 by now, and every piece of
// markup is ASCII, so it walks bytes: a byte of a multi-byte character is never mistaken
// for markup.
class XmlScanner
{
public:
    XmlScanner (const char* d, std::size_t n) : text (d, n) {}

    Problem run()
    {
        // The only processing instruction allowed is JUCE's XML declaration, first thing in
        // the text. (JUCE's reader skips any other one between elements, and one inside an
        // element followed by text sends it round the same loop forever.)
        if (startsWith ("<?xml") && text.size() > 5 && isSpace (text[5]))
        {
            const auto end = text.find ("?>", 5);
            if (end == std::string_view::npos)
                return Problem::malformed;

            for (std::size_t i = 5; i < end; ++i)
                if (text[i] == '<' || text[i] == '>' || static_cast<unsigned char> (text[i]) >= 0x80)
                    return Problem::malformed;

            pos = end + 2;
        }

        if (! skipMisc())
            return problem;

        if (pos >= text.size() || text[pos] != '<')
            return Problem::malformed;

        if (! element (1))
            return problem;

        if (! skipMisc())
            return problem;

        // Only white space and comments may follow the document element.
        return pos == text.size() ? Problem::none : Problem::malformed;
    }

private:
    bool startsWith (std::string_view s) const noexcept { return text.substr (pos, s.size()) == s; }

    bool fail (Problem p) noexcept
    {
        problem = p;
        return false;
    }

    bool skipSpaces() noexcept
    {
        const auto start = pos;
        while (pos < text.size() && isSpace (text[pos]))
            ++pos;
        return pos > start;
    }

    // White space and comments, as between elements. Stops at anything else, or fails on a
    // processing instruction or a declaration.
    bool skipMisc()
    {
        for (;;)
        {
            skipSpaces();

            if (startsWith ("<!--"))
            {
                // Ends at the first "-->", as it does for JUCE's reader.
                const auto end = text.find ("-->", pos + 4);
                if (end == std::string_view::npos)
                    return fail (Problem::malformed);
                pos = end + 3;
                continue;
            }

            if (startsWith ("<?"))
                return fail (Problem::processingInstruction);

            if (startsWith ("<!"))
                // <!DOCTYPE, <!ENTITY and their kind; anything else after "<!" (a CDATA
                // section, a broken comment) is simply not part of the accepted grammar.
                return fail (pos + 2 < text.size() && isAsciiLetter (text[pos + 2]) ? Problem::doctypeOrEntity
                                                                                      : Problem::malformed);

            return true;
        }
    }

    std::string_view readName() noexcept
    {
        const auto start = pos;
        if (pos < text.size() && isNameStart (text[pos]))
            while (++pos < text.size() && isNameChar (text[pos]))
            {
            }
        return text.substr (start, pos - start);
    }

    bool element (int depth)
    {
        if (depth > maxDepth)
            return fail (Problem::tooDeep);

        ++pos; // '<'
        const auto name = readName();
        if (name.empty())
            return fail (Problem::malformed);

        const auto firstName = names.size();

        for (;;)
        {
            const bool spaced = skipSpaces();

            if (pos >= text.size())
                return fail (Problem::malformed);

            const bool empty = startsWith ("/>");
            if (empty || text[pos] == '>')
            {
                pos += empty ? 2 : 1;

                if (! attributesAreDistinct (firstName))
                    return fail (Problem::repeatedAttribute);
                names.resize (firstName);

                return empty || content (name, depth);
            }

            // Attributes are separated by white space.
            if (! spaced)
                return fail (Problem::malformed);

            const auto attribute = readName();
            if (attribute.empty())
                return fail (Problem::malformed);

            skipSpaces();
            if (pos >= text.size() || text[pos] != '=')
                return fail (Problem::malformed);
            ++pos;
            skipSpaces();

            if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\''))
                return fail (Problem::malformed);

            if (! attributeValue (text[pos++]))
                return false;

            names.push_back (attribute);
        }
    }

    // JUCE's reader would keep both; its tree then reads the first while the saved state
    // holds the last, so a load, save and load would change the value.
    bool attributesAreDistinct (std::size_t first)
    {
        const auto begin = names.begin() + static_cast<std::ptrdiff_t> (first);
        std::sort (begin, names.end());
        return std::adjacent_find (begin, names.end()) == names.end();
    }

    bool content (std::string_view name, int depth)
    {
        for (;;)
        {
            if (! skipMisc())
                return false;

            if (pos >= text.size())
                return fail (Problem::malformed);

            if (startsWith ("</"))
            {
                pos += 2;
                if (readName() != name)
                    return fail (Problem::malformed);
                skipSpaces();
                if (pos >= text.size() || text[pos] != '>')
                    return fail (Problem::malformed);
                ++pos;
                return true;
            }

            if (text[pos] == '<')
            {
                if (! element (depth + 1))
                    return false;
                continue;
            }

            // Text between elements: the product never writes any, and its parameter tree
            // would drop it. A reference to an entity the document never declared is told
            // apart, as the attempt it usually is.
            if (text[pos] == '&')
            {
                ++pos;
                const bool named = ! readName().empty() && pos < text.size() && text[pos] == ';';
                return fail (named ? Problem::entityReference : Problem::malformed);
            }

            return fail (Problem::malformed);
        }
    }

    bool attributeValue (char quote)
    {
        watch.reset();

        while (pos < text.size())
        {
            const char c = text[pos];

            if (c == quote)
            {
                ++pos;
                return true;
            }

            if (c == '<')
                return fail (Problem::malformed);

            std::uint32_t decoded = static_cast<unsigned char> (c);

            if (c == '&')
            {
                if (! reference (decoded))
                    return false;
            }
            else
            {
                ++pos;
            }

            // Bytes of multi-byte characters are neither digits nor signs, which is all the
            // number rule needs to know of them.
            if (! watch.feed (decoded))
                return fail (Problem::numberTooLong);
        }

        return fail (Problem::malformed);
    }

    // One reference, from its '&' to its ';', decoded.
    bool reference (std::uint32_t& decoded)
    {
        static constexpr struct
        {
            std::string_view text;
            char character;
        } predefined[] = { { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' }, { "&apos;", '\'' } };

        for (const auto& entity : predefined)
        {
            if (startsWith (entity.text))
            {
                pos += entity.text.size();
                decoded = static_cast<unsigned char> (entity.character);
                return true;
            }
        }

        if (startsWith ("&#"))
        {
            // Decimal up to 7 digits, hexadecimal (lower-case x, as XML has it) up to 6:
            // enough for U+10FFFF and for every reference JUCE's writer makes, and short
            // enough that the value cannot overflow.
            pos += 2;
            const bool hex = pos < text.size() && text[pos] == 'x';
            if (hex)
                ++pos;

            const auto start = pos;
            std::uint32_t value = 0;
            while (pos < text.size() && (hex ? isHexDigit (text[pos]) : isDigit (static_cast<unsigned char> (text[pos])))
                   && pos - start < (hex ? 6u : 7u))
                value = value * (hex ? 16u : 10u) + hexValue (text[pos++]);

            if (pos == start || pos >= text.size() || text[pos] != ';')
                return fail (Problem::malformed);
            ++pos;

            if (! detail::isXmlChar (value))
                return fail (Problem::forbiddenCharacter);

            decoded = value;
            return true;
        }

        // &name; for anything but the five predefined entities needs a DTD to mean
        // anything; with one, JUCE's reader expands it, recursively, or from a file.
        ++pos;
        const bool named = ! readName().empty() && pos < text.size() && text[pos] == ';';
        return fail (named ? Problem::entityReference : Problem::malformed);
    }

    std::string_view text;
    std::size_t pos = 0;
    Problem problem = Problem::none;
    std::vector<std::string_view> names; // attribute names of the elements being read
    detail::NumberWatch watch;
};
} // namespace

Problem checkXmlText (const char* data, std::size_t size) noexcept
{
    if (size > maxXmlBytes)
        return Problem::tooLarge;

    if (data == nullptr || size == 0)
        return Problem::malformed;

    if (const auto p = checkCharacters (reinterpret_cast<const unsigned char*> (data), size); p != Problem::none)
        return p;

    try
    {
        return XmlScanner (data, size).run();
    }
    catch (...) // only an allocation failure for the attribute names can get here
    {
        return Problem::tooLarge;
    }
}

bool isSafeXmlText (const char* data, std::size_t size) noexcept
{
    return checkXmlText (data, size) == Problem::none;
}
} // namespace InputGuard
