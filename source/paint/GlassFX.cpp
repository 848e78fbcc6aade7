/*
 * Paints a glass pane over an area: shading darker at the sides, a sheen that sways with time, and
 * highlight strips, all clipped to a rounded outline whose corner is a tenth of the smaller side.
 * drawGlass paints these layers in that order under a saved state, so later layers lie over
 * earlier ones and the clip is undone on return. The layers and the rectangles they touch are also
 * exposed one at a time. Each strength passes through strengthOf and each alpha through clamp01
 * before reaching JUCE.
 */
#include "paint/GlassFX.h"

#include "paint/ContextPixels.h"
#include "paint/EffectMaths.h"

namespace GlassFX
{
using namespace EffectMaths;

namespace
{
// A negative or NaN strength shows nothing, like 0; every alpha is held to 0..1 as
// withAlpha would hold it, so a strength above 1 saturates instead of asserting.
float strengthOf (float strength)
{
    return strength > 0.0f ? strength : 0.0f;
}

juce::Colour black (float s, float alpha)
{
    return juce::Colours::black.withAlpha (clamp01 (alpha * s));
}

juce::Colour white (float s, float alpha)
{
    return juce::Colours::white.withAlpha (clamp01 (alpha * s));
}

// The sheen sways between 0.12w and 0.48w once every 2π / 0.4 s.
float sheenCentre (juce::Rectangle<float> area, float time)
{
    // With width 100 the centre sits at x + 30 and swings 18 px either way.
    return area.getX() + area.getWidth() * (0.3f + 0.18f * std::sin (0.4f * finiteOr0 (time)));
}

struct Strip
{
    float alpha;
    juce::Rectangle<float> bounds;
    float corner;
};

// Any which other than 0 or 1 gives the top edge. With w = 100 and h = 200, strip 0 starts 10 px
// down at x + 20, 2.2 px wide and 180 tall.
Strip strip (juce::Rectangle<float> area, int which)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const float longTop = y + 0.05f * h;
    const float longHeight = 0.9f * h;
    switch (which)
    {
        case 0: return { 0.22f, { x + 0.2f * w, longTop, 0.022f * w, longHeight }, 0.011f * w };
        // Starting 3% further down and 94% as tall, strip 1 sits centred within strip 0's vertical
        // span.
        case 1: return { 0.11f, { x + 0.3f * w, longTop + 0.03f * longHeight, 0.014f * w, 0.94f * longHeight }, 0.007f * w };
        // The top edge keeps its pixel offset, height and corner at every size.
        default: return { 0.16f, { x + 0.1f * w, y + 2.0f, 0.8f * w, 3.0f }, 1.5f };
    }
}
} // namespace

bool drawsOn (juce::Rectangle<float> area)
{
    // Areas of 1 px or less on a side, or with any non-finite value, are skipped.
    return isFinite (area) && area.getWidth() > 1.0f && area.getHeight() > 1.0f;
}

float outlineCorner (juce::Rectangle<float> area)
{
    return 0.1f * std::min (area.getWidth(), area.getHeight());
}

juce::Path outline (juce::Rectangle<float> area)
{
    juce::Path path;
    const float corner = outlineCorner (area);
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), corner, corner);
    return path;
}

void fillShading (juce::Graphics& g, juce::Rectangle<float> area, float strength)
{
    const float s = strengthOf (strength);
    const float x = area.getX(), w = area.getWidth(), midY = area.getCentreY();

    // Darker towards both sides, a faint lift in the middle.
    juce::ColourGradient shading (black (s, 0.5f), x, midY, black (s, 0.5f), x + w, midY, false);
    shading.addColour (0.12, black (s, 0.1f));
    shading.addColour (0.5, white (s, 0.07f));
    shading.addColour (0.88, black (s, 0.1f));
    g.setGradientFill (shading);
    ContextPixels::fillRect (g, area);
}

void fillSheen (juce::Graphics& g, juce::Rectangle<float> area, float time, float strength)
{
    const float s = strengthOf (strength);
    const float w = area.getWidth(), midY = area.getCentreY();
    const float sheenX = sheenCentre (area, time);

    // Clear at 0.22w either side of the centre and strongest midway; beyond those ends the
    // gradient keeps the clear end colour.
    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.0f), sheenX - 0.22f * w, midY,
                                juce::Colours::white.withAlpha (0.0f), sheenX + 0.22f * w, midY, false);
    sheen.addColour (0.5, white (s, 0.09f));
    g.setGradientFill (sheen);
    ContextPixels::fillRect (g, area);
}

juce::Rectangle<float> sheenReach (juce::Rectangle<float> area, float time)
{
    // The sheen's visible span is 0.22w either side of its centre; this reaches 2 px further each
    // way.
    const float halfWidth = 0.22f * area.getWidth() + 2.0f;
    return { sheenCentre (area, time) - halfWidth, area.getY(), 2.0f * halfWidth, area.getHeight() };
}

juce::Rectangle<float> stripBounds (juce::Rectangle<float> area, int which)
{
    return strip (area, which).bounds;
}

void fillStrip (juce::Graphics& g, juce::Rectangle<float> area, float strength, int which)
{
    const auto [alpha, bounds, corner] = strip (area, which);
    g.setColour (white (strengthOf (strength), alpha));
    juce::Path path;
    path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), corner);
    g.fillPath (path);
}

void drawGlass (juce::Graphics& g, juce::Rectangle<float> area, float time, float strength)
{
    if (! drawsOn (area))
        return;

    juce::Graphics::ScopedSaveState save (g);
    // The outline clip comes first, so every layer below stays inside it.
    g.reduceClipRegion (outline (area));

    fillShading (g, area, strength);
    fillSheen (g, area, time, strength);
    for (int i = 0; i < stripCount; ++i)
        fillStrip (g, area, strength, i);
}
} // namespace GlassFX
