/*
 * Lays out segment-style text. A readout draws digits as seven rounded bars each, plus narrow
 * decimal points, while a text row splits an area into equal cells that each hold a ten-bar,
 * four-diagonal glyph. readout derives every size from the comp's height. textWidth and textStart
 * centre a string, and the caller then steps x along the string, calling digitBars or decimalPoint
 * for each character. textRow fits the cells, and glyph places the strokes in the cell that starts
 * at the x0 the caller passes. Each bar carries a corner radius from the private bar helper.
 */
#include "paint/SegmentGeometry.h"

namespace SegmentGeometry
{
namespace
{
Bar bar (float x, float y, float w, float h, float length, float t) noexcept
{
    // 0.45 of the bar's shorter side keeps the rounding under half of either side; a bar 4 thick
    // and 20 long gets a radius of 1.8.
    return { { x, y, w, h }, 0.45f * juce::jmin (length, t) };
}
} // namespace

Readout readout (juce::Rectangle<float> r) noexcept
{
    const float h = r.getHeight();

    Readout m;
    // For example a height of 50 leaves an inner height of 28, giving digitWidth 16.24, pointWidth
    // 6.72, gap 3.36 and thickness 0.17 * 16.24 = 2.76.
    m.inner = r.reduced (0.26f * h, 0.22f * h);

    const float ih = m.inner.getHeight();
    m.digitWidth = 0.58f * ih;
    m.pointWidth = 0.24f * ih;
    m.gap = 0.12f * ih;
    m.thickness = 0.17f * juce::jmin (ih, m.digitWidth);
    // top, mid and bottom are the centre lines of the horizontal bars; 0.7 of a thickness in from
    // the inner edges keeps each bar's outer half inside.
    m.top = m.inner.getY() + 0.7f * m.thickness;
    m.mid = m.inner.getY() + ih / 2.0f;
    m.bottom = m.inner.getY() + ih - 0.7f * m.thickness;
    return m;
}

float textWidth (const Readout& m, const juce::String& text) noexcept
{
    float sum = 0.0f;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        sum += p.getAndAdvance() == '.' ? m.pointWidth : m.digitWidth + m.gap;

    // Drops the gap after the last character; empty text stays at 0.
    return sum > m.gap ? sum - m.gap : sum;
}

float textStart (const Readout& m, const juce::String& text) noexcept
{
    return m.inner.getX() + m.inner.getWidth() / 2.0f - textWidth (m, text) / 2.0f;
}

std::array<Bar, 7> digitBars (const Readout& m, float x) noexcept
{
    const float t = m.thickness;
    // left and right are the centre lines of the vertical bars. Every bar stops 0.45 of a
    // thickness short of each joint, so neighbouring segments never touch.
    const float left = x + 0.7f * t;
    const float right = x + m.digitWidth - 0.7f * t;

    const float barX = left + 0.45f * t;
    const float barW = right - left - 0.9f * t;
    const float upperY = m.top + 0.45f * t;
    const float upperH = m.mid - m.top - 0.9f * t;
    const float lowerY = m.mid + 0.45f * t;
    const float lowerH = m.bottom - m.mid - 0.9f * t;

    // The bars run in the conventional a to g segment order.
    return { {
        bar (barX, m.top - t / 2.0f, barW, t, barW, t),              // top
        bar (right - t / 2.0f, upperY, t, upperH, upperH, t),        // upper right
        bar (right - t / 2.0f, lowerY, t, lowerH, lowerH, t),        // lower right
        bar (barX, m.bottom - t / 2.0f, barW, t, barW, t),           // bottom
        bar (left - t / 2.0f, lowerY, t, lowerH, lowerH, t),         // lower left
        bar (left - t / 2.0f, upperY, t, upperH, upperH, t),         // upper left
        bar (barX, m.mid - t / 2.0f, barW, t, barW, t),              // middle
    } };
}

juce::Rectangle<float> decimalPoint (const Readout& m, float x) noexcept
{
    // A square of 0.55 pointWidth sits on the inner area's bottom edge, 0.15 pointWidth in from
    // the character's x.
    const float d = 0.55f * m.pointWidth;
    return { x + 0.15f * m.pointWidth, m.inner.getY() + m.inner.getHeight() - d, d, d };
}

TextRow textRow (juce::Rectangle<float> area, int numCharacters) noexcept
{
    TextRow row;
    // At least one cell, so a count of zero or less cannot divide by zero.
    row.count = juce::jmax (numCharacters, 1);

    const float n = (float) row.count;
    row.spacing = 0.01f * area.getWidth();

    // Cells keep a 1.7 height-to-width ratio within the area. For example an area of 200 by 40
    // with 4 characters gives spacing 2, widest 48.5 and height min(82.45, 40) = 40, so the width
    // is 23.53 and the row of 100.1 is centred.
    const float widest = (area.getWidth() - row.spacing * (n - 1.0f)) / n;
    row.cellHeight = juce::jmin (1.7f * widest, area.getHeight());
    row.cellWidth = juce::jmin (row.cellHeight / 1.7f, widest);

    row.x0 = area.getX() + area.getWidth() / 2.0f - (n * row.cellWidth + (n - 1.0f) * row.spacing) / 2.0f;
    row.y0 = area.getY() + area.getHeight() / 2.0f - row.cellHeight / 2.0f;
    return row;
}

Glyph glyph (const TextRow& row, float x0) noexcept
{
    const float cw = row.cellWidth;
    const float ch = row.cellHeight;
    // Every stroke width follows the cell's shorter side.
    const float t = 0.13f * juce::jmin (ch, cw);

    const float left = x0 + 0.7f * t;
    const float right = x0 + cw - 0.7f * t;
    const float centre = x0 + cw / 2.0f;
    const float hx = left + 0.5f * t;

    const float top = row.y0 + 0.7f * t;
    const float mid = row.y0 + ch / 2.0f;
    const float bot = row.y0 + ch - 0.7f * t;
    const float uy = top + 0.5f * t;
    const float ly = mid + 0.5f * t;
    const float upper = mid - top - t;
    const float lower = bot - mid - t;

    const float barW = right - left - t;
    // The middle bar is split in two, each half stopping 0.7 of a stroke short of the centre
    // column; the right half begins 0.2 of a stroke past the centre.
    const float halfLeftW = centre - left - 0.7f * t;
    const float halfRightW = right - centre - 0.7f * t;

    Glyph g;
    g.bars = { {
        bar (hx, top - t / 2.0f, barW, t, barW, t),                      // top
        bar (hx, bot - t / 2.0f, barW, t, barW, t),                      // bottom
        bar (hx, mid - t / 2.0f, halfLeftW, t, halfLeftW, t),            // middle left
        bar (centre + 0.2f * t, mid - t / 2.0f, halfRightW, t, halfRightW, t), // middle right
        bar (left - t / 2.0f, uy, t, upper, upper, t),                   // upper left
        bar (right - t / 2.0f, uy, t, upper, upper, t),                  // upper right
        bar (left - t / 2.0f, ly, t, lower, lower, t),                   // lower left
        bar (right - t / 2.0f, ly, t, lower, lower, t),                  // lower right
        bar (centre - t / 2.0f, uy, t, upper, upper, t),                 // upper centre
        bar (centre - t / 2.0f, ly, t, lower, lower, t),                 // lower centre
    } };

    // Each diagonal runs from a corner near the top or bottom edge to the centre column beside the
    // middle bar.
    g.diagonals = { {
        { hx, uy, centre - t / 2.0f, mid - t / 2.0f },                   // upper left
        { right - t / 2.0f, uy, centre + t / 2.0f, mid - t / 2.0f },     // upper right
        { hx, bot - t / 2.0f, centre - t / 2.0f, ly },                   // lower left
        { right - t / 2.0f, bot - t / 2.0f, centre + t / 2.0f, ly },     // lower right
    } };

    g.lineThickness = 0.85f * t;
    return g;
}
} // namespace SegmentGeometry
