#pragma once

#include <juce_graphics/juce_graphics.h>

// The lab skin's animated liquids. Each call builds its particles afresh from a fixed or
// given seed, so a frame depends only on the arguments and motion only on the time.
namespace FluidFX
{
// Liquid in a rounded tank with a travelling wave surface and rising bubbles. Draws
// nothing for an area without a positive width and height.
void drawTank (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float level, float time, int seed);

// A glowing liquid column full of wobbling bubbles.
void drawBoil (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float intensity, float time);

// Drops with short trails falling from a point.
void drawLeak (juce::Graphics& g, juce::Point<float> origin, float width, float length, juce::Colour colour, float amount, float time);

// Three teardrop drips that fall, stretch and fade below a point.
void drawDrip (juce::Graphics& g, juce::Point<float> origin, float width, juce::Colour colour, float intensity, float time, int seed);
} // namespace FluidFX
