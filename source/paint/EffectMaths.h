#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstdint>

// Small arithmetic shared by the liquid and glass painters. Every limit here sends NaN to
// the low end, so a bad argument paints a valid picture instead of reaching JUCE's
// geometry or an (int) cast.
namespace EffectMaths
{
// 0 below 0 (and for NaN), 1 above 1, else v.
inline float clamp01 (float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

inline float finiteOr0 (float v)
{
    return std::isfinite (v) ? v : 0.0f;
}

// The fractional part with the sign of v; 0 where v has overflowed to infinity.
inline float frac (float v)
{
    return finiteOr0 (std::fmod (v, 1.0f));
}

// Spreads small caller seeds (0, 1, 2 ...) across the generator's range: a wrapping
// 32-bit product read as unsigned, widened without sign extension.
inline juce::int64 scrambledSeed (int seed)
{
    return (juce::int64) (std::uint32_t) ((std::uint32_t) seed * 0x9E3779B1u);
}

inline bool isFinite (juce::Rectangle<float> r)
{
    return std::isfinite (r.getX()) && std::isfinite (r.getY()) && std::isfinite (r.getWidth()) && std::isfinite (r.getHeight());
}

inline bool isFinite (juce::Point<float> p)
{
    return std::isfinite (p.x) && std::isfinite (p.y);
}

// The same as fillEllipse (cx - q, cy - q, 2q, 2q), through a path the caller keeps, so
// a swarm of particles grows one path's storage once instead of allocating each circle.
inline void fillCircle (juce::Graphics& g, juce::Path& path, float cx, float cy, float q)
{
    path.clear();
    path.addEllipse (cx - q, cy - q, 2.0f * q, 2.0f * q);
    g.fillPath (path);
}
} // namespace EffectMaths
