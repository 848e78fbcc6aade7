#include "skin/SegmentGlyphs.h"

namespace SegmentGlyphs
{
namespace
{
constexpr std::array<std::uint32_t, 10> digits14 {
    0x003F, 0x0006, 0x00DB, 0x008F, 0x00E6, 0x00ED, 0x00FD, 0x0007, 0x00FF, 0x00E7,
};

constexpr std::array<std::uint32_t, 26> letters14 {
    0x00F7, // A
    0x128F, // B
    0x0039, // C
    0x120F, // D
    0x00F9, // E
    0x00F1, // F
    0x00BD, // G
    0x00F6, // H
    0x1209, // I
    0x001E, // J
    0x2470, // K
    0x0038, // L
    0x0536, // M
    0x2136, // N
    0x003F, // O, the same bars as 0
    0x00F3, // P
    0x203F, // Q
    0x20F3, // R
    0x00ED, // S, the same bars as 5
    0x1201, // T
    0x003E, // U
    0x0C30, // V
    0x2836, // W
    0x2D00, // X
    0x1500, // Y
    0x0C09, // Z
};
} // namespace

std::uint32_t fourteenSegmentMask (juce::juce_wchar c) noexcept
{
    if (c >= '0' && c <= '9')
        return digits14[(size_t) (c - '0')];

    if (c >= 'A' && c <= 'Z')
        return letters14[(size_t) (c - 'A')];

    return 0;
}
} // namespace SegmentGlyphs
