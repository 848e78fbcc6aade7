#include "guard/TextRules.h"

#include <string_view>

namespace InputGuard::detail
{
bool readUtf8 (const unsigned char* data, std::size_t size, std::size_t& pos, std::uint32_t& codePoint) noexcept
{
    const unsigned char lead = data[pos];

    if (lead < 0x80)
    {
        codePoint = lead;
        ++pos;
        return true;
    }

    // The lead byte gives the length and the allowed range of the second byte, which rules
    // out overlong forms, surrogates and code points beyond U+10FFFF (RFC 3629).
    int extra = 0;
    unsigned char low = 0x80, high = 0xBF;
    std::uint32_t value = 0;

    if (lead >= 0xC2 && lead <= 0xDF)      { extra = 1; value = lead & 0x1Fu; }
    else if (lead == 0xE0)                 { extra = 2; value = lead & 0x0Fu; low = 0xA0; }
    else if (lead >= 0xE1 && lead <= 0xEC) { extra = 2; value = lead & 0x0Fu; }
    else if (lead == 0xED)                 { extra = 2; value = lead & 0x0Fu; high = 0x9F; }
    else if (lead >= 0xEE && lead <= 0xEF) { extra = 2; value = lead & 0x0Fu; }
    else if (lead == 0xF0)                 { extra = 3; value = lead & 0x07u; low = 0x90; }
    else if (lead >= 0xF1 && lead <= 0xF3) { extra = 3; value = lead & 0x07u; }
    else if (lead == 0xF4)                 { extra = 3; value = lead & 0x07u; high = 0x8F; }
    else
        return false;

    if (size - pos <= static_cast<std::size_t> (extra))
        return false;

    for (int i = 1; i <= extra; ++i)
    {
        const unsigned char next = data[pos + static_cast<std::size_t> (i)];
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;

        if (next < lo || next > hi)
            return false;

        value = (value << 6) | (next & 0x3Fu);
    }

    codePoint = value;
    pos += static_cast<std::size_t> (extra) + 1;
    return true;
}
} // namespace InputGuard::detail

namespace InputGuard
{
const char* describe (Problem problem) noexcept
{
    switch (problem)
    {
        case Problem::none:                  return "none";
        case Problem::tooLarge:              return "too large";
        case Problem::badUtf8:               return "broken UTF-8";
        case Problem::forbiddenCharacter:    return "forbidden character";
        case Problem::doctypeOrEntity:       return "DOCTYPE or entity declaration";
        case Problem::processingInstruction: return "processing instruction";
        case Problem::entityReference:       return "entity reference";
        case Problem::repeatedAttribute:     return "repeated attribute";
        case Problem::numberTooLong:         return "number too long";
        case Problem::tooDeep:               return "nested too deep";
        case Problem::malformed:             return "malformed";
    }

    return "unknown";
}

std::string_view xmlTextOfBinaryState (const void* data, std::size_t size) noexcept
{
    // JUCE's wrapper: the magic number 0x21324356, then the text's length, both 32-bit
    // little-endian, then the text and a terminating zero that the length leaves out.
    constexpr std::uint32_t magicXmlNumber = 0x21324356;

    if (data == nullptr || size <= 8)
        return {};

    const auto* bytes = static_cast<const unsigned char*> (data);
    const auto littleEndian = [bytes] (std::size_t at) {
        return static_cast<std::uint32_t> (bytes[at]) | (static_cast<std::uint32_t> (bytes[at + 1]) << 8)
             | (static_cast<std::uint32_t> (bytes[at + 2]) << 16) | (static_cast<std::uint32_t> (bytes[at + 3]) << 24);
    };

    if (littleEndian (0) != magicXmlNumber)
        return {};

    // JUCE takes the length as a signed int and reads nothing unless it is positive; it then
    // reads no further than the data goes.
    const std::uint32_t length = littleEndian (4);

    if (length == 0 || length > 0x7fffffffu)
        return {};

    const std::size_t available = size - 8;
    return { reinterpret_cast<const char*> (bytes + 8), length < available ? static_cast<std::size_t> (length) : available };
}

std::string_view withoutUtf8Bom (std::string_view text) noexcept
{
    constexpr std::string_view bom ("\xEF\xBB\xBF");
    return text.substr (0, bom.size()) == bom ? text.substr (bom.size()) : text;
}
} // namespace InputGuard
