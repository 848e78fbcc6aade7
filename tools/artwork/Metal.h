#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Weathered metal, painted per pixel: the finish that describes it and the painter.
namespace artwork
{
struct MetalFinish
{
    MetalFinish (juce::Colour b, juce::Colour d, juce::Colour l, float grainAmt, float brushedAmt, float mottleAmt, float rustAmt,
                 float grimeAmt, juce::uint32 noiseSeed)
        : base (b), dark (d), light (l), grain (grainAmt), brushed (brushedAmt), mottle (mottleAmt), rust (rustAmt), grime (grimeAmt), seed (noiseSeed)
    {
    }

    juce::Colour base, dark, light;
    float grain = 0.10f;      // fine speckle
    float brushed = 0.08f;    // horizontal brushing streaks
    float mottle = 0.22f;     // large, cloudy tone changes
    float rust = 0.0f;        // 0 none, 1 heavy
    float grime = 0.35f;      // darkening towards the edges
    juce::uint32 seed = 1;
    float streaks = 0.0f;     // vertical run-down dirt streaks
    std::function<float (float, float)> rustBias; // where water collects: > 1 rusts more, < 1 less
};

// Rust from dark iron oxide (t = 0) to bright orange (t = 1); n adds the occasional bloom.
juce::Colour rustColour (float t, float n);

// Fills a w x h image with weathered metal: tone clouds, grain, brushing, grime at the edges
// and (optionally) rust patches with pitting and streaks that run down from them. world is
// the part's place on the panel, so neighbouring parts share one continuous texture.
juce::Image makeMetal (int w, int h, const MetalFinish& s, juce::Rectangle<float> world = {});
} // namespace artwork
