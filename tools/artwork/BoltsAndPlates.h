#pragma once

#include <juce_graphics/juce_graphics.h>

// Hardware fixed to the panels: rivets, bolts, the seams between sheets and the metal
// plates screwed on top.
namespace artwork
{
struct MetalFinish;

// A domed rivet or bolt head with its own shadow and a rust halo.
void rivet (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour metal, float rustHalo = 0.0f, bool slotted = false,
            float slotAngle = 0.3f);

// A hexagonal bolt head, turned by angle, with a domed centre.
void hexBolt (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour metal, float angle = 0.2f);

// Evenly spaced rivets from a to b, both ends included.
void rivetRow (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, float spacing, float r, juce::Colour metal, float rust);

// A seam between two panel sheets: a dark groove with a lit lower lip.
void seam (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b);

// A separate metal plate screwed onto the panel: drop shadow, its own texture, a bevelled
// edge and a screw in each corner.
void plate (juce::Graphics& g, juce::Rectangle<float> r, float corner, const MetalFinish& finish, bool screws = true,
            float screwInset = 9.0f, float shadow = 1.0f);

// A warning plate: hazard border, pale enamel centre, a triangle and a few words.
void warningPlate (juce::Graphics& g, juce::Rectangle<float> r, const juce::StringArray& lines, juce::uint32 seed, bool vertical = false);
} // namespace artwork
