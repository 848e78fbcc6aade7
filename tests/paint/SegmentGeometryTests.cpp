#include <gtest/gtest.h>

#include "support/RectCompare.h"

#include "paint/SegmentGeometry.h"
#include "skin/SegmentGlyphs.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
using R = juce::Rectangle<float>;

// Geometry is plain arithmetic here, so the default tolerance is tighter than a drawing's.
testing::AssertionResult sameRect (R actual, R expected, float tolerance = 1.0e-4f)
{
    return vtest::nearRect (actual, expected, tolerance);
}

//==============================================================================
// A readout of 100 x 50 at (10, 20): its inner area is reduced by (13, 11), so 74 x 28
// at (23, 31), and every cell measure is a fraction of that 28.
const R readoutRect { 10.0f, 20.0f, 100.0f, 50.0f };
constexpr float ih = 28.0f;

TEST (ReadoutMetrics, FollowTheReadoutsHeight)
{
    const auto m = SegmentGeometry::readout (readoutRect);
    EXPECT_TRUE (sameRect (m.inner, { 23.0f, 31.0f, 74.0f, 28.0f }));
    EXPECT_FLOAT_EQ (m.digitWidth, 0.58f * ih);
    EXPECT_FLOAT_EQ (m.pointWidth, 0.24f * ih);
    EXPECT_FLOAT_EQ (m.gap, 0.12f * ih);
    // The digit cell is narrower than tall, so it sets the thickness.
    EXPECT_FLOAT_EQ (m.thickness, 0.17f * 0.58f * ih);
    EXPECT_FLOAT_EQ (m.mid, 31.0f + ih / 2.0f);
    // The outer bars' centre lines sit 0.7 of a thickness inside the inner area.
    EXPECT_NEAR (m.top, 31.0f + 0.7f * m.thickness, 1.0e-4f);
    EXPECT_NEAR (m.bottom, 59.0f - 0.7f * m.thickness, 1.0e-4f);
    EXPECT_FLOAT_EQ (SegmentGeometry::readoutCorner (50.0f), 12.0f);
}

struct WidthCase
{
    const char* text;
    float widthInInnerHeights; // total width of the text, in units of the inner height
};

// Digit cells are 0.58 wide with a 0.12 gap after each, points 0.24; the last gap is
// dropped whenever the sum exceeds one gap.
const WidthCase widthCases[] = {
    { "3.0", 1.52f },  { "100", 1.98f }, { "0", 0.58f }, { "-", 0.58f }, { "", 0.0f },
    { "85", 1.28f },   { "-12", 1.98f }, { "1.5.", 1.76f },
};

TEST (ReadoutText, IsCentredOnTheInnerArea)
{
    const auto m = SegmentGeometry::readout (readoutRect);
    const float centre = 23.0f + 74.0f / 2.0f;

    for (const auto& c : widthCases)
    {
        const float total = c.widthInInnerHeights * ih;
        EXPECT_NEAR (SegmentGeometry::textWidth (m, c.text), total, 1.0e-4f) << c.text;
        EXPECT_NEAR (SegmentGeometry::textStart (m, c.text), centre - total / 2.0f, 1.0e-4f) << c.text;
    }
}

TEST (ReadoutText, WiderThanTheReadoutOverhangsBothSides)
{
    const auto m = SegmentGeometry::readout (readoutRect);
    const juce::String text ("1234567");
    EXPECT_LT (SegmentGeometry::textStart (m, text), m.inner.getX());
    EXPECT_GT (SegmentGeometry::textStart (m, text) + SegmentGeometry::textWidth (m, text), m.inner.getRight());
}

TEST (ReadoutText, CountsCodePointsNotBytes)
{
    // Two non-ASCII characters are two digit cells, whatever their UTF-8 length.
    const auto m = SegmentGeometry::readout (readoutRect);
    const juce::String text (juce::CharPointer_UTF8 ("\xc2\xb0\xe2\x80\x93"));
    EXPECT_NEAR (SegmentGeometry::textWidth (m, text), 1.28f * ih, 1.0e-4f);
}

