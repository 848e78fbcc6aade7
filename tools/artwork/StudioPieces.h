#pragma once

#include "Metal.h"
#include "skin/Layout.h"

#include <juce_graphics/juce_graphics.h>

// Pieces of the studio panel: flatter, darker, powder-coated, with green accents.
namespace artwork
{
inline const MetalFinish studioCoat { juce::Colour (0xff1c1e1c), juce::Colour (0xff0a0b0a), juce::Colour (0xff343833), 0.16f, 0.03f, 0.16f, 0.18f, 0.5f, 91 };
inline const MetalFinish studioBay { juce::Colour (0xff232622), juce::Colour (0xff0d0e0c), juce::Colour (0xff3e433c), 0.14f, 0.04f, 0.14f, 0.1f, 0.35f, 93 };
inline const juce::Colour studioGreen (0xffc6ff36), studioText (0xffd6ffce);

// A bay: a slightly raised, darker sub-panel with a fine green pin-stripe and screws, and
// an optional caption breaking its top edge.
void studioBayPanel (juce::Graphics& g, juce::Rectangle<float> r, juce::uint32 seed, const juce::String& caption = {});

// A raised holder on the studio face: a rounded plate with a drop shadow, filled flat or
// with a gradient, and a lit rim.
void studioHolder (juce::Graphics& g, juce::Rectangle<float> r, float corner, const juce::FillType& fill, float shadowRadius,
                   juce::Point<int> shadowOffset, float shadowAlpha, float bevelWidth, float bevelStrength = 1.0f);

// The dark top-to-bottom gradient of the frames around the larger windows.
juce::ColourGradient studioFrameFill (juce::Rectangle<float> frame);

// A black round hole for a knob, shaded as a recess.
void knobHole (juce::Graphics& g, juce::Point<float> c, float r, float shadowRadius, juce::Point<int> shadowOffset);

// A black circular opening for a studio knob, with its travel scale and end marks, its
// name above and an empty display window below for the editor's readout.
void studioKnobOpening (juce::Graphics& g, const Layout::Knob& k, const juce::String& name, const juce::String& lowWord,
                        const juce::String& highWord, juce::Rectangle<float> lcd, float labelShift = 0.0f);

// An engraved label in the studio's pale text colour.
void studioLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r, float height,
                  juce::Justification j = juce::Justification::centred, float alpha = 0.9f);
} // namespace artwork
