#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

// Where the bars of the segment displays go, in window pixels. The readouts and the preset
// name are drawn without a font: every glyph is a set of rounded bars (and, on the
// fourteen-segment name, four stroked diagonals) placed by these functions afresh on each
// paint. Every proportion follows the display's own rectangle.
namespace SegmentGeometry
{
// A filled rounded bar.
struct Bar
{
    juce::Rectangle<float> area;
    float corner = 0.0f;
};

//==============================================================================
// Seven-segment value readout.

// The readout's frame corner for a readout rectangle of height h.
constexpr float readoutCorner (float h) noexcept { return 0.24f * h; }

struct Readout
{
    juce::Rectangle<float> inner; // where the digits sit: the readout reduced by (0.26 h, 0.22 h)
    float digitWidth = 0.0f;      // 0.58 of the inner height
    float pointWidth = 0.0f;      // 0.24 of the inner height
    float gap = 0.0f;             // 0.12 of the inner height, after every digit cell
    float thickness = 0.0f;       // segment thickness
    float top = 0.0f, mid = 0.0f, bottom = 0.0f; // centre lines of the three bars
};

Readout readout (juce::Rectangle<float> readoutRect) noexcept;

// The width the text takes: every '.' a point cell, every other character a digit cell
// and a gap, less the trailing gap.
float textWidth (const Readout& metrics, const juce::String& text) noexcept;

// Left edge of the first cell, which centres the text on the inner area (it may overhang
// both sides when it is wider).
float textStart (const Readout& metrics, const juce::String& text) noexcept;

// The seven bars of the digit cell whose left edge is x, indexed by segment bit.
std::array<Bar, 7> digitBars (const Readout& metrics, float x) noexcept;

// The bounding box of the decimal point in the point cell whose left edge is x; it sits
// on the inner area's bottom edge.
juce::Rectangle<float> decimalPoint (const Readout& metrics, float x) noexcept;

//==============================================================================
// Fourteen-segment text (the preset name).

struct TextRow
{
    int count = 0;          // cells, at least one
    float cellWidth = 0.0f; // every cell 1.7 times as tall as wide unless the height limits it
    float cellHeight = 0.0f;
    float spacing = 0.0f;   // 0.01 of the area's width between cells
    float x0 = 0.0f;        // left edge of the first cell: the row is centred in the area
    float y0 = 0.0f;        // top of every cell

    float cellX (int index) const noexcept { return x0 + (float) index * (cellWidth + spacing); }
};

// The row of numCharacters cells (at least one) centred in the area.
TextRow textRow (juce::Rectangle<float> area, int numCharacters) noexcept;

// The fourteen shapes of one cell in drawing order: ten bars, then four diagonal lines.
struct Glyph
{
    std::array<Bar, 10> bars;
    std::array<juce::Line<float>, 4> diagonals;
    float lineThickness = 0.0f;
};

// The segment bit of each shape of a Glyph, bars first, then diagonals.
inline constexpr std::array<std::uint32_t, 14> glyphDrawOrder {
    0x0001, 0x0008, 0x0040, 0x0080, 0x0020, 0x0002, 0x0010, 0x0004, 0x0200, 0x1000,
    0x0100, 0x0400, 0x0800, 0x2000,
};

Glyph glyph (const TextRow& row, float cellLeft) noexcept;
} // namespace SegmentGeometry
