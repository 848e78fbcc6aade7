#include "guard/InputGuard.h"
#include "guard/TextRules.h"

#include <string_view>

namespace InputGuard
{
namespace
{
using detail::isDigit;

constexpr bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr bool isHexDigit (char c) noexcept
{
    return isDigit (static_cast<unsigned char> (c)) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Well-formed UTF-8 and no control characters but tab, line feed and carriage return (and
// those only between tokens, which the structural pass sees to).
Problem checkCharacters (const unsigned char* data, std::size_t size) noexcept
{
    for (std::size_t pos = 0; pos < size;)
    {
        std::uint32_t c = 0;

        if (! detail::readUtf8 (data, size, pos, c))
            return Problem::badUtf8;

        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return Problem::forbiddenCharacter;
    }

    return Problem::none;
}

class JsonScanner
{
public:
    JsonScanner (const char* d, std::size_t n) noexcept : text (d, n) {}

    Problem run() noexcept
    {
        skipSpaces();

        // JUCE's reader wants an object or an array at the top and ignores whatever follows
        // it; here nothing but white space may follow.
        if (pos >= text.size() || (text[pos] != '{' && text[pos] != '['))
            return Problem::malformed;

        if (! value (1))
            return problem;

        skipSpaces();
        return pos == text.size() ? Problem::none : Problem::malformed;
    }

private:
    bool fail (Problem p) noexcept
    {
        problem = p;
        return false;
    }

    void skipSpaces() noexcept
    {
        while (pos < text.size() && isSpace (text[pos]))
            ++pos;
    }

    bool expect (char c) noexcept
    {
        skipSpaces();
        if (pos >= text.size() || text[pos] != c)
            return fail (Problem::malformed);
        ++pos;
        return true;
    }

    bool value (int depth) noexcept
    {
        skipSpaces();
        if (pos >= text.size())
            return fail (Problem::malformed);

        switch (text[pos])
        {
            case '{': return container (depth, '}', true);
            case '[': return container (depth, ']', false);
            case '"': return string();
            case 't': return literal ("true");
            case 'f': return literal ("false");
            case 'n': return literal ("null");
            default:  return number();
        }
    }

    // An object or an array; JUCE's reader descends into each by recursion.
    bool container (int depth, char close, bool isObject) noexcept
    {
        if (depth > maxDepth)
            return fail (Problem::tooDeep);

        ++pos;
        skipSpaces();
        if (pos < text.size() && text[pos] == close)
        {
            ++pos;
            return true;
        }

        for (;;)
        {
            if (isObject)
            {
                // JUCE's reader refuses an empty name, and with it the whole document.
                skipSpaces();
                if (pos + 1 >= text.size() || text[pos] != '"' || text[pos + 1] == '"')
                    return fail (Problem::malformed);
                if (! string() || ! expect (':'))
                    return false;
            }

            if (! value (depth + 1))
                return false;

            skipSpaces();
            if (pos < text.size() && text[pos] == ',')
            {
                ++pos;
                continue;
            }
            return expect (close);
        }
    }

    bool literal (std::string_view word) noexcept
    {
        if (text.substr (pos, word.size()) != word)
            return fail (Problem::malformed);
        pos += word.size();
        return true;
    }

    // Counts a run of digits, at least one and at most limit.
    bool digits (int limit) noexcept
    {
        int count = 0;
        while (pos < text.size() && isDigit (static_cast<unsigned char> (text[pos])))
        {
            ++pos;
            if (++count > limit)
                return fail (Problem::numberTooLong);
        }
        return count > 0 || fail (Problem::malformed);
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    // JUCE's reader gathers the integer digits in a 64-bit int before it looks for a point
    // or an exponent, then reads the exponent into an int.
    bool number() noexcept
    {
        if (text[pos] == '-')
            ++pos;

        if (pos >= text.size() || ! isDigit (static_cast<unsigned char> (text[pos])))
            return fail (Problem::malformed);

        if (text[pos] == '0')
            ++pos;
        else if (! digits (maxJsonIntegerDigits))
            return false;

        if (pos < text.size() && text[pos] == '.')
        {
            ++pos;
            if (! digits (maxDigitRun))
                return false;
        }

        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E'))
        {
            ++pos;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
                ++pos;
            if (! digits (maxExponentDigits))
                return false;
        }

        return true;
    }

    bool string() noexcept
    {
        ++pos; // '"'
        watch.reset();

        while (pos < text.size())
        {
            const char c = text[pos++];

            if (c == '"')
                return true;

            if (static_cast<unsigned char> (c) < 0x20)
                return fail (Problem::malformed);

            std::uint32_t decoded = static_cast<unsigned char> (c);

            if (c == '\\')
            {
                if (pos >= text.size())
                    return fail (Problem::malformed);

                const char e = text[pos++];
                switch (e)
                {
                    case '"': case '\\': case '/': decoded = static_cast<unsigned char> (e); break;
                    case 'b': decoded = '\b'; break;
                    case 'f': decoded = '\f'; break;
                    case 'n': decoded = '\n'; break;
                    case 'r': decoded = '\r'; break;
                    case 't': decoded = '\t'; break;
                    case 'u':
                    {
                        decoded = 0;
                        for (int i = 0; i < 4; ++i, ++pos)
                        {
                            if (pos >= text.size() || ! isHexDigit (text[pos]))
                                return fail (Problem::malformed);
                            const char h = text[pos];
                            decoded = decoded * 16
                                    + static_cast<std::uint32_t> (isDigit (static_cast<unsigned char> (h)) ? h - '0'
                                                                  : (h >= 'a' ? h - 'a' : h - 'A') + 10);
                        }

                        // JUCE's reader ends a string at a decoded zero and writes each half
                        // of a surrogate pair as a character of its own.
                        if (decoded == 0 || (decoded >= 0xD800 && decoded <= 0xDFFF))
                            return fail (Problem::forbiddenCharacter);
                        break;
                    }
                    default:
                        return fail (Problem::malformed);
                }
            }

            // A string can become a number: the layout reads its numbers through JUCE's
            // conversion, which takes text as readily as a number.
            if (! watch.feed (decoded))
                return fail (Problem::numberTooLong);
        }

        return fail (Problem::malformed);
    }

    std::string_view text;
    std::size_t pos = 0;
    Problem problem = Problem::none;
    detail::NumberWatch watch;
};
} // namespace

Problem checkJsonText (const char* data, std::size_t size) noexcept
{
    if (size > maxJsonBytes)
        return Problem::tooLarge;

    if (data == nullptr || size == 0)
        return Problem::malformed;

    if (const auto p = checkCharacters (reinterpret_cast<const unsigned char*> (data), size); p != Problem::none)
        return p;

    return JsonScanner (data, size).run();
}

bool isSafeJsonText (const char* data, std::size_t size) noexcept
{
    return checkJsonText (data, size) == Problem::none;
}
} // namespace InputGuard
