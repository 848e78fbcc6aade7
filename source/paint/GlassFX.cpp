#include "GlassFX.h"

namespace GlassFX
{
void drawGlass (juce::Graphics&, juce::Rectangle<float>, float, float) {}
} // namespace GlassFX
