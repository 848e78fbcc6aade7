#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skin/Layout.h"

// The window's pixels per design unit (the pixels of the 1448 x 1086 background panels).
// Made once per paint pass or per click from the window size and handed to whoever draws or
// hit-tests, so one frame never mixes two sizes. Rectangles scale per axis; radii, stroke
// widths and other lengths scale by sx alone.
struct DesignScale
{
    static constexpr float designWidth = 1448.0f;
    static constexpr float designHeight = 1086.0f;

    float sx = 0.0f;
    float sy = 0.0f;

    static DesignScale forWindow (int width, int height) noexcept
    {
        return { (float) width / designWidth, (float) height / designHeight };
    }

    juce::Rectangle<float> rect (float x, float y, float w, float h) const noexcept
    {
        return { x * sx, y * sy, w * sx, h * sy };
    }

    juce::Rectangle<float> rect (const Layout::Rect& r) const noexcept { return rect (r.x, r.y, r.w, r.h); }

    juce::Point<float> point (float x, float y) const noexcept { return { x * sx, y * sy }; }

    float length (float designLength) const noexcept { return designLength * sx; }
};
