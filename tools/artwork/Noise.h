#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// Procedural noise: hashed value noise and its fractal sum, the raw material of every
// metal, rust, grime and glass texture. Deterministic, so a regeneration with the same code
// gives the same pictures. Kept inline: it runs for every pixel of every surface.
namespace artwork
{
struct Noise
{
    juce::uint32 seed;

    float lattice (int x, int y) const noexcept
    {
        juce::uint32 h = (juce::uint32) x * 0x8da6b343u ^ (juce::uint32) y * 0xd8163841u ^ seed * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return (float) (h & 0xffffffu) / (float) 0xffffffu;
    }

    float value (float x, float y) const noexcept
    {
        const auto xi = (int) std::floor (x), yi = (int) std::floor (y);
        auto fx = x - (float) xi, fy = y - (float) yi;
        fx = fx * fx * (3.0f - 2.0f * fx);
        fy = fy * fy * (3.0f - 2.0f * fy);
        const auto a = lattice (xi, yi), b = lattice (xi + 1, yi);
        const auto c = lattice (xi, yi + 1), d = lattice (xi + 1, yi + 1);
        return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
    }

    float fbm (float x, float y, int octaves, float gain = 0.5f) const noexcept
    {
        float sum = 0.0f, amp = 1.0f, norm = 0.0f;
        for (int i = 0; i < octaves; ++i)
        {
            sum += amp * value (x, y);
            norm += amp;
            amp *= gain;
            x = x * 2.03f + 17.1f;
            y = y * 2.03f + 9.7f;
        }
        return sum / norm;
    }
};
} // namespace artwork