TEST (ReadoutDigit, BarsAndVerticalsFrameTheCell)
{
    const auto m = SegmentGeometry::readout (readoutRect);
    const float x = 40.0f;
    const float t = m.thickness;
    const auto bars = SegmentGeometry::digitBars (m, x);

    using namespace SegmentGlyphs;
    auto at = [&] (SevenSegment s) { return bars[(size_t) std::log2 ((double) s)]; };

    // Horizontal bars share their span, inset 1.15 t from the cell's sides, and are
    // centred on their rows.
    for (auto s : { segTop, segMiddle, segBottom })
    {
        EXPECT_NEAR (at (s).area.getX(), x + 1.15f * t, 1.0e-4f);
        EXPECT_NEAR (at (s).area.getRight(), x + m.digitWidth - 1.15f * t, 1.0e-4f);
        EXPECT_NEAR (at (s).area.getHeight(), t, 1.0e-4f);
    }
    EXPECT_NEAR (at (segTop).area.getCentreY(), m.top, 1.0e-4f);
    EXPECT_NEAR (at (segMiddle).area.getCentreY(), m.mid, 1.0e-4f);
    EXPECT_NEAR (at (segBottom).area.getCentreY(), m.bottom, 1.0e-4f);

    // Verticals are centred 0.7 t inside the cell's sides and stop 0.45 t short of the
    // rows they join.
    for (auto s : { segUpperLeft, segLowerLeft })
        EXPECT_NEAR (at (s).area.getCentreX(), x + 0.7f * t, 1.0e-4f);
    for (auto s : { segUpperRight, segLowerRight })
        EXPECT_NEAR (at (s).area.getCentreX(), x + m.digitWidth - 0.7f * t, 1.0e-4f);
    for (auto s : { segUpperLeft, segUpperRight })
    {
        EXPECT_NEAR (at (s).area.getY(), m.top + 0.45f * t, 1.0e-4f);
        EXPECT_NEAR (at (s).area.getBottom(), m.mid - 0.45f * t, 1.0e-4f);
    }
    for (auto s : { segLowerLeft, segLowerRight })
    {
        EXPECT_NEAR (at (s).area.getY(), m.mid + 0.45f * t, 1.0e-4f);
        EXPECT_NEAR (at (s).area.getBottom(), m.bottom - 0.45f * t, 1.0e-4f);
    }

    // Every segment is longer than thick, so every corner is 0.45 t.
    for (const auto& b : bars)
    {
        EXPECT_NEAR (b.corner, 0.45f * t, 1.0e-5f);
        EXPECT_NEAR (juce::jmin (b.area.getWidth(), b.area.getHeight()), t, 1.0e-4f);
    }
}

TEST (ReadoutDigit, DecimalPointSitsOnTheBottomEdge)
{
    const auto m = SegmentGeometry::readout (readoutRect);
    const auto p = SegmentGeometry::decimalPoint (m, 50.0f);
    const float pw = 0.24f * ih;
    EXPECT_TRUE (sameRect (p, { 50.0f + 0.15f * pw, 59.0f - 0.55f * pw, 0.55f * pw, 0.55f * pw }));
}

TEST (ReadoutDigit, AnEmptyReadoutGivesEmptyShapes)
{
    for (const R r : { R(), R (5.0f, 5.0f, 0.0f, 0.0f), R (5.0f, 5.0f, 30.0f, 0.0f) })
    {
        const auto m = SegmentGeometry::readout (r);
        for (const auto& b : SegmentGeometry::digitBars (m, 0.0f))
        {
            EXPECT_FALSE (std::isnan (b.area.getX()) || std::isnan (b.corner));
            EXPECT_TRUE (b.area.isEmpty());
        }
    }
}

//==============================================================================
struct RowCase
{
    R area;
    int characters;
    R firstCell; // x0, y0, cell width, cell height
    float spacing;
};

const RowCase rowCases[] = {
    // "MOLTEN WALL" on a wide bar: the width limits the cells, the row fills the area.
    { { 0.0f, 0.0f, 200.0f, 34.0f }, 11, { 0.0f, 3.0909f, 16.3636f, 27.8182f }, 2.0f },
    // A tall area: the cells keep their 1.7 proportion and stand centred.
    { { 0.0f, 0.0f, 100.0f, 300.0f }, 2, { 0.0f, 107.925f, 49.5f, 84.15f }, 1.0f },
    // A flat area: the height limits the cells and the row is centred across.
    { { 10.0f, 5.0f, 300.0f, 20.0f }, 3, { 10.0f + 150.0f - (3.0f * 20.0f / 1.7f + 6.0f) / 2.0f, 5.0f, 20.0f / 1.7f, 20.0f }, 3.0f },
    // No characters still lays out one cell.
    { { 0.0f, 0.0f, 100.0f, 100.0f }, 0, { 50.0f - 50.0f / 1.7f, 0.0f, 100.0f / 1.7f, 100.0f }, 1.0f },
};

