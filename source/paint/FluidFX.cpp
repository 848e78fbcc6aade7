#include "FluidFX.h"

namespace FluidFX
{
void drawTank (juce::Graphics&, juce::Rectangle<float>, juce::Colour, float, float, int) {}
void drawBoil (juce::Graphics&, juce::Rectangle<float>, juce::Colour, float, float) {}
void drawLeak (juce::Graphics&, juce::Point<float>, float, float, juce::Colour, float, float) {}
void drawDrip (juce::Graphics&, juce::Point<float>, float, juce::Colour, float, float, int) {}
} // namespace FluidFX
