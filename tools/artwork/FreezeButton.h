#pragma once

#include <juce_graphics/juce_graphics.h>

// The freeze push button. The panels paint it unlit where the editor places the pressed
// picture, so switching freeze on swaps only the cap.
namespace artwork
{
// The pressed button on its own, as the editor lays it over the panel.
juce::Image paintFreezePressed();

// The unlit button, with its drop shadow, fitted into the freeze place of a panel exactly
// where the pressed picture will land. An empty comp paints nothing.
void freezeButtonUnlit (juce::Graphics& g, juce::Rectangle<float> comp, juce::Point<int> shadowOffset);
} // namespace artwork