TEST (FourteenSegmentRow, CellsAreCentredInTheArea)
{
    for (const auto& c : rowCases)
    {
        const auto row = SegmentGeometry::textRow (c.area, c.characters);
        EXPECT_EQ (row.count, juce::jmax (c.characters, 1));
        EXPECT_TRUE (sameRect ({ row.x0, row.y0, row.cellWidth, row.cellHeight }, c.firstCell, 1.0e-3f)) << c.area.toString();
        EXPECT_FLOAT_EQ (row.spacing, c.spacing);

        // The row's two outer margins and the cells' two vertical margins are equal.
        const float right = row.cellX (row.count - 1) + row.cellWidth;
        EXPECT_NEAR (row.x0 - c.area.getX(), c.area.getRight() - right, 1.0e-3f);
        EXPECT_NEAR (row.y0 - c.area.getY(), c.area.getBottom() - (row.y0 + row.cellHeight), 1.0e-3f);
    }
}

TEST (FourteenSegmentRow, AnEmptyAreaGivesEmptyCells)
{
    const auto row = SegmentGeometry::textRow ({ 4.0f, 4.0f, 0.0f, 0.0f }, 5);
    EXPECT_EQ (row.cellWidth, 0.0f);
    EXPECT_EQ (row.cellHeight, 0.0f);
    EXPECT_FALSE (std::isnan (row.x0));
}

// The glyph is mirror-symmetric about its centre lines; each shape has its mirror twin.
float mirrorX (float x, const SegmentGeometry::TextRow& row, float x0) { return 2.0f * (x0 + row.cellWidth / 2.0f) - x; }
float mirrorY (float y, const SegmentGeometry::TextRow& row) { return 2.0f * (row.y0 + row.cellHeight / 2.0f) - y; }

R mirrored (R r, const SegmentGeometry::TextRow& row, float x0, bool acrossX)
{
    if (acrossX)
        return R::leftTopRightBottom (mirrorX (r.getRight(), row, x0), r.getY(), mirrorX (r.getX(), row, x0), r.getBottom());
    return R::leftTopRightBottom (r.getX(), mirrorY (r.getBottom(), row), r.getRight(), mirrorY (r.getY(), row));
}

size_t shapeOf (std::uint32_t bit)
{
    const auto& order = SegmentGeometry::glyphDrawOrder;
    return (size_t) (std::find (order.begin(), order.end(), bit) - order.begin());
}

TEST (FourteenSegmentGlyph, DrawOrderCoversEverySegmentOnce)
{
    std::set<std::uint32_t> bits (SegmentGeometry::glyphDrawOrder.begin(), SegmentGeometry::glyphDrawOrder.end());
    EXPECT_EQ (bits.size(), 14u);
    EXPECT_EQ (*bits.begin(), 0x0001u);
    EXPECT_EQ (*bits.rbegin(), 0x2000u);
}

TEST (FourteenSegmentGlyph, ShapesAreDrawnInTheirFixedOrder)
{
    // Outer bars, middle halves, outer verticals, centre verticals, then the diagonals.
    const std::array<std::uint32_t, 14> expected { 0x0001, 0x0008, 0x0040, 0x0080, 0x0020, 0x0002, 0x0010,
                                                   0x0004, 0x0200, 0x1000, 0x0100, 0x0400, 0x0800, 0x2000 };
    EXPECT_EQ (SegmentGeometry::glyphDrawOrder, expected);
}

