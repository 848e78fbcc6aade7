#pragma once

#include <juce_graphics/juce_graphics.h>

// Glass set into the panels: display windows and readout faces, all painted dark and
// unlit; the editor draws what shows through them.
namespace artwork
{
// A dark glass display window set into the panel: recess, bezel and a faint reflection.
void displayWindow (juce::Graphics& g, juce::Rectangle<float> r, float bezel, juce::Colour tint, float corner = 4.0f);

// The dark face of a readout, with the rounding the editor's readout uses.
void readoutFace (juce::Graphics& g, juce::Rectangle<float> lcd, float shadowRadius, juce::Point<int> shadowOffset);
} // namespace artwork
