#pragma once

// Rectangles compared edge by edge to within an absolute tolerance, with both shown when
// they differ.
#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace vtest
{
inline testing::AssertionResult nearRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected,
                                          float tolerance = 1.0e-3f)
{
    if (std::abs (actual.getX() - expected.getX()) <= tolerance && std::abs (actual.getY() - expected.getY()) <= tolerance
        && std::abs (actual.getWidth() - expected.getWidth()) <= tolerance
        && std::abs (actual.getHeight() - expected.getHeight()) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.toString() << " is not " << expected.toString();
}
} // namespace vtest