TEST (FourteenSegmentGlyph, EveryShapeSitsWhereItsMeasuresPutIt)
{
    // The third of three cells in a flat area, so the cell is placed off the origin and its
    // height, not the area's width, sets its size.
    const R area { 10.0f, 5.0f, 300.0f, 20.0f };
    const auto row = SegmentGeometry::textRow (area, 3);
    const float sp = 3.0f, ch = 20.0f, cw = 20.0f / 1.7f;
    const float x0 = 10.0f + 150.0f - (3.0f * cw + 2.0f * sp) / 2.0f + 2.0f * (cw + sp);
    const float y0 = 5.0f;
    ASSERT_NEAR (row.cellX (2), x0, 1.0e-4f);
    const auto g = SegmentGeometry::glyph (row, row.cellX (2));

    const float t = 0.13f * cw;
    const float L = x0 + 0.7f * t, Rt = x0 + cw - 0.7f * t, C = x0 + cw / 2.0f, hx = L + 0.5f * t;
    const float top = y0 + 0.7f * t, mid = y0 + ch / 2.0f, bot = y0 + ch - 0.7f * t;
    const float uy = top + 0.5f * t, ly = mid + 0.5f * t;
    const float up = mid - top - t, lo = bot - mid - t;
    auto corner = [t] (float length) { return 0.45f * juce::jmin (t, length); };

    const SegmentGeometry::Bar bars[] = {
        { { hx, top - t / 2.0f, Rt - L - t, t }, corner (Rt - L - t) },                 // top
        { { hx, bot - t / 2.0f, Rt - L - t, t }, corner (Rt - L - t) },                 // bottom
        { { hx, mid - t / 2.0f, C - L - 0.7f * t, t }, corner (C - L - 0.7f * t) },     // middle left
        { { C + 0.2f * t, mid - t / 2.0f, Rt - C - 0.7f * t, t }, corner (Rt - C - 0.7f * t) }, // middle right
        { { L - t / 2.0f, uy, t, up }, corner (up) },                                   // upper left
        { { Rt - t / 2.0f, uy, t, up }, corner (up) },                                  // upper right
        { { L - t / 2.0f, ly, t, lo }, corner (lo) },                                   // lower left
        { { Rt - t / 2.0f, ly, t, lo }, corner (lo) },                                  // lower right
        { { C - t / 2.0f, uy, t, up }, corner (up) },                                   // upper centre
        { { C - t / 2.0f, ly, t, lo }, corner (lo) },                                   // lower centre
    };
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_TRUE (sameRect (g.bars[i].area, bars[i].area, 1.0e-4f)) << "bar " << i;
        EXPECT_NEAR (g.bars[i].corner, bars[i].corner, 1.0e-5f) << "bar " << i;
    }

    const juce::Line<float> lines[] = {
        { hx, uy, C - t / 2.0f, mid - t / 2.0f },             // upper left
        { Rt - t / 2.0f, uy, C + t / 2.0f, mid - t / 2.0f },  // upper right
        { hx, bot - t / 2.0f, C - t / 2.0f, ly },             // lower left
        { Rt - t / 2.0f, bot - t / 2.0f, C + t / 2.0f, ly },  // lower right
    };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR (g.diagonals[i].getStart().getDistanceFrom (lines[i].getStart()), 0.0f, 1.0e-4f) << "diagonal " << i;
        EXPECT_NEAR (g.diagonals[i].getEnd().getDistanceFrom (lines[i].getEnd()), 0.0f, 1.0e-4f) << "diagonal " << i;
    }
    EXPECT_NEAR (g.lineThickness, 0.85f * t, 1.0e-5f);
}

