#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The preset bar's parts, in window pixels: a left arrow, a right arrow and, between them,
// the area of the preset's name. Every proportion follows the bar's height, so both arrow
// areas are square-ish (0.95 of the height wide) on any bar at least 1.9 heights wide.
namespace PresetBarGeometry
{
struct Areas
{
    juce::Rectangle<float> leftArrow;
    juce::Rectangle<float> rightArrow;
    juce::Rectangle<float> middle;
    juce::Rectangle<float> text; // the middle less a margin, where the name is drawn
};

Areas areas (juce::Rectangle<float> bar) noexcept;

// An open chevron centred in its area, offsetY below the area's centre, as three points
// from one tip over the point to the other tip, and its stroke width.
struct Chevron
{
    std::array<juce::Point<float>, 3> points;
    float thickness = 0.0f;
};

Chevron arrow (juce::Rectangle<float> area, bool pointingLeft, float offsetY) noexcept;
} // namespace PresetBarGeometry
