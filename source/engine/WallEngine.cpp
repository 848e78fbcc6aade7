#include "engine/WallEngine.h"

namespace vl
{
void WallEngine::prepare (double, int, int) {}
void WallEngine::setParameters (float, float, float, float, float, float, float, float, float) noexcept {}
void WallEngine::process (juce::AudioBuffer<float>&) noexcept {}
} // namespace vl
