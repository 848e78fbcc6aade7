#pragma once

#include <juce_graphics/juce_graphics.h>

// Light and shadow shared by every part: drop shadows, recesses, bevelled rims, textured
// slabs and the overall light over a whole panel.
namespace artwork
{
struct MetalFinish;

void shadowFor (juce::Graphics& g, const juce::Path& p, float radius, juce::Point<int> offset, float alpha);

// A recess: darkens the inside of the path near its top-left rim, as light from above
// falls into a hole cut in the panel.
void innerShadow (juce::Graphics& g, const juce::Path& hole, float radius, juce::Point<int> offset, float alpha);

// A rounded hole filled with a dark colour and shaded as a recess.
void fillRecess (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour fill, float shadowRadius,
                 juce::Point<int> shadowOffset, float shadowAlpha);

// Light edge on the top-left, dark on the bottom-right: reads as a raised rim (or, with
// raised false, as the edge of a recess).
void bevel (juce::Graphics& g, const juce::Path& p, juce::Rectangle<float> b, float width, bool raised, float strength = 1.0f);

// Draws a texture stretched over area, clipped to a path.
void drawTexture (juce::Graphics& g, const juce::Path& clip, const juce::Image& tex, juce::Rectangle<float> area, float alpha = 1.0f);

// A raised piece of metal: the finish painted over area inside the outline, with a lit rim.
void metalSlab (juce::Graphics& g, const juce::Path& outline, juce::Rectangle<float> area, const MetalFinish& finish, float bevelWidth);

// Overall light over a panel: a soft pool of light from the top and darker corners.
void lighting (juce::Graphics& g, float strength);
} // namespace artwork