TEST (FourteenSegmentGlyph, ShapesMirrorAcrossBothCentreLines)
{
    using namespace SegmentGlyphs;
    const auto row = SegmentGeometry::textRow ({ 7.0f, 3.0f, 170.0f, 40.0f }, 6);
    const float x0 = row.cellX (2);
    const auto g = SegmentGeometry::glyph (row, x0);
    auto bar = [&] (std::uint32_t bit) { return g.bars[shapeOf (bit)].area; };

    const std::pair<std::uint32_t, std::uint32_t> leftRight[] = {
        { seg14Top, seg14Top },           { seg14Bottom, seg14Bottom },         { seg14MiddleLeft, seg14MiddleRight },
        { seg14UpperLeft, seg14UpperRight }, { seg14LowerLeft, seg14LowerRight }, { seg14UpperCentre, seg14UpperCentre },
        { seg14LowerCentre, seg14LowerCentre },
    };
    for (auto [a, b] : leftRight)
        EXPECT_TRUE (sameRect (mirrored (bar (a), row, x0, true), bar (b), 1.0e-3f)) << a << " / " << b;

    const std::pair<std::uint32_t, std::uint32_t> upDown[] = {
        { seg14Top, seg14Bottom }, { seg14UpperLeft, seg14LowerLeft }, { seg14UpperRight, seg14LowerRight },
        { seg14UpperCentre, seg14LowerCentre }, { seg14MiddleLeft, seg14MiddleLeft },
    };
    for (auto [a, b] : upDown)
        EXPECT_TRUE (sameRect (mirrored (bar (a), row, x0, false), bar (b), 1.0e-3f)) << a << " / " << b;

    // Diagonals: upper left mirrors to upper right across, and to lower left down.
    auto line = [&] (std::uint32_t bit) { return g.diagonals[shapeOf (bit) - 10]; };
    const auto ul = line (seg14UpperLeftDiagonal), ur = line (seg14UpperRightDiagonal);
    const auto ll = line (seg14LowerLeftDiagonal), lr = line (seg14LowerRightDiagonal);
    EXPECT_NEAR (mirrorX (ul.getStartX(), row, x0), ur.getStartX(), 1.0e-3f);
    EXPECT_NEAR (mirrorX (ul.getEndX(), row, x0), ur.getEndX(), 1.0e-3f);
    EXPECT_NEAR (ul.getStartY(), ur.getStartY(), 1.0e-3f);
    EXPECT_NEAR (mirrorY (ul.getStartY(), row), ll.getStartY(), 1.0e-3f);
    EXPECT_NEAR (mirrorY (ul.getEndY(), row), ll.getEndY(), 1.0e-3f);
    EXPECT_NEAR (mirrorX (ll.getStartX(), row, x0), lr.getStartX(), 1.0e-3f);
    EXPECT_NEAR (ll.getEndY(), lr.getEndY(), 1.0e-3f);
}

TEST (FourteenSegmentGlyph, SegmentsSitWhereTheirBitsSay)
{
    using namespace SegmentGlyphs;
    const auto row = SegmentGeometry::textRow ({ 0.0f, 0.0f, 100.0f, 170.0f }, 1); // one 100 x 170 cell
    ASSERT_FLOAT_EQ (row.cellWidth, 100.0f);
    const auto g = SegmentGeometry::glyph (row, 0.0f);
    const float t = 13.0f;
    auto bar = [&] (std::uint32_t bit) { return g.bars[shapeOf (bit)].area; };

    EXPECT_TRUE (sameRect (bar (seg14Top), { 1.2f * t, 0.2f * t, 100.0f - 2.4f * t, t }));
    EXPECT_TRUE (sameRect (bar (seg14Bottom), { 1.2f * t, 170.0f - 1.2f * t, 100.0f - 2.4f * t, t }));
    // The middle bar is split at the centre with a gap of 0.4 t.
    EXPECT_NEAR (bar (seg14MiddleRight).getX() - bar (seg14MiddleLeft).getRight(), 0.4f * t, 1.0e-3f);
    EXPECT_NEAR (bar (seg14MiddleLeft).getCentreY(), 85.0f, 1.0e-3f);
    // Centre verticals on the centre line, the outer ones 0.7 t in from the sides.
    EXPECT_NEAR (bar (seg14UpperCentre).getCentreX(), 50.0f, 1.0e-3f);
    EXPECT_NEAR (bar (seg14UpperLeft).getCentreX(), 0.7f * t, 1.0e-3f);
    EXPECT_NEAR (bar (seg14LowerRight).getCentreX(), 100.0f - 0.7f * t, 1.0e-3f);
    EXPECT_LT (bar (seg14UpperLeft).getBottom(), 85.0f);
    EXPECT_GT (bar (seg14LowerLeft).getY(), 85.0f);

    // The upper-left diagonal runs from the top-left corner towards the centre.
    const auto ul = g.diagonals[shapeOf (seg14UpperLeftDiagonal) - 10];
    EXPECT_NEAR (ul.getStartX(), 1.2f * t, 1.0e-3f);
    EXPECT_NEAR (ul.getStartY(), 1.2f * t, 1.0e-3f);
    EXPECT_NEAR (ul.getEndX(), 50.0f - t / 2.0f, 1.0e-3f);
    EXPECT_NEAR (ul.getEndY(), 85.0f - t / 2.0f, 1.0e-3f);
    EXPECT_NEAR (g.lineThickness, 0.85f * t, 1.0e-4f);

    for (const auto& b : g.bars)
    {
        EXPECT_NEAR (b.corner, 0.45f * t, 1.0e-4f); // every segment is longer than thick
        EXPECT_TRUE (R (0.0f, 0.0f, 100.0f, 170.0f).contains (b.area));
    }
}
} // namespace
