#pragma once

#include "Metal.h"
#include "skin/Layout.h"

#include <juce_graphics/juce_graphics.h>

// Pieces of the lab panel: its steels and brass, the glass tanks, the knob bays and the
// fittings around them.
namespace artwork
{
inline const MetalFinish labSteel { juce::Colour (0xff363733), juce::Colour (0xff121210), juce::Colour (0xff67655d), 0.10f, 0.07f, 0.30f, 0.85f, 0.5f, 11 };
inline const MetalFinish labPlate { juce::Colour (0xff4b4a45), juce::Colour (0xff1f1e1b), juce::Colour (0xff85827a), 0.09f, 0.10f, 0.22f, 0.45f, 0.5f, 23 };
inline const MetalFinish brassPlate { juce::Colour (0xff8e7238), juce::Colour (0xff3e2e12), juce::Colour (0xffc9a85c), 0.08f, 0.12f, 0.22f, 0.25f, 0.55f, 31 };
inline const juce::Colour labelCream (0xffe4dcc4);
inline const juce::Colour brassInk (0xff2a1d08); // the dark fill of letters engraved in brass

// A brass name tag: a small plate with its text engraved into textArea.
void brassTag (juce::Graphics& g, juce::Rectangle<float> tag, bool screws, const juce::String& text, juce::Rectangle<float> textArea,
               const juce::Font& font);

// A glass tank: caps top and bottom, side rails, a dark interior, a name plate above and
// a MIN / MAX scale beside it. The interior is exactly the layout's fluid area: the editor
// pours its liquid and glass there.
void labTank (juce::Graphics& g, juce::Rectangle<float> in, const juce::String& name, bool scaleOnRight, juce::uint32 seed);

// A knob bay: a recessed socket around the knob circle with a scale of ticks, the control's
// name above and a bezel for the readout below.
void labKnobBay (juce::Graphics& g, const Layout::Knob& k, juce::Rectangle<float> lcd, const juce::String& name, juce::uint32 seed);

// A raised, rusty sub-panel that a group of knob bays sits on, screwed at the corners.
void labBayPanel (juce::Graphics& g, juce::Rectangle<float> r, juce::uint32 seed);

// The switch plate of the mode toggle: a toggle lever between two marked positions.
void toggleSwitchPlate (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& caption, const juce::String& left,
                        const juce::String& right, bool leverLeft, juce::Colour accent, const MetalFinish& finish);

// A round metal pipe along a centre line, shaded across its width.
void pipe (juce::Graphics& g, const juce::Path& centreLine, float width, juce::Colour metal);
} // namespace artwork
