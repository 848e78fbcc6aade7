#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guard/InputGuard.h"

namespace
{
// JUCE's binary XML wrapper, built by hand: magic number, length, text, a zero byte.
std::vector<unsigned char> wrapper (const std::string& text, std::uint32_t length, std::uint32_t magic = 0x21324356)
{
    std::vector<unsigned char> bytes;
    for (const std::uint32_t word : { magic, length })
        for (int i = 0; i < 4; ++i)
            bytes.push_back (static_cast<unsigned char> (word >> (8 * i)));
    bytes.insert (bytes.end(), text.begin(), text.end());
    bytes.push_back (0);
    return bytes;
}

std::string textOf (const std::vector<unsigned char>& bytes, std::size_t size)
{
    return std::string (InputGuard::xmlTextOfBinaryState (bytes.data(), size));
}

// The view must hold exactly the bytes JUCE's getXmlFromBinary would parse: the stated
// length, cut to what is there, and nothing when the header is not JUCE's.
TEST (BinaryState, TakesExactlyTheTextJuceWouldRead)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMS/>";
    const auto n = static_cast<std::uint32_t> (text.size());

    const auto normal = wrapper (text, n);
    EXPECT_EQ (textOf (normal, normal.size()), text);

    // A length beyond the data is cut to the data (the zero byte included, as JUCE does).
    const auto longer = wrapper (text, n + 100);
    EXPECT_EQ (textOf (longer, longer.size()), text + std::string (1, '\0'));

    // A shorter length takes only that much.
    const auto shorter = wrapper (text, 5);
    EXPECT_EQ (textOf (shorter, shorter.size()), text.substr (0, 5));

    // Data cut off inside the text.
    EXPECT_EQ (textOf (normal, 8 + 10), text.substr (0, 10));

    const struct
    {
        const char* what;
        std::vector<unsigned char> bytes;
        std::size_t size;
    } nothing[] = {
        { "a zero length", wrapper (text, 0), normal.size() },
        { "a length that is negative as an int", wrapper (text, 0x80000000u), normal.size() },
        { "the largest length", wrapper (text, 0xffffffffu), normal.size() },
        { "another magic number", wrapper (text, n, 0x21324357), normal.size() },
        { "only the header", normal, 8 },
        { "less than a header", normal, 3 },
        { "no bytes", normal, 0 },
    };

    for (const auto& c : nothing)
    {
        SCOPED_TRACE (c.what);
        EXPECT_TRUE (InputGuard::xmlTextOfBinaryState (c.bytes.data(), c.size).empty());
    }

    EXPECT_TRUE (InputGuard::xmlTextOfBinaryState (nullptr, 100).empty());
}

TEST (BinaryState, ByteOrderMarkIsTakenOffOnlyAtTheStart)
{
    EXPECT_EQ (InputGuard::withoutUtf8Bom ("\xEF\xBB\xBF<PARAMS/>"), "<PARAMS/>");
    EXPECT_EQ (InputGuard::withoutUtf8Bom ("<PARAMS/>"), "<PARAMS/>");
    EXPECT_EQ (InputGuard::withoutUtf8Bom (" \xEF\xBB\xBF<PARAMS/>"), " \xEF\xBB\xBF<PARAMS/>");
    EXPECT_EQ (InputGuard::withoutUtf8Bom ("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ (InputGuard::withoutUtf8Bom (""), "");
}
} // namespace
