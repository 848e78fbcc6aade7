#pragma once

#include <juce_graphics/juce_graphics.h>

// The two blends every surface leans on: a smooth step between two edges and a clamped
// colour mix.
namespace artwork
{
inline float smooth (float e0, float e1, float x) noexcept
{
    const auto t = juce::jlimit (0.0f, 1.0f, (x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

inline juce::Colour mix (juce::Colour a, juce::Colour b, float t) noexcept
{
    return a.interpolatedWith (b, juce::jlimit (0.0f, 1.0f, t));
}
} // namespace artwork
