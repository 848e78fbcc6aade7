#include <gtest/gtest.h>

#include "skin/PanelHitMaths.h"

#include <cmath>
#include <limits>

namespace
{
using PanelHitMaths::PresetBarZone;
using Point = juce::Point<float>;
using Area = juce::Rectangle<float>;

// The two layer stacks as the skins place them, in design units: the lab's is tall, the
// studio's wide.
constexpr Layout::Rect labStack { 1239.0f, 740.0f, 41.0f, 278.0f };
constexpr Layout::Rect studioStack { 585.0f, 451.0f, 267.0f, 31.0f };

Layout layoutWith (const juce::String& key, Layout::Rect rect)
{
    Layout layout;
    layout.comps[key] = rect;
    return layout;
}

TEST (PanelHitMaths, AreasAreHalfOpen)
{
    const Area area { 10.0f, 20.0f, 30.0f, 40.0f };

    struct Case
    {
        Point p;
        bool inside;
    };

    const Case cases[] = {
        { { 10.0f, 20.0f }, true },                        // top-left corner
        { { 39.99f, 59.99f }, true },                      // just inside the far corner
        { { 40.0f, 30.0f }, false },                       // right edge
        { { 20.0f, 60.0f }, false },                       // bottom edge
        { { 9.99f, 30.0f }, false },                       // left of the left edge
        { { 20.0f, 19.99f }, false },                      // above the top edge
        { { std::nanf (""), 30.0f }, false },              // not a position at all
    };

    for (const auto& c : cases)
        EXPECT_EQ (PanelHitMaths::contains (area, c.p), c.inside) << c.p.toString();
}

TEST (PanelHitMaths, CompsHitOnlyWhenPresentWithAPositiveWidth)
{
    const auto scale = DesignScale::forWindow (724, 543); // half size
    const Point insideAtHalfSize { 620.0f, 380.0f };      // design (1240, 760)

    const auto area = PanelHitMaths::hitComp (layoutWith ("layer_stack", labStack), "layer_stack", scale, insideAtHalfSize);
    ASSERT_TRUE (area.has_value());
    EXPECT_EQ (*area, Area (619.5f, 370.0f, 20.5f, 139.0f));

    // The same design point missed at another key, with no entry, or with a zero width.
    EXPECT_FALSE (PanelHitMaths::hitComp (layoutWith ("layer_stack", labStack), "freeze", scale, insideAtHalfSize));
    EXPECT_FALSE (PanelHitMaths::hitComp (Layout {}, "layer_stack", scale, insideAtHalfSize));
    EXPECT_FALSE (PanelHitMaths::hitComp (layoutWith ("layer_stack", { 1239.0f, 740.0f, 0.0f, 278.0f }), "layer_stack",
                                          scale, insideAtHalfSize));
    // A height of zero or less passes the presence test but contains no point.
    EXPECT_FALSE (PanelHitMaths::hitComp (layoutWith ("layer_stack", { 1239.0f, 740.0f, 41.0f, -5.0f }), "layer_stack",
                                          scale, { 620.0f, 369.0f }));
}

TEST (PanelHitMaths, TallStackCountsFromTheBottom)
{
    const auto stack = DesignScale::forWindow (1086, 814).rect (labStack);
    ASSERT_GT (stack.getHeight(), stack.getWidth());

    const float x = stack.getCentreX();
    const float eighth = stack.getHeight() / 8.0f;

    EXPECT_EQ (PanelHitMaths::layerCount (stack, { x, stack.getY() }), 8);
    EXPECT_EQ (PanelHitMaths::layerCount (stack, { x, stack.getBottom() - 1.0f }), 1);

    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (PanelHitMaths::layerCount (stack, { x, stack.getY() + eighth * ((float) k + 0.5f) }), 8 - k) << k;
}

TEST (PanelHitMaths, WideAndSquareStacksCountFromTheLeft)
{
    const auto wide = DesignScale::forWindow (1086, 814).rect (studioStack);
    const Area square { 100.0f, 100.0f, 80.0f, 80.0f };

    for (const auto& stack : { wide, square })
    {
        SCOPED_TRACE (stack.toString());
        const float y = stack.getCentreY();
        const float eighth = stack.getWidth() / 8.0f;

        EXPECT_EQ (PanelHitMaths::layerCount (stack, { stack.getX(), y }), 1);
        EXPECT_EQ (PanelHitMaths::layerCount (stack, { stack.getRight() - 0.01f, y }), 8);

        for (int k = 0; k < 8; ++k)
            EXPECT_EQ (PanelHitMaths::layerCount (stack, { stack.getX() + eighth * ((float) k + 0.5f), y }), k + 1) << k;
    }
}

TEST (PanelHitMaths, LayerCountStaysWithinOneToEight)
{
    const Area tall { 0.0f, 0.0f, 10.0f, 80.0f };
    const Area wide { 0.0f, 0.0f, 80.0f, 10.0f };
    const float huge = std::numeric_limits<float>::max();

    EXPECT_EQ (PanelHitMaths::layerCount (tall, { 5.0f, -huge }), 8);
    EXPECT_EQ (PanelHitMaths::layerCount (tall, { 5.0f, huge }), 1);
    EXPECT_EQ (PanelHitMaths::layerCount (wide, { -huge, 5.0f }), 1);
    EXPECT_EQ (PanelHitMaths::layerCount (wide, { huge, 5.0f }), 8);
    EXPECT_EQ (PanelHitMaths::layerCount (Area {}, { 0.0f, 0.0f }), 1); // 0 / 0
}

TEST (PanelHitMaths, PresetBarZonesAreSquaresAtItsEnds)
{
    const Area bar { 100.0f, 50.0f, 300.0f, 40.0f }; // end zones below 140 and above 360

    struct Case
    {
        float x;
        PresetBarZone zone;
    };

    const Case cases[] = {
        { 100.0f, PresetBarZone::previous }, { 139.99f, PresetBarZone::previous }, { 140.0f, PresetBarZone::menu },
        { 250.0f, PresetBarZone::menu },     { 360.0f, PresetBarZone::menu },      { 360.01f, PresetBarZone::next },
        { 399.9f, PresetBarZone::next },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PanelHitMaths::presetBarZone (bar, { c.x, 70.0f }), c.zone) << c.x;
}

TEST (PanelHitMaths, ProgramStepsWrapAtBothEnds)
{
    struct Case
    {
        int n, current, previous, next;
    };

    const Case cases[] = {
        { 11, 0, 10, 1 },  // first wraps back to the last
        { 11, 10, 9, 0 },  // last wraps on to the first
        { 11, 5, 4, 6 },
        { 11, -1, 10, 1 }, // a loaded user preset counts as the first program
        { 1, 0, 0, 0 },
        { 0, 0, 0, 0 },    // no programs counts as one: no division by zero
        { -4, 3, 0, 0 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (PanelHitMaths::previousProgram (c.n, c.current), c.previous) << c.n << " " << c.current;
        EXPECT_EQ (PanelHitMaths::nextProgram (c.n, c.current), c.next) << c.n << " " << c.current;
    }
}
} // namespace
