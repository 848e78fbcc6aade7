#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <limits>

// Measures the corner of a recorded rounded rectangle (filled, or stroked one pixel wide) from
// its outline, so a test can tell a corner of 7 pixels from one that scales with the shape.
namespace ptest
{
// How far along the diagonal from `from` (both coordinates growing) the path first covers a
// point, to a thousandth of a pixel; NaN when it covers nothing within `limit`.
inline float firstCoverAlongDiagonal (const juce::Path& path, juce::Point<float> from, float limit)
{
    constexpr float tolerance = 1.0e-3f; // flattening, far finer than any corner here
    auto covers = [&] (float k) { return path.contains (from.x + k, from.y + k, tolerance); };

    const float step = 0.01f;
    float outside = 0.0f;
    for (float k = step; k <= limit; k += step)
    {
        if (covers (k))
        {
            float inside = k;
            for (int i = 0; i < 20; ++i)
            {
                const float mid = (outside + inside) / 2.0f;
                (covers (mid) ? inside : outside) = mid;
            }
            return inside;
        }
        outside = k;
    }
    return std::numeric_limits<float>::quiet_NaN();
}

// JUCE builds each corner of addRoundedRectangle from one cubic whose control points sit
// 0.45 of the corner from the rectangle's corner; its midpoint, where it crosses the
// diagonal, lies (1 + 3 * 0.45) / 8 = 0.29375 of the corner in on both axes (a true arc
// would give 1 - 1/sqrt 2 = 0.2929). JUCE also limits the corner to half of either side.
inline constexpr float cornerDiagonalInset = (1.0f + 3.0f * 0.45f) / 8.0f;

// The top-left corner of a filled rounded rectangle whose rectangle is `rect`.
inline float filledCorner (const juce::Path& path, juce::Rectangle<float> rect)
{
    const float margin = 2.0f;
    const float k = firstCoverAlongDiagonal (path, rect.getTopLeft() - juce::Point<float> (margin, margin),
                                             margin + juce::jmin (rect.getWidth(), rect.getHeight()) / 2.0f);
    return (k - margin) / cornerDiagonalInset;
}

// The top-left corner of a rounded rectangle `rect` outlined with a stroke one pixel wide:
// the stroke's outer edge runs half a pixel outside the corner's curve.
inline float outlinedCorner (const juce::Path& path, juce::Rectangle<float> rect)
{
    const float margin = 2.0f;
    const float k = firstCoverAlongDiagonal (path, rect.getTopLeft() - juce::Point<float> (margin, margin),
                                             margin + juce::jmin (rect.getWidth(), rect.getHeight()) / 2.0f);
    return (k - margin + 0.5f / std::sqrt (2.0f)) / cornerDiagonalInset;
}
} // namespace ptest
