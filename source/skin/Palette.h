#pragma once

#include <juce_graphics/juce_graphics.h>

// Every colour the window paints, named once.
namespace Palette
{
// Shared by both skins.
inline const juce::Colour fill { 0xFF060606 };

// The lab skin's liquids and glows.
inline const juce::Colour green { 0xFF4DFF2A };
inline const juce::Colour yellow { 0xFFE8FF14 };
inline const juce::Colour violet { 0xFF9A4CFF };
inline const juce::Colour orange { 0xFFFF9A2A };
inline const juce::Colour cyan { 0xFF2ADCFF };
// The vignette and the knob shadows fade from black to transparent black.
inline const juce::Colour shade { 0xFF000000 };
inline const juce::Colour clearShade { 0x00000000 };

// The panel controls and the studio overlay.
inline const juce::Colour panelAccent { 0xFFD6FF3A };
inline const juce::Colour ledOn { 0xFF39FF14 };
inline const juce::Colour ledOff { 0xFF803020 };
inline const juce::Colour freezeGlow { 0xFFFF2E14 };
inline const juce::Colour optionsFace { 0x59060A08 };
inline const juce::Colour optionsOutline { 0xFF5DFF2F };
inline const juce::Colour optionsLabel { 0xFFD6FFCE };
inline const juce::Colour updateDot { 0xFFFF9A2A };

// The segment readouts and the preset bar.
inline const juce::Colour readoutFace { 0xFF0A130A };
inline const juce::Colour readoutGlow { 0xFF39FF14 };
inline const juce::Colour readoutLit { 0xFF86FF42 };
inline const juce::Colour presetAccent { 0xFF8DFF4A };
} // namespace Palette
