#pragma once

#include <juce_graphics/juce_graphics.h>

// The hand-wheel knob picture: an iron wheel seen from the front, 395 x 389 with alpha.
namespace artwork
{
// mainControl paints the amber hub with the trefoil used for the main knob; otherwise the
// hub is turned brass.
juce::Image paintWheel (bool mainControl);
} // namespace artwork
