#pragma once

#include <cstddef>
#include <cstdint>

#include "guard/InputGuard.h"

// Pieces the XML and JSON checks share: a strict UTF-8 reader and the number rule.
namespace InputGuard::detail
{
// Reads one UTF-8 sequence at data[pos] (pos < size). On success stores the code point and
// advances pos; a sequence that is cut off, overlong, a surrogate or beyond U+10FFFF gives
// false and leaves pos alone.
bool readUtf8 (const unsigned char* data, std::size_t size, std::size_t& pos, std::uint32_t& codePoint) noexcept;

// The characters XML allows: tab, line feed, carriage return, and U+0020 up, except the
// surrogates, U+FFFE and U+FFFF.
constexpr bool isXmlChar (std::uint32_t c) noexcept
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr bool isDigit (std::uint32_t c) noexcept { return c >= '0' && c <= '9'; }

// Watches the decoded characters of one value for numbers JUCE's readers cannot take: a run
// of more than maxDigitRun digits, or an exponent (an e or E right after a digit or a point,
// an optional sign, then digits) of more than maxExponentDigits digits. JUCE's string to
// number conversion reads an exponent into an int and sums it with the count of surplus
// mantissa digits, so both must stay short.
class NumberWatch
{
public:
    // Feeds the next character; false once the value breaks the rule.
    bool feed (std::uint32_t c) noexcept
    {
        if (isDigit (c))
        {
            ++run;
            if (inExponent && run > maxExponentDigits)
                return false;
            previous = Previous::digitOrPoint;
            return run <= maxDigitRun;
        }

        const bool exponentMarker = (c == 'e' || c == 'E') && previous == Previous::digitOrPoint;
        const bool exponentSign = (c == '+' || c == '-') && previous == Previous::exponentMarker;

        run = 0;
        inExponent = exponentMarker || exponentSign;
        previous = exponentMarker ? Previous::exponentMarker
                 : exponentSign ? Previous::exponentSign
                 : c == '.' ? Previous::digitOrPoint
                            : Previous::other;
        return true;
    }

    void reset() noexcept { *this = {}; }

private:
    enum class Previous { other, digitOrPoint, exponentMarker, exponentSign };
    Previous previous = Previous::other;
    int run = 0;
    bool inExponent = false;
};
} // namespace InputGuard::detail
