#pragma once

// Pictures and colours compared as the tests need them: exactly, or by how far apart the
// furthest channel is (anti-aliasing and rounding move a channel by a step or two).
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdlib>

namespace vtest
{
// The largest difference of any channel, alpha included.
inline int channelDifference (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs ((int) a.getAlpha() - (int) b.getAlpha()), std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()), std::abs ((int) a.getBlue() - (int) b.getBlue()) });
}

// The largest difference of any channel of any pixel, and where it first occurs.
inline int largestDifference (const juce::Image& a, const juce::Image& b, juce::Point<int>* where = nullptr)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (const int d = channelDifference (a.getPixelAt (x, y), b.getPixelAt (x, y)); d > worst)
            {
                worst = d;
                if (where != nullptr)
                    *where = { x, y };
            }
    return worst;
}

// Same size and every pixel the same.
inline bool sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace vtest
