#pragma once

#include "skin/Layout.h"

#include <juce_graphics/juce_graphics.h>

// The two big glass pieces in the middle of the lab panel.
namespace artwork
{
// The glass chamber of the wall visualiser: a bolted housing around a dark window with an
// etched graticule, and its name tag below. chamber is the window the editor draws into.
void labChamber (juce::Graphics& g, juce::Rectangle<float> chamber);

// The glass dome around the main knob: a turned bezel ring, the green-lit scale from 1 to 8
// over the knob's travel, reflections on the glass and the name tag on top.
void labDome (juce::Graphics& g, const Layout::Knob& plenk);
} // namespace artwork
