#include <gtest/gtest.h>

#include "skin/SegmentGlyphs.h"

#include <set>

namespace
{
// Segments written as the letters of the usual seven-segment naming (a top, b upper
// right, c lower right, d bottom, e lower left, f upper left, g middle), so the table is
// checked against the picture of each digit rather than against its own numbers.
std::uint32_t sevenFrom (const char* names)
{
    std::uint32_t mask = 0;
    for (const char* c = names; *c != 0; ++c)
        mask |= 1u << (*c - 'a');
    return mask;
}

struct DigitCase
{
    char digit;
    const char* segments;
};

const DigitCase digitCases[] = {
    { '0', "abcdef" }, { '1', "bc" },    { '2', "abdeg" },  { '3', "abcdg" },   { '4', "bcfg" },
    { '5', "acdfg" },  { '6', "acdefg" }, { '7', "abc" },   { '8', "abcdefg" }, { '9', "abcdfg" },
};

TEST (SevenSegmentMasks, EveryDigitLightsItsSegments)
{
    for (const auto& c : digitCases)
    {
        EXPECT_EQ (SegmentGlyphs::sevenSegmentMask ((juce::juce_wchar) c.digit), sevenFrom (c.segments)) << c.digit;
        EXPECT_EQ (SegmentGlyphs::kSeg[(size_t) (c.digit - '0')], sevenFrom (c.segments)) << c.digit;
    }
}

TEST (SevenSegmentMasks, BitsNameTheSegmentsInDrawingOrder)
{
    // Bit i is the i-th segment drawn: a top, b upper right, c lower right, d bottom,
    // e lower left, f upper left, g middle.
    using namespace SegmentGlyphs;
    const std::pair<SevenSegment, const char*> bits[] = {
        { segTop, "a" },      { segUpperRight, "b" }, { segLowerRight, "c" }, { segBottom, "d" },
        { segLowerLeft, "e" }, { segUpperLeft, "f" },  { segMiddle, "g" },
    };
    for (const auto& [bit, name] : bits)
        EXPECT_EQ ((std::uint32_t) bit, sevenFrom (name)) << name;
}

TEST (SevenSegmentMasks, AnythingButADigitIsAnUnlitCell)
{
    const juce::juce_wchar others[] = { '-', '.', ' ', '/', ':', 'A', 'o', 0x00B0, 0 };
    for (auto c : others)
        EXPECT_EQ (SegmentGlyphs::sevenSegmentMask (c), 0u) << (int) c;
}

// Fourteen segments: the seven outer ones with the middle split into two halves
// (g1 left, g2 right), the two centre verticals (i upper, l lower) and the four diagonals
// (h upper left, j upper right, k lower left, m lower right).
std::uint32_t fourteenFrom (const char* names)
{
    std::uint32_t mask = 0;
    for (const char* c = names; *c != 0; ++c)
    {
        switch (*c)
        {
            case 'a': mask |= 0x0001; break;
            case 'b': mask |= 0x0002; break;
            case 'c': mask |= 0x0004; break;
            case 'd': mask |= 0x0008; break;
            case 'e': mask |= 0x0010; break;
            case 'f': mask |= 0x0020; break;
            case '1': mask |= 0x0040; break; // g1
            case '2': mask |= 0x0080; break; // g2
            case 'h': mask |= 0x0100; break;
            case 'i': mask |= 0x0200; break;
            case 'j': mask |= 0x0400; break;
            case 'k': mask |= 0x0800; break;
            case 'l': mask |= 0x1000; break;
            case 'm': mask |= 0x2000; break;
            default: ADD_FAILURE() << "unknown segment " << *c;
        }
    }
    return mask;
}

struct GlyphCase
{
    char c;
    const char* segments;
};

const GlyphCase glyphCases[] = {
    { '0', "abcdef" }, { '1', "bc" },     { '2', "abde12" },  { '3', "abcd2" },   { '4', "bcf12" },
    { '5', "acdf12" }, { '6', "acdef12" }, { '7', "abc" },    { '8', "abcdef12" }, { '9', "abcf12" },
    { 'A', "abcef12" }, { 'B', "abcd2il" }, { 'C', "adef" },  { 'D', "abcdil" },   { 'E', "adef12" },
    { 'F', "aef12" },  { 'G', "acdef2" },  { 'H', "bcef12" }, { 'I', "adil" },     { 'J', "bcde" },
    { 'K', "ef1jm" },  { 'L', "def" },     { 'M', "bcefhj" }, { 'N', "bcefhm" },   { 'O', "abcdef" },
    { 'P', "abef12" }, { 'Q', "abcdefm" }, { 'R', "abef12m" }, { 'S', "acdf12" },  { 'T', "ail" },
    { 'U', "bcdef" },  { 'V', "efjk" },    { 'W', "bcefkm" }, { 'X', "hjkm" },     { 'Y', "hjl" },
    { 'Z', "adjk" },
};

TEST (FourteenSegmentGlyphs, EveryLetterAndDigitLightsItsSegments)
{
    for (const auto& c : glyphCases)
        EXPECT_EQ (SegmentGlyphs::fourteenSegmentMask ((juce::juce_wchar) c.c), fourteenFrom (c.segments)) << c.c;
}

TEST (FourteenSegmentGlyphs, OAndSShareTheBarsOfZeroAndFive)
{
    EXPECT_EQ (SegmentGlyphs::fourteenSegmentMask ('O'), SegmentGlyphs::fourteenSegmentMask ('0'));
    EXPECT_EQ (SegmentGlyphs::fourteenSegmentMask ('S'), SegmentGlyphs::fourteenSegmentMask ('5'));
}

TEST (FourteenSegmentGlyphs, OtherLettersAreAllDistinct)
{
    std::set<std::uint32_t> seen;
    for (const auto& c : glyphCases)
    {
        if (c.c != 'O' && c.c != 'S')
        {
            EXPECT_TRUE (seen.insert (SegmentGlyphs::fourteenSegmentMask ((juce::juce_wchar) c.c)).second) << c.c;
        }
    }
}

TEST (FourteenSegmentGlyphs, CharactersOutsideTheTableHaveNoSegments)
{
    // Lower case is upper-cased by the caller; the table itself only knows capitals.
    const juce::juce_wchar others[] = { ' ', '-', '_', '.', '!', 'a', 'z', '@', '[', '`', '{', '/', ':', 0x00C9, 0x00D6, 0x2699 };
    for (auto c : others)
        EXPECT_EQ (SegmentGlyphs::fourteenSegmentMask (c), 0u) << (int) c;
}
} // namespace
