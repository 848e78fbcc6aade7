/*
 * Checks PanelGeometry's control mappings and layout rectangles against hand-worked numbers,
 * mostly through tables of cases that each test walks in a loop. The control mappings (stack
 * amount, lit layer count, heat, unit clamp) are fed out-of-range, infinite and NaN inputs to pin
 * where each one saturates. The layout tests (visualiser bars, input meter, layer stack cells,
 * switch, glow, options button) use rectangles like the skins' own and compare them with
 * vtest::nearRect. No test keeps state, so cases can run in any order.
 */
#include <gtest/gtest.h>

#include "support/RectCompare.h"

#include "paint/PanelGeometry.h"

#include <cmath>
#include <limits>

namespace
{
using R = juce::Rectangle<float>;
// NaN and the infinities go into the case tables to prove that non-finite inputs land on an end of
// each range instead of spreading through the arithmetic.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Geometry is plain arithmetic here, so the default tolerance is tighter than a drawing's.
testing::AssertionResult sameRect (R actual, R expected, float tolerance = 1.0e-4f)
{
    // Callers working from rounded design numbers loosen the tolerance to 1.0e-3.
    return vtest::nearRect (actual, expected, tolerance);
}

//==============================================================================
struct ControlCase
{
    // The raw main control passed as it stands; stack and lit are what stackAmount and
    // litLayerCount must return for it.
    float plenk;
    float stack;
    int lit;
};

// The expected stack values fit (plenk − 1) / 3 held to 0..1, so 2.5 gives 0.5 and 3.7 gives 0.9.
// Lit layers are the whole part held to 0..8, so 7.99 gives 7, 12 gives 8 and 0.99 gives 0.
const ControlCase controlCases[] = {
    { 1.0f, 0.0f, 1 },  { 2.5f, 0.5f, 2 },   { 3.7f, 0.9f, 3 },    { 4.0f, 1.0f, 4 }, { 7.99f, 1.0f, 7 },
    { 8.0f, 1.0f, 8 },  { 12.0f, 1.0f, 8 },  { 0.99f, 0.0f, 0 },   { 0.0f, 0.0f, 0 }, { -3.0f, 0.0f, 0 },
    { 1.0e30f, 1.0f, 8 }, { inf, 1.0f, 8 },  { -inf, 0.0f, 0 },
    // A control that is not a number reads as the bottom of its range.
    { nan, 0.0f, 0 },
};

TEST (PanelControls, StackAmountAndLitLayersFollowTheMainControl)
{
    for (const auto& c : controlCases)
    {
        EXPECT_NEAR (PanelGeometry::stackAmount (c.plenk), c.stack, 1.0e-6f) << c.plenk;
        // The input is streamed so that a failure names the control value that broke.
        EXPECT_EQ (PanelGeometry::litLayerCount (c.plenk), c.lit) << c.plenk;
    }
}

struct HeatCase
{
    float stack, meter, heat;
};

// The expected heats fit 0.22 + 0.4·stack + 0.6·meter held to 0..1. For example 0.5, 0.5 gives
// 0.22 + 0.2 + 0.3 = 0.72, and 1, 1 would reach 1.22 but is held at 1. A meter of −5 drives the
// sum below zero, so it is not clamped before use, yet NaN reads as 0.
const HeatCase heatCases[] = {
    { 0.0f, 0.0f, 0.22f }, { 1.0f, 1.0f, 1.0f }, { 0.5f, 0.5f, 0.72f }, { 0.0f, 1.0f, 0.82f },
    { 1.0f, 0.0f, 0.62f }, { 0.0f, -5.0f, 0.0f }, { 0.0f, inf, 1.0f },
    // A meter that is not a number reads as silence.
    { 0.0f, nan, 0.22f }, { 1.0f, nan, 0.62f },
};

TEST (PanelControls, HeatRisesWithTheStackAndTheMeter)
{
    for (const auto& c : heatCases)
        EXPECT_NEAR (PanelGeometry::heat (c.stack, c.meter), c.heat, 1.0e-6f) << c.stack << ", " << c.meter;
}

TEST (PanelControls, UnitClampSendsNaNToZero)
{
    // A NaN must come out as exactly 0, not as NaN, so every comparison is exact.
    EXPECT_EQ (PanelGeometry::unitClamp (nan), 0.0f);
    EXPECT_EQ (PanelGeometry::unitClamp (-0.1f), 0.0f);
    EXPECT_EQ (PanelGeometry::unitClamp (0.3f), 0.3f);
    EXPECT_EQ (PanelGeometry::unitClamp (1.7f), 1.0f);
}

//==============================================================================
const R visualiser { 54.0f, 804.0f, 744.0f, 177.0f };

struct BarRangeCase
{
    const char* name;
    float heat;
    // Both fractions are of the visualiser's height: the floor is 0.3 of the heat, so 0.3 × 0.22 =
    // 0.066.
    float lowest, highest; // bar heights as fractions of the comp's height
};

const BarRangeCase barRangeCases[] = {
    { "silence at one layer", 0.22f, 0.066f, 0.22f },
    { "full heat", 1.0f, 0.3f, 1.0f },
};

TEST (Visualiser, BarsStandOnTheBottomWithinTheirHeatsRange)
{
    // Each bar owns one fortieth of the width: 744 / 40 = 18.6 units, so bar 0 starts at 54 + 0.18
    // × 18.6 = 57.348 and is 0.64 × 18.6 = 11.904 wide.
    const float step = visualiser.getWidth() / 40.0f;

    for (const auto& c : barRangeCases)
    {
        // Several phases, a large one among them, show that the animation changes only heights:
        // bars stay on the bottom and inside the heat's range.
        for (float phase : { 0.0f, 1.3f, 57.2f })
        {
            for (int i = 0; i < PanelGeometry::visualiserBarCount; ++i)
            {
                const auto bar = PanelGeometry::visualiserBar (visualiser, i, c.heat, phase);
                EXPECT_NEAR (bar.getBottom(), visualiser.getBottom(), 1.0e-3f);
                EXPECT_GE (bar.getHeight(), c.lowest * visualiser.getHeight() - 1.0e-3f) << c.name << " bar " << i;
                EXPECT_LE (bar.getHeight(), c.highest * visualiser.getHeight() + 1.0e-3f) << c.name << " bar " << i;
                EXPECT_NEAR (bar.getX(), visualiser.getX() + ((float) i + 0.18f) * step, 1.0e-3f);
                EXPECT_NEAR (bar.getWidth(), 0.64f * step, 1.0e-4f);
            }
        }
    }
}

TEST (Visualiser, StandingPatternIsASineAcrossTheBars)
{
    // With the animation off the phase is 0: bar i is H * heat * (0.3 + 0.7 |sin(0.45 i)|).
    const float heat = 0.6f;
    for (int i : { 0, 1, 7, 20, 39 })
    {
        // For i = 1, sin 0.45 ≈ 0.435, so the height is 177 × 0.6 × (0.3 + 0.7 × 0.435) ≈ 64.2.
        const float expected = 177.0f * heat * (0.3f + 0.7f * std::abs (std::sin (0.45f * (float) i)));
        EXPECT_NEAR (PanelGeometry::visualiserBar (visualiser, i, heat, 0.0f).getHeight(), expected, 1.0e-3f) << i;
    }
    // Bar 0 has sin 0, so only the 0.3 floor remains: 0.3 × 177 × 0.6 = 31.86.
    EXPECT_NEAR (PanelGeometry::visualiserBar (visualiser, 0, heat, 0.0f).getHeight(), 0.3f * 177.0f * heat, 1.0e-4f);
    EXPECT_NEAR (PanelGeometry::visualiserAlpha (0.22f), 0.239f, 1.0e-6f);
}

struct MeterCase
{
    const char* name;
    R comp;
    float meter;
    float fraction; // of the inner width
};

// The fractions fit 0.2 + 0.7·meter held to at most 1. Half a meter gives 0.55, and a meter of 3
// would give 2.3 but is held at the full inner width. A NaN meter reads as silence.
const MeterCase meterCases[] = {
    { "silence", { 100.0f, 50.0f, 39.0f, 275.0f }, 0.0f, 0.2f },
    { "full", { 100.0f, 50.0f, 39.0f, 275.0f }, 1.0f, 0.9f },
    { "half", { 100.0f, 50.0f, 39.0f, 275.0f }, 0.5f, 0.55f },
    { "loud", { 100.0f, 50.0f, 39.0f, 275.0f }, 3.0f, 1.0f },
    { "not a number", { 100.0f, 50.0f, 39.0f, 275.0f }, nan, 0.2f },
    { "tall narrow comp", { 756.2f, 75.7f, 21.75f, 192.6f }, 1.0f, 0.9f },
    { "wide comp", { 0.0f, 0.0f, 300.0f, 20.0f }, 0.0f, 0.2f },
};

TEST (InputMeter, GrowsAcrossTheWidthFromTheLeft)
{
    for (const auto& c : meterCases)
    {
        // The expected inner area is the comp inset 2.5 on every side, so 39 × 275 becomes 34 ×
        // 270. The bar keeps its left edge and height and only its width grows.
        const auto inner = c.comp.reduced (2.5f);
        const auto bar = PanelGeometry::inputMeterBar (c.comp, c.meter);
        EXPECT_TRUE (sameRect (bar, inner.withWidth (inner.getWidth() * c.fraction), 1.0e-3f)) << c.name;
    }
}

TEST (InputMeter, ACompThinnerThanTheInsetIsEmpty)
{
    // A 4-wide comp loses 5 units to the inset, so even a full meter yields an empty bar.
    EXPECT_TRUE (PanelGeometry::inputMeterBar ({ 0.0f, 0.0f, 4.0f, 100.0f }, 1.0f).isEmpty());
}

//==============================================================================
struct StackCase
{
    const char* name;
    R comp;
    float plenk;
    bool vertical;
    // Tall stacks light from their last drawn cell and wide ones from their first. A square comp
    // counts as wide.
    std::array<bool, 8> lit; // in drawing order
};

// Comps as the two skins place them at 1448 x 1086 (design units are pixels there).
const R labStack { 1239.0f, 740.0f, 41.0f, 278.0f };
const R studioStack { 585.0f, 451.0f, 267.0f, 31.0f };
const R squareStack { 10.0f, 10.0f, 80.0f, 80.0f };

const StackCase stackCases[] = {
    { "tall at 3.7", labStack, 3.7f, true, { false, false, false, false, false, true, true, true } },
    { "wide at 3.7", studioStack, 3.7f, false, { true, true, true, false, false, false, false, false } },
    { "tall at 8", labStack, 8.0f, true, { true, true, true, true, true, true, true, true } },
    { "wide at 8", studioStack, 8.0f, false, { true, true, true, true, true, true, true, true } },
    { "tall at 1", labStack, 1.0f, true, { false, false, false, false, false, false, false, true } },
    { "wide at 0.5", studioStack, 0.5f, false, { false, false, false, false, false, false, false, false } },
    { "square at 5", squareStack, 5.0f, false, { true, true, true, true, true, false, false, false } },
    { "tall at NaN", labStack, nan, true, { false, false, false, false, false, false, false, false } },
};

TEST (LayerStack, LightsTheCountOfLayersFromTheBaseOfTheStack)
{
    for (const auto& c : stackCases)
    {
        const auto cells = PanelGeometry::layerStack (c.comp, PanelGeometry::litLayerCount (c.plenk));
        // One eighth of the longer side: 278 / 8 = 34.75 for the tall comp and 267 / 8 = 33.375
        // for the wide one.
        const float cell = juce::jmax (c.comp.getWidth(), c.comp.getHeight()) / 8.0f;

        for (size_t i = 0; i < 8; ++i)
        {
            EXPECT_EQ (cells[i].lit, c.lit[i]) << c.name << " cell " << i;

            // Cells step along the longer side, one eighth each, inset by the gap.
            const auto& a = cells[i].area;
            const float along = c.vertical ? a.getY() : a.getX();
            const float start = c.vertical ? c.comp.getY() : c.comp.getX();
            // The leading gap is 0.18 of a cell, so the tall stack's first cell starts at 740 +
            // 6.255.
            EXPECT_NEAR (along, start + (float) i * cell + 0.18f * cell, 1.0e-3f) << c.name;
        }
    }
}

TEST (LayerStack, CellsArePaddedAcrossAndGappedAlong)
{
    // Tall: cell 34.75, gap 6.255, segment 22.24; pad 8.2 each side leaves 24.6 across.
    const auto tall = PanelGeometry::layerStack (labStack, 0);
    // Across, the pad is 0.2 of the comp's width: 41 − 2 × 8.2 = 24.6. Along, 34.75 − 2 × 6.255 =
    // 22.24.
    EXPECT_TRUE (sameRect (tall[0].area, { 1247.2f, 746.255f, 24.6f, 22.24f }, 1.0e-3f));
    // The corner is 0.3 of the cell's shorter side: along (22.24) here, but across (18.6) in the
    // wide case below.
    EXPECT_NEAR (tall[0].corner, 0.3f * 22.24f, 1.0e-4f);

    // Wide: cell 33.375, gap 6.0075, segment 21.36; pad 6.2 leaves 18.6 across.
    const auto wide = PanelGeometry::layerStack (studioStack, 0);
    // The last cell sits seven cells plus one gap along the comp, and 0.2 × 31 = 6.2 down from its
    // top.
    EXPECT_TRUE (sameRect (wide[7].area, { 585.0f + 7.0f * 33.375f + 6.0075f, 457.2f, 21.36f, 18.6f }, 1.0e-3f));
    EXPECT_NEAR (wide[7].corner, 0.3f * 18.6f, 1.0e-4f);

    // The cells of a stack stay inside its comp.
    for (const auto& cells : { tall, wide, PanelGeometry::layerStack (squareStack, 3) })
        for (const auto& c : cells)
            EXPECT_TRUE (c.area.getX() >= 0.0f && c.area.getWidth() > 0.0f && c.area.getHeight() > 0.0f);
}

TEST (LayerStack, ExactlyTheCountIsLitWhateverTheCount)
{
    for (const R comp : { labStack, studioStack, squareStack })
    {
        for (int n = -2; n <= 10; ++n)
        {
            int lit = 0;
            for (const auto& c : PanelGeometry::layerStack (comp, n))
                lit += c.lit ? 1 : 0;
            // Counts below 0 light nothing and counts above 8 light all eight.
            EXPECT_EQ (lit, juce::jlimit (0, 8, n)) << comp.toString() << " n " << n;
        }
    }
}

//==============================================================================
TEST (AnimSwitch, LedSitsLeftCentredWithAConcentricGlow)
{
    const auto s = PanelGeometry::animSwitch ({ 10.0f, 20.0f, 100.0f, 30.0f });
    // The LED is a square half the switch's height, vertically centred: 20 + (30 − 15) / 2 = 27.5.
    EXPECT_TRUE (sameRect (s.led, { 10.0f, 27.5f, 15.0f, 15.0f }));
    EXPECT_EQ (s.glow.getCentre(), s.led.getCentre());
    EXPECT_FLOAT_EQ (s.glow.getWidth(), 1.7f * 15.0f);
    // The label runs from 22.5 right of the switch's left edge to its right edge: 110 − 32.5 =
    // 77.5.
    EXPECT_TRUE (sameRect (s.label, { 32.5f, 20.0f, 77.5f, 30.0f }));
    EXPECT_FLOAT_EQ (s.fontHeight, 18.0f);

    // A small switch keeps a readable label.
    EXPECT_FLOAT_EQ (PanelGeometry::animSwitch ({ 0.0f, 0.0f, 60.0f, 12.0f }).fontHeight, 10.0f);
}

TEST (FreezeGlow, ReachesBeyondTheButtonOnEverySide)
{
    const R button { 100.0f, 200.0f, 40.0f, 50.0f };
    const auto glow = PanelGeometry::freezeGlow (button);
    // The centre is the button's centre (100 + 20, 200 + 25). The edge point is straight below it,
    // at the ellipse's bottom.
    EXPECT_EQ (glow.centre, juce::Point<float> (120.0f, 225.0f));
    EXPECT_EQ (glow.edge, juce::Point<float> (120.0f, 271.0f));
    // Half the width beyond each side, 0.42 of the height above and below.
    EXPECT_TRUE (sameRect (glow.ellipse, { 80.0f, 179.0f, 80.0f, 92.0f }));
    // The gradient's edge is the ellipse's bottom: its radius is 0.92 of the height.
    EXPECT_FLOAT_EQ (glow.edge.getDistanceFrom (glow.centre), 46.0f);
    EXPECT_FLOAT_EQ (glow.edge.y, glow.ellipse.getBottom());
}

TEST (OptionsButton, DotNearTheTopRightAndAReadableLabel)
{
    const R button { 897.0f, 80.95f, 99.0f, 25.48f };
    // The dot is 7 across, 2 in from the button's right edge (996) and 3 down from its top.
    EXPECT_TRUE (sameRect (PanelGeometry::updateDot (button), { 987.0f, 83.95f, 7.0f, 7.0f }, 1.0e-3f));
    EXPECT_FLOAT_EQ (PanelGeometry::optionsFontHeight (button), 11.0f);
    // 0.42 × 34 = 14.28, while 0.42 × 25.48 ≈ 10.7 is expected to come out as 11.
    EXPECT_FLOAT_EQ (PanelGeometry::optionsFontHeight ({ 0.0f, 0.0f, 132.0f, 34.0f }), 14.28f);
}
} // namespace
