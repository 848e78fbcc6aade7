#pragma once

#include "skin/Layout.h"

#include <juce_graphics/juce_graphics.h>

// The studio background panel: dark powder-coated metal with green accents, knob openings,
// display windows and a vent grille, painted to the studio skin.
namespace artwork
{
juce::Image paintStudio (const Layout& L);
} // namespace artwork
