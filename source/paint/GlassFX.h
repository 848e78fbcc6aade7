#pragma once

#include <juce_graphics/juce_graphics.h>

namespace GlassFX
{
// Glass shading, a slowly swaying sheen and three highlight strips over an area; strength
// scales every alpha.
void drawGlass (juce::Graphics& g, juce::Rectangle<float> area, float time, float strength);
} // namespace GlassFX
