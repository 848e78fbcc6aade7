#pragma once

#include "skin/Layout.h"

#include <juce_graphics/juce_graphics.h>

// The lab background panel: rusty riveted steel with glass tanks, the wall visualiser's
// chamber, the dome around the main knob and the knob bays, painted to the lab skin.
namespace artwork
{
juce::Image paintLab (const Layout& L);
} // namespace artwork
