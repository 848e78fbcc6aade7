#pragma once

#include <juce_graphics/juce_graphics.h>

namespace GlassFX
{
// Glass shading, a slowly swaying sheen and three highlight strips over an area; strength
// scales every alpha.
void drawGlass (juce::Graphics& g, juce::Rectangle<float> area, float time, float strength);

// The same glass in its layers, for a caller that keeps the still ones between frames
// (KeptGlass): only the sheen moves with the time; the shading and the strips depend on
// the area and the strength alone. Drawn in this order into a context clipped to the
// outline, the layers paint exactly what drawGlass paints.
//
// Whether drawGlass draws anything on this area (finite, wider and taller than a pixel).
bool drawsOn (juce::Rectangle<float> area);
// The rounded outline every layer is clipped to, and the radius of its corners.
juce::Path outline (juce::Rectangle<float> area);
float outlineCorner (juce::Rectangle<float> area);
void fillShading (juce::Graphics& g, juce::Rectangle<float> area, float strength);
void fillSheen (juce::Graphics& g, juce::Rectangle<float> area, float time, float strength);
// Where the sheen is not fully transparent: its band across the full height, a few
// pixels wider than the gradient's two ends (beyond them it holds alpha 0).
juce::Rectangle<float> sheenReach (juce::Rectangle<float> area, float time);
constexpr int stripCount = 3;
// Strip 0 is the long one, 1 the thin one, 2 the top edge.
juce::Rectangle<float> stripBounds (juce::Rectangle<float> area, int strip);
void fillStrip (juce::Graphics& g, juce::Rectangle<float> area, float strength, int strip);
} // namespace GlassFX
