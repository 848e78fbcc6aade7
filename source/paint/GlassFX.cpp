#include "GlassFX.h"

#include "EffectMaths.h"

namespace GlassFX
{
using namespace EffectMaths;

void drawGlass (juce::Graphics& g, juce::Rectangle<float> area, float time, float strength)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (! isFinite (area) || ! (w > 1.0f && h > 1.0f))
        return;

    // A negative or NaN strength shows nothing, like 0; every alpha is held to 0..1 as
    // withAlpha would hold it, so a strength above 1 saturates instead of asserting.
    const float s = strength > 0.0f ? strength : 0.0f;
    const float t = finiteOr0 (time);
    const auto black = [s] (float a) { return juce::Colours::black.withAlpha (clamp01 (a * s)); };
    const auto white = [s] (float a) { return juce::Colours::white.withAlpha (clamp01 (a * s)); };

    juce::Graphics::ScopedSaveState save (g);
    juce::Path path;
    const float corner = 0.1f * std::min (w, h);
    path.addRoundedRectangle (x, y, w, h, corner, corner);
    g.reduceClipRegion (path);

    const float midY = y + h / 2.0f;

    // Darker towards both sides, a faint lift in the middle.
    juce::ColourGradient shading (black (0.5f), x, midY, black (0.5f), x + w, midY, false);
    shading.addColour (0.12, black (0.1f));
    shading.addColour (0.5, white (0.07f));
    shading.addColour (0.88, black (0.1f));
    g.setGradientFill (shading);
    g.fillRect (area);

    // The sheen sways between 0.12w and 0.48w once every 2π / 0.4 s.
    const float sheenX = x + w * (0.3f + 0.18f * std::sin (0.4f * t));
    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.0f), sheenX - 0.22f * w, midY,
                                juce::Colours::white.withAlpha (0.0f), sheenX + 0.22f * w, midY, false);
    sheen.addColour (0.5, white (0.09f));
    g.setGradientFill (sheen);
    g.fillRect (area);

    const auto strip = [&] (float alpha, float left, float top, float width, float height, float stripCorner)
    {
        g.setColour (white (alpha));
        path.clear();
        path.addRoundedRectangle (left, top, width, height, stripCorner);
        g.fillPath (path);
    };

    const float longTop = y + 0.05f * h;
    const float longHeight = 0.9f * h;
    strip (0.22f, x + 0.2f * w, longTop, 0.022f * w, longHeight, 0.011f * w);
    strip (0.11f, x + 0.3f * w, longTop + 0.03f * longHeight, 0.014f * w, 0.94f * longHeight, 0.007f * w);
    // The top edge keeps its pixel offset, height and corner at every size.
    strip (0.16f, x + 0.1f * w, y + 2.0f, 0.8f * w, 3.0f, 1.5f);
}
} // namespace GlassFX
