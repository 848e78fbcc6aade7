#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// Which segments light up for each character on the window's segment displays: the
// seven-segment value readouts and the fourteen-segment preset name. The displays use no
// font: every glyph is a set of bars built from these masks.
namespace SegmentGlyphs
{
// Seven-segment bits, in the order the readout draws them.
enum SevenSegment : std::uint32_t
{
    segTop = 1u << 0,
    segUpperRight = 1u << 1,
    segLowerRight = 1u << 2,
    segBottom = 1u << 3,
    segLowerLeft = 1u << 4,
    segUpperLeft = 1u << 5,
    segMiddle = 1u << 6,
};

inline constexpr int sevenSegmentCount = 7;

// Digit masks, indexed by the digit's value. 6 and 9 show their top and bottom bars; 7
// lights only the top bar and the two right verticals.
inline constexpr std::array<std::uint32_t, 10> kSeg { 0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F };

// The digit's mask, or 0 (every segment unlit) for anything that is not '0' to '9'.
constexpr std::uint32_t sevenSegmentMask (juce::juce_wchar c) noexcept
{
    return c >= '0' && c <= '9' ? kSeg[(size_t) (c - '0')] : 0u;
}

// Fourteen-segment bits.
enum FourteenSegment : std::uint32_t
{
    seg14Top = 0x0001,
    seg14UpperRight = 0x0002,
    seg14LowerRight = 0x0004,
    seg14Bottom = 0x0008,
    seg14LowerLeft = 0x0010,
    seg14UpperLeft = 0x0020,
    seg14MiddleLeft = 0x0040,
    seg14MiddleRight = 0x0080,
    seg14UpperLeftDiagonal = 0x0100,
    seg14UpperCentre = 0x0200,
    seg14UpperRightDiagonal = 0x0400,
    seg14LowerLeftDiagonal = 0x0800,
    seg14LowerCentre = 0x1000,
    seg14LowerRightDiagonal = 0x2000,
};

inline constexpr int fourteenSegmentCount = 14;

// The glyph of an upper-case letter or a digit; 0 for everything else (the space, which
// only advances, lower case, punctuation, accented letters). Callers upper-case first.
std::uint32_t fourteenSegmentMask (juce::juce_wchar c) noexcept;
} // namespace SegmentGlyphs
