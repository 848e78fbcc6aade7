#pragma once

#include "skin/Layout.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cmath>

// Where things go: places read from the layout, points around a dial and the four inset
// corners where plates take their screws.
namespace artwork
{
inline juce::Rectangle<float> rectOf (const Layout::Rect& r) { return { r.x, r.y, r.w, r.h }; }

// A missing knob comes back with radius 0, which every painter takes as "leave it out".
inline Layout::Knob knobOf (const Layout& l, const char* name)
{
    const auto it = l.knobs.find (name);
    return it != l.knobs.end() ? it->second : Layout::Knob {};
}

// The point at a distance from a centre, at an angle measured clockwise from twelve o'clock.
inline juce::Point<float> aroundCentre (juce::Point<float> centre, float angle, float distance)
{
    return centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * distance;
}

// Top left, top right, bottom left, bottom right, each moved inwards by the inset.
inline std::array<juce::Point<float>, 4> insetCorners (juce::Rectangle<float> r, float inset)
{
    return { r.getTopLeft() + juce::Point<float> (inset, inset), r.getTopRight() + juce::Point<float> (-inset, inset),
             r.getBottomLeft() + juce::Point<float> (inset, -inset), r.getBottomRight() + juce::Point<float> (-inset, -inset) };
}
} // namespace artwork
