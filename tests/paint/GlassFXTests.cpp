// The glass over the lab skin's tanks and chambers: shading, a swaying sheen and three
// highlight strips, every alpha scaled by the strength.
#include "EffectTestSupport.h"

#include "paint/GlassFX.h"

#include <cmath>
#include <limits>

namespace
{
using fxtest::expectColour;
using fxtest::expectRectNear;
using vtest::Op;
using vtest::RecordingContext;

// These non-finite values stand in for a broken area, strength or time in the tests below, which
// expect drawGlass to treat them as no area, no strength or time zero.
const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

// Each call uses a fresh recorder, so its ops hold only what a single drawGlass call issued.
RecordingContext recordGlass (juce::Rectangle<float> area, float time, float strength)
{
    RecordingContext recorder;
    juce::Graphics g (recorder);
    GlassFX::drawGlass (g, area, time, strength);
    return recorder;
}

juce::Colour black (float alpha) { return juce::Colours::black.withAlpha (alpha); }
juce::Colour white (float alpha) { return juce::Colours::white.withAlpha (alpha); }

// The expected order of operations: save the state, clip to the rounded area, fill two rectangles
// (shading, then sheen), fill three paths (long strip, thin strip, top edge), then restore. The
// tests below index ops[1] to ops[6] in this order.
const std::vector<Op> glassKinds { Op::saveState, Op::clipPath, Op::fillRect, Op::fillRect,
                                   Op::fillPath, Op::fillPath, Op::fillPath, Op::restoreState };

// Exactly one pixel in either direction draws nothing, while 1.01 by 1.01 draws. Zero, negative,
// NaN and infinite sizes draw nothing either. Glass is drawn whole or not at all.
TEST (GlassFX, DrawsOnlyOnAreasWiderAndTallerThanOnePixel)
{
    const struct
    {
        juce::Rectangle<float> area;
        bool draws;
    } cases[] = {
        { { 10.0f, 10.0f, 1.0f, 50.0f }, false }, { { 10.0f, 10.0f, 50.0f, 1.0f }, false },
        { { 10.0f, 10.0f, 1.01f, 1.01f }, true }, { { 10.0f, 10.0f, 0.0f, 0.0f }, false },
        { { 10.0f, 10.0f, -50.0f, 50.0f }, false }, { { nan, 10.0f, 50.0f, 50.0f }, false },
        { { 10.0f, 10.0f, 50.0f, nan }, false },  { { 10.0f, 10.0f, inf, 50.0f }, false },
        { { 10.0f, 10.0f, 50.0f, 50.0f }, true },
    };
    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.area.toString());
        const auto recorder = recordGlass (tc.area, 0.0f, 1.0f);
        // An empty vector means not even the save and restore pair may be issued.
        EXPECT_EQ (fxtest::kinds (recorder.ops), tc.draws ? glassKinds : std::vector<Op> {});
    }
}

