/*
 * Shared checks and helpers for the liquid and glass painter tests. Recorded operations from
 * vtest::RecordingContext are compared with worked-out rectangles, points, colours and linear
 * gradients within small tolerances. Two recordings are compared op by op, and every recorded
 * coordinate is checked to be finite. A helper also renders a paint call with JUCE's software
 * renderer onto an ARGB image. The ASSERTs inside these helpers end only the helper itself, so the
 * calling test goes on running.
 */
#pragma once

// Checks shared by the liquid and glass painter tests.
#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <functional>
#include <vector>

#include "support/ImageCompare.h"
#include "support/RecordingContext.h"

namespace fxtest
{
// Each of x, y, width and height is checked on its own, with 0.001 px allowed by default, so one
// failure names the coordinate that is off.
inline void expectRectNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tolerance = 1.0e-3f)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << "x of " << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << "y of " << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance) << "w of " << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance) << "h of " << actual.toString() << " vs " << expected.toString();
}

inline void expectPointNear (juce::Point<float> actual, juce::Point<float> expected, float tolerance = 1.0e-3f)
{
    EXPECT_NEAR (actual.x, expected.x, tolerance) << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.y, expected.y, tolerance) << actual.toString() << " vs " << expected.toString();
}

// Colours match channel by channel; an alpha worked out along another float path may
// round to the neighbouring step.
inline void expectColour (juce::Colour actual, juce::Colour expected)
{
    // Red, green and blue must match to the exact byte. Only the alpha is allowed one step of
    // difference.
    EXPECT_EQ (actual.getRed(), expected.getRed()) << actual.toDisplayString (true) << " vs " << expected.toDisplayString (true);
    EXPECT_EQ (actual.getGreen(), expected.getGreen()) << actual.toDisplayString (true) << " vs " << expected.toDisplayString (true);
    EXPECT_EQ (actual.getBlue(), expected.getBlue()) << actual.toDisplayString (true) << " vs " << expected.toDisplayString (true);
    EXPECT_NEAR ((int) actual.getAlpha(), (int) expected.getAlpha(), 1) << actual.toDisplayString (true) << " vs " << expected.toDisplayString (true);
}

// A linear gradient's two points and its stops, in order.
struct Stop
{
    double position;
    juce::Colour colour;
};

// A fill that is not a gradient stops the check at once. The stop count must match before the
// stops are read by index, and each stop position may differ by at most 1e-6.
inline void expectLinearGradient (const vtest::RecordedFill& fill, juce::Point<float> from, juce::Point<float> to, const std::vector<Stop>& stops)
{
    ASSERT_TRUE (fill.isGradient);
    EXPECT_FALSE (fill.isRadial);
    expectPointNear (fill.point1, from);
    expectPointNear (fill.point2, to);
    ASSERT_EQ (fill.stops.size(), stops.size());
    for (size_t i = 0; i < stops.size(); ++i)
    {
        SCOPED_TRACE (testing::Message() << "stop " << i);
        EXPECT_NEAR (fill.stops[i].position, stops[i].position, 1.0e-6);
        expectColour (fill.stops[i].colour, stops[i].colour);
    }
}

// The square that fillEllipse (cx - q, cy - q, 2q, 2q) covers.
inline juce::Rectangle<float> circleBounds (float cx, float cy, float q)
{
    return { cx - q, cy - q, 2.0f * q, 2.0f * q };
}

// Reducing the ops to their kinds lets one ASSERT_EQ compare and print the whole sequence.
inline std::vector<vtest::Op> kinds (const std::vector<vtest::RecordedOp>& ops)
{
    std::vector<vtest::Op> out;
    for (const auto& op : ops)
        out.push_back (op.kind);
    return out;
}

// Two recordings show the same picture: same operations, places, fills and opacities.
inline void expectSameRecording (const vtest::RecordingContext& a, const vtest::RecordingContext& b)
{
    // The kinds must match first; this also makes both lists the same length before b.ops is read
    // with a's indices.
    ASSERT_EQ (kinds (a.ops), kinds (b.ops));
    for (size_t i = 0; i < a.ops.size(); ++i)
    {
        SCOPED_TRACE (testing::Message() << "op " << i << " " << vtest::toString (a.ops[i].kind));
        // These compare exactly, not within a tolerance: the same arguments must give the same
        // floats. Only the fields listed here take part; stop positions and recorded paths do not.
        EXPECT_EQ (a.ops[i].bounds, b.ops[i].bounds);
        EXPECT_EQ (a.ops[i].clip, b.ops[i].clip);
        EXPECT_EQ (a.ops[i].fill.colour, b.ops[i].fill.colour);
        EXPECT_EQ (a.ops[i].fill.isGradient, b.ops[i].fill.isGradient);
        EXPECT_EQ (a.ops[i].fill.point1, b.ops[i].fill.point1);
        EXPECT_EQ (a.ops[i].fill.point2, b.ops[i].fill.point2);
        ASSERT_EQ (a.ops[i].fill.stops.size(), b.ops[i].fill.stops.size());
        for (size_t s = 0; s < a.ops[i].fill.stops.size(); ++s)
            EXPECT_EQ (a.ops[i].fill.stops[s].colour, b.ops[i].fill.stops[s].colour);
        EXPECT_EQ (a.ops[i].opacity, b.ops[i].opacity);
    }
}

// Every recorded place and gradient point is a finite number.
inline void expectAllFinite (const vtest::RecordingContext& r)
{
    for (const auto& op : r.ops)
    {
        SCOPED_TRACE (vtest::toString (op.kind));
        // Both the bounds and the two gradient points are checked on every op, including solid
        // fills.
        EXPECT_TRUE (std::isfinite (op.bounds.getX()) && std::isfinite (op.bounds.getY())
                     && std::isfinite (op.bounds.getWidth()) && std::isfinite (op.bounds.getHeight()))
            << op.bounds.toString();
        EXPECT_TRUE (std::isfinite (op.fill.point1.x) && std::isfinite (op.fill.point1.y)
                     && std::isfinite (op.fill.point2.x) && std::isfinite (op.fill.point2.y));
    }
}

// A real render with JUCE's software renderer onto a background.
inline juce::Image render (int w, int h, juce::Colour background, const std::function<void (juce::Graphics&)>& paint)
{
    // A default Colour is transparent, so tests that pass {} keep the cleared image as their
    // background.
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    if (! background.isTransparent())
        g.fillAll (background);
    paint (g);
    return image;
}

using vtest::sameImages;
} // namespace fxtest
