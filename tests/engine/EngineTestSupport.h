#pragma once

// Small helpers shared by the engine tests: deterministic noise, control sets and
// bit-exact comparison of float streams.

#include <cstdint>
#include <cstring>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/WallEngine.h"

namespace vtest
{
struct Controls
{
    float plenk = 1.0f, detune = 0.0f, span = 0.0f, valve = 0.0f, width = 0.5f;
    float mix = 1.0f, drive = 0.0f, drift = 0.0f, freeze = 0.0f;

    template <typename Engine>
    void applyTo (Engine& e) const
    {
        e.setParameters (plenk, detune, span, valve, width, mix, drive, drift, freeze);
    }
};

// The controls the engine is snapped to by prepare.
inline Controls preparedControls() { return {}; }

// Uniform noise in [-amplitude, amplitude), the same sequence for the same seed.
class Noise
{
public:
    explicit Noise (std::uint32_t seed) : state (seed * 2654435761u + 1u) {}

    float next (float amplitude)
    {
        state = state * 1664525u + 1013904223u;
        const float unit = static_cast<float> (state >> 8) / 16777216.0f; // [0, 1)
        return (2.0f * unit - 1.0f) * amplitude;
    }

    void fill (juce::AudioBuffer<float>& buffer, float amplitude)
    {
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                buffer.setSample (ch, n, next (amplitude));
    }

private:
    std::uint32_t state;
};

inline std::uint32_t bitsOf (float v)
{
    std::uint32_t b;
    std::memcpy (&b, &v, sizeof b);
    return b;
}

// Prepares an engine and lets a settled set of controls ramp all the way in, on silence
// unless noise is given, so tests can start from steady smoothers.
inline void settle (vl::WallEngine& engine, const Controls& c, int channels = 2, Noise* noise = nullptr)
{
    c.applyTo (engine);
    juce::AudioBuffer<float> warm (channels, static_cast<int> (engine.sampleRate * 0.2));
    warm.clear();
    if (noise != nullptr)
        noise->fill (warm, 0.3f);
    engine.process (warm);
}
} // namespace vtest