TEST (GlassFX, ShadingSheenAndStripsFollowTheAreaTimeAndStrength)
{
    const juce::Rectangle<float> area { 40.5f, 30.0f, 200.0f, 120.0f };
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight(), midY = y + h / 2.0f;
    // At this time 0.4 * t is pi / 2, so the sheen centre, 0.3 + 0.18 * sin (0.4 t), reaches 0.48.
    // At three quarter turns the sine is -1, giving 0.12. At t = 10 it is 0.3 + 0.18 * sin (4).
    const float quarterTurn = juce::MathConstants<float>::halfPi / 0.4f;
    const struct
    {
        float time, strength, sheenCentre;  // the sheen's centre as a fraction of the width
    } cases[] = {
        { 0.0f, 1.0f, 0.3f },
        { quarterTurn, 1.0f, 0.48f },
        { 3.0f * quarterTurn, 1.0f, 0.12f },
        { 10.0f, 0.5f, 0.3f + 0.18f * std::sin (4.0f) },
    };
    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << "time " << tc.time << " strength " << tc.strength);
        const float s = tc.strength;
        const auto recorder = recordGlass (area, tc.time, s);
        ASSERT_EQ (fxtest::kinds (recorder.ops), glassKinds);
        const auto& ops = recorder.ops;

        // Clip: rounded with corner 0.1 * min (w, h) = 12 px.
        expectRectNear (ops[1].bounds, area);
        // The corner arc has radius 12 and is centred at (x + 12, y + 12). A point 12.5 px along
        // the top edge is past the arc, while (x + 2, y + 2) lies about 14.1 px from the centre,
        // outside the curve.
        EXPECT_TRUE (ops[1].path.contains (x + 12.5f, y + 0.5f));
        EXPECT_FALSE (ops[1].path.contains (x + 2.0f, y + 2.0f));

        expectRectNear (ops[2].bounds, area);
        // The shading runs across the full width at mid height: half-alpha black at both sides,
        // easing to 0.1 at 12% and 88%, with faint white in the middle.
        fxtest::expectLinearGradient (ops[2].fill, { x, midY }, { x + w, midY },
                                      { { 0.0, black (0.5f * s) }, { 0.12, black (0.1f * s) }, { 0.5, white (0.07f * s) },
                                        { 0.88, black (0.1f * s) }, { 1.0, black (0.5f * s) } });

        // The sheen band is 0.44 * w wide and fades to nothing at both ends. At t = 0 with w =
        // 200, sheenX is 100.5 and the gradient runs from 56.5 to 144.5.
        const float sheenX = x + w * tc.sheenCentre;
        expectRectNear (ops[3].bounds, area);
        fxtest::expectLinearGradient (ops[3].fill, { sheenX - 0.22f * w, midY }, { sheenX + 0.22f * w, midY },
                                      { { 0.0, white (0.0f) }, { 0.5, white (0.09f * s) }, { 1.0, white (0.0f) } });

        // Long strip, thin strip a little lower and shorter, and the top edge whose offset,
        // height and corner stay in pixels.
        expectRectNear (ops[4].bounds, { x + 0.2f * w, y + 0.05f * h, 0.022f * w, 0.9f * h });
        expectColour (ops[4].fill.colour, white (0.22f * s));
        // The thin strip spans 0.077h to 0.923h, where the long strip spans 0.05h to 0.95h. With h
        // = 120 that is 9.24 to 110.76 against 6 to 114.
        expectRectNear (ops[5].bounds, { x + 0.3f * w, y + 0.077f * h, 0.014f * w, 0.846f * h });
        expectColour (ops[5].fill.colour, white (0.11f * s));
        expectRectNear (ops[6].bounds, { x + 0.1f * w, y + 2.0f, 0.8f * w, 3.0f });
        expectColour (ops[6].fill.colour, white (0.16f * s));
        EXPECT_FALSE (ops[6].path.contains (x + 0.1f * w + 0.1f, y + 2.1f)); // corner 1.5
        // At 1.6 px in, the point has passed the 1.5 px corner, so it is on the straight top edge.
        EXPECT_TRUE (ops[6].path.contains (x + 0.1f * w + 1.6f, y + 2.1f));
        // Depth 1 places every fill inside the single save and restore pair, so the rounded clip
        // governs all five.
        for (size_t i = 2; i < 7; ++i)
            EXPECT_EQ (ops[i].depth, 1);
    }
}

TEST (GlassFX, StrengthZeroOrLessDrawsOnlyTransparentColours)
{
    const juce::Rectangle<float> area { 0.0f, 0.0f, 80.0f, 60.0f };
    for (const float strength : { 0.0f, -1.0f, nan, -inf })
    {
        SCOPED_TRACE (strength);
        const auto recorder = recordGlass (area, 2.0f, strength);
        const auto drawings = recorder.drawings();
        // Even with no strength all five fills are still issued. Only their alphas, both flat
        // colours and gradient stops, drop to zero.
        ASSERT_EQ (drawings.size(), 5u);
        for (const auto& op : drawings)
        {
            EXPECT_EQ (op.fill.colour.getAlpha(), 0);
            for (const auto& stop : op.fill.stops)
                EXPECT_EQ (stop.colour.getAlpha(), 0);
        }
    }
}

TEST (GlassFX, TimesThatAreNotFiniteCountAsZero)
{
    const juce::Rectangle<float> area { 5.0f, 5.0f, 90.0f, 70.0f };
    const auto atZero = recordGlass (area, 0.0f, 0.8f);
    for (const float time : { nan, inf, -inf })
    {
        SCOPED_TRACE (time);
        // Each non-finite time must reproduce the time-zero recording exactly, sheen centred at
        // 0.3 included.
        fxtest::expectSameRecording (recordGlass (area, time, 0.8f), atZero);
    }
}

TEST (GlassFXRender, DarkensTheSidesLightsTheStripsAndStaysInsideTheRoundedArea)
{
    // The grey background has a red channel of 128. At t = 0 the long strip covers x 80 to 84.4,
    // so 82 is inside it and 78 is not. The top strip covers y 32 to 35, so 33 is inside it and 36
    // is not. Column 240 is the first one past the area's right edge.
    const juce::Colour grey (0xFF808080);
    const auto image = fxtest::render (300, 200, grey, [] (juce::Graphics& g) { GlassFX::drawGlass (g, { 40.0f, 30.0f, 200.0f, 120.0f }, 0.0f, 1.0f); });

    EXPECT_LT (image.getPixelAt (41, 90).getRed(), 80);   // black at half alpha at the left edge
    EXPECT_GT (image.getPixelAt (140, 90).getRed(), 128); // white at 0.07 in the middle
    EXPECT_GT (image.getPixelAt (82, 90).getRed(), image.getPixelAt (78, 90).getRed() + 20); // the long strip
    EXPECT_GT (image.getPixelAt (140, 33).getRed(), image.getPixelAt (140, 36).getRed());    // the top edge strip
    EXPECT_EQ (image.getPixelAt (40, 30), grey);  // outside the rounded corner
    EXPECT_EQ (image.getPixelAt (20, 20), grey);
    EXPECT_EQ (image.getPixelAt (240, 90), grey);
}
} // namespace
