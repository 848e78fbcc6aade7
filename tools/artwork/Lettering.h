#pragma once

#include <juce_graphics/juce_graphics.h>

// Text on metal: worn paint and engraving.
namespace artwork
{
// Text drawn as paint on metal: a faint dark drop beneath, then the worn paint itself.
void paintedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font, juce::Colour colour,
                  juce::Justification just = juce::Justification::centred, float wearAmount = 0.35f, juce::uint32 seed = 1);

// Engraved text: cut into a plate, so its upper edge is shadowed and its lower edge lit.
// A label too long for its area is squeezed horizontally rather than cut.
void engravedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font, juce::Colour fill,
                   juce::Justification just = juce::Justification::centred);

// The tagline both panels carry under the product's name.
juce::String tagline();
} // namespace artwork
