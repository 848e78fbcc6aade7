#include <gtest/gtest.h>

#include "support/RectCompare.h"

#include "paint/PresetBarGeometry.h"

namespace
{
using R = juce::Rectangle<float>;

// Geometry is plain arithmetic here, so the default tolerance is tighter than a drawing's.
testing::AssertionResult sameRect (R actual, R expected, float tolerance = 1.0e-4f)
{
    return vtest::nearRect (actual, expected, tolerance);
}

struct BarCase
{
    const char* name;
    R bar;
    R left, right, middle;
};

// Bars 40 high: each arrow wants 38 (0.95 of the height).
const BarCase barCases[] = {
    { "wide", { 10.0f, 5.0f, 400.0f, 40.0f }, { 10.0f, 5.0f, 38.0f, 40.0f }, { 372.0f, 5.0f, 38.0f, 40.0f }, { 48.0f, 5.0f, 324.0f, 40.0f } },
    { "exactly 1.9 heights", { 0.0f, 0.0f, 76.0f, 40.0f }, { 0.0f, 0.0f, 38.0f, 40.0f }, { 38.0f, 0.0f, 38.0f, 40.0f }, { 38.0f, 0.0f, 0.0f, 40.0f } },
    // Between 0.95 and 1.9 heights the right arrow gets what the left one leaves.
    { "medium", { 0.0f, 0.0f, 50.0f, 40.0f }, { 0.0f, 0.0f, 38.0f, 40.0f }, { 38.0f, 0.0f, 12.0f, 40.0f }, { 38.0f, 0.0f, 0.0f, 40.0f } },
    // No wider than 0.95 heights: the whole bar is the left arrow's.
    { "narrow", { 0.0f, 0.0f, 30.0f, 40.0f }, { 0.0f, 0.0f, 30.0f, 40.0f }, { 30.0f, 0.0f, 0.0f, 40.0f }, { 30.0f, 0.0f, 0.0f, 40.0f } },
    { "empty", { 3.0f, 4.0f, 0.0f, 0.0f }, { 3.0f, 4.0f, 0.0f, 0.0f }, { 3.0f, 4.0f, 0.0f, 0.0f }, { 3.0f, 4.0f, 0.0f, 0.0f } },
};

TEST (PresetBarAreas, ArrowsTakeTheirShareFromTheEnds)
{
    for (const auto& c : barCases)
    {
        const auto a = PresetBarGeometry::areas (c.bar);
        EXPECT_TRUE (sameRect (a.leftArrow, c.left)) << c.name;
        EXPECT_TRUE (sameRect (a.rightArrow, c.right)) << c.name;
        EXPECT_TRUE (sameRect (a.middle, c.middle)) << c.name;
        // The three parts tile the bar.
        EXPECT_NEAR (a.leftArrow.getWidth() + a.middle.getWidth() + a.rightArrow.getWidth(), c.bar.getWidth(), 1.0e-4f) << c.name;
    }
}

TEST (PresetBarAreas, TextKeepsAMarginInsideTheMiddle)
{
    const auto a = PresetBarGeometry::areas ({ 10.0f, 5.0f, 400.0f, 40.0f });
    // 3 % of the middle's width on each side, 24 % of the bar's height above and below.
    EXPECT_TRUE (sameRect (a.text, { 48.0f + 9.72f, 5.0f + 9.6f, 324.0f - 19.44f, 40.0f - 19.2f }));
}

TEST (PresetBarArrows, ChevronsPointOutwardsBelowTheCentre)
{
    const R area { 0.0f, 0.0f, 38.0f, 40.0f };
    const float offset = 5.0f;
    // Centre (19, 20 + 5), half height s = 8, tips 0.6 s behind the point.
    const auto left = PresetBarGeometry::arrow (area, true, offset);
    EXPECT_EQ (left.points[0], juce::Point<float> (23.8f, 17.0f));
    EXPECT_EQ (left.points[1], juce::Point<float> (14.2f, 25.0f));
    EXPECT_EQ (left.points[2], juce::Point<float> (23.8f, 33.0f));

    const auto right = PresetBarGeometry::arrow (area, false, offset);
    EXPECT_EQ (right.points[0], juce::Point<float> (14.2f, 17.0f));
    EXPECT_EQ (right.points[1], juce::Point<float> (23.8f, 25.0f));
    EXPECT_EQ (right.points[2], juce::Point<float> (14.2f, 33.0f));

    EXPECT_FLOAT_EQ (left.thickness, 2.8f);
}

TEST (PresetBarArrows, StrokeNeverThinnerThanOneAndAHalfPixels)
{
    EXPECT_FLOAT_EQ (PresetBarGeometry::arrow ({ 0.0f, 0.0f, 9.5f, 10.0f }, true, 0.0f).thickness, 1.5f);
    EXPECT_FLOAT_EQ (PresetBarGeometry::arrow ({ 0.0f, 0.0f, 0.0f, 0.0f }, false, 0.0f).thickness, 1.5f);
}

TEST (PresetBarArrows, ANarrowBarsRightArrowIsFullSizeOnTheRightEdge)
{
    const auto a = PresetBarGeometry::areas ({ 0.0f, 0.0f, 30.0f, 40.0f });
    const auto right = PresetBarGeometry::arrow (a.rightArrow, false, 0.0f);
    EXPECT_FLOAT_EQ (right.points[1].x - right.points[0].x, 0.2f * 40.0f * 1.2f);
    EXPECT_FLOAT_EQ ((right.points[0].x + right.points[1].x) / 2.0f, 30.0f);
    EXPECT_FLOAT_EQ (right.points[2].y - right.points[0].y, 16.0f);
}
} // namespace
