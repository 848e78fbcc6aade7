#pragma once

#include <juce_graphics/juce_graphics.h>

// Procedural textures laid over paint: chipping and the hazard stripe pattern.
namespace artwork
{
// Rough, chipped paint: multiplies an image's alpha by a noise mask so painted labels and
// stripes look worn rather than printed yesterday. amount sets how much has chipped off.
void wear (juce::Image& img, float amount, juce::uint32 seed, float scale = 6.0f);

// Yellow and black hazard stripes, worn.
juce::Image hazardStripes (int w, int h, juce::uint32 seed, float stripe = 18.0f);
} // namespace artwork
