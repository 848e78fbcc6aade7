#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

#include "skin/DesignScale.h"
#include "skin/Layout.h"

// Where a press on the panel lands: the areas painted on the background are plain
// rectangles, so every test here is arithmetic on window pixels and needs no window.
namespace PanelHitMaths
{
// Half-open: the left and top edges are inside, the right and bottom edges outside, so two
// areas that touch never both claim a press.
bool contains (juce::Rectangle<float> area, juce::Point<float> p) noexcept;

// The comp's window rectangle when the layout has it with a positive width and the press
// lies inside it; nothing otherwise (a missing comp is inert).
std::optional<juce::Rectangle<float>> hitComp (const Layout& layout, const juce::String& key, DesignScale scale,
                                               juce::Point<float> p);

// How many of the eight layers a press on the layer stack selects, 1 to 8. A stack taller
// than wide counts from the bottom (top eighth 8), any other from the left (left eighth 1).
// Presses outside the stack are clamped to its nearest end.
int layerCount (juce::Rectangle<float> stack, juce::Point<float> p) noexcept;

// The preset bar's three zones: the two squares at its ends step through the factory
// presets, the middle (both borders included) opens the preset menu.
enum class PresetBarZone
{
    previous,
    menu,
    next
};

PresetBarZone presetBarZone (juce::Rectangle<float> bar, juce::Point<float> p) noexcept;

// The factory program one step back or forward, wrapping at both ends. A count below 1
// counts as 1 and a current program below 0 (a user preset is loaded) as 0.
int previousProgram (int numPrograms, int currentProgram) noexcept;
int nextProgram (int numPrograms, int currentProgram) noexcept;
} // namespace PanelHitMaths
