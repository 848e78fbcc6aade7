/*
 * Paints the lab skin's animated liquids: a tank with a moving wave surface, a boiling column, a
 * leak of falling drops and teardrop drips. Every particle's position, size and alpha comes from
 * juce::Random seeded by a constant or the caller's seed, plus the time, so the same arguments
 * give the same frame. Gradients that run straight down are filled through ContextPixels; flat
 * colours go straight to Graphics. One Path per call is reused for clips, surfaces and particles,
 * so each use clears it first.
 */
#include "paint/FluidFX.h"

#include "paint/ContextPixels.h"
#include "paint/EffectMaths.h"

namespace FluidFX
{
using namespace EffectMaths;

namespace
{
// Clips to the rounded area; the caller holds the saved state.
void clipToRoundedArea (juce::Graphics& g, juce::Path& path, juce::Rectangle<float> area, float corner)
{
    // The caller's path may hold an earlier shape, so it is cleared first; the caller's
    // ScopedSaveState undoes the narrowed clip.
    path.clear();
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), corner, corner);
    g.reduceClipRegion (path);
}
} // namespace

void drawTank (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour c, float level, float time, int seed)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    // The wave divides by the width; an empty or broken area (a window squeezed to
    // nothing) has no liquid to show.
    if (! isFinite (area) || ! (w > 0.0f) || ! (h > 0.0f))
        return;

    // Held to 0.04..1, so an empty tank still shows a sliver of liquid; a NaN level fails the
    // first test and also gets 0.04.
    const float fill = level > 0.04f ? (level < 1.0f ? level : 1.0f) : 0.04f;
    const float t = finiteOr0 (time);

    juce::Graphics::ScopedSaveState save (g);
    juce::Path path;
    clipToRoundedArea (g, path, area, 0.16f * w);

    const float bottom = y + h;
    // With h = 100 and fill 0.5 the surface sits 50 px above the bottom.
    const float surface = bottom - h * fill;
    const float right = x + w;
    // The wave rises and falls 3.5% of the width (7 px for a 200 px tank), spans 1.5 cycles across
    // it, and its phase advances 2 radians per unit of time.
    const float amplitude = 0.035f * w;
    const float phase = finiteOr0 (2.0f * t);
    const auto wave = [&] (float px) { return surface + amplitude * std::sin (((px - x) / w) * 6.2831855f * 1.5f + phase); };

    // The surface is sampled every 4 px from the left edge; the last sample may fall short
    // of the right edge. A step that no longer moves px (far from the origin) ends it.
    const auto traceSurface = [&] (float from)
    {
        for (float px = from; px <= right;)
        {
            path.lineTo (px, wave (px));
            const float next = px + 4.0f;
            if (! (next > px))
                break;
            px = next;
        }
    };

    // Both gradient points share an x, so the gradient runs straight down and ContextPixels can
    // take its fast path.
    g.setGradientFill (juce::ColourGradient (c.brighter (0.25f), x + 0.5f * w, surface,
                                             c.darker (0.55f), x + 0.5f * w, bottom, false));
    path.clear();
    // The body goes up the left edge, along the sampled surface, down the right edge, and closes
    // along the bottom.
    path.startNewSubPath (x, bottom);
    traceSurface (x);
    path.lineTo (right, bottom);
    path.closeSubPath();
    ContextPixels::fillPath (g, path);

    g.setColour (c.brighter (0.7f).withAlpha (0.55f));
    path.clear();
    path.startNewSubPath (x, wave (x));
    // The highlight starts at the first sample, so the trace begins one step later.
    traceSurface (x + 4.0f);
    g.strokePath (path, juce::PathStrokeType (1.6f));

    // Each of the nine bubbles takes four draws in the same order, so a seed always gives the same
    // bubbles.
    juce::Random random (scrambledSeed (seed));
    const auto bubble = c.brighter (0.85f);
    for (int i = 0; i < 9; ++i)
    {
        const float fx = random.nextFloat();
        const float speed = 0.35f + 0.85f * random.nextFloat();
        const float start = random.nextFloat();
        const float size = random.nextFloat();
        // For positive time p runs 0 to 1 as a bubble rises from the bottom to the surface, fading
        // from 0.4 alpha to clear, then wraps; radii range 1.3 to 3.7 px.
        const float p = frac (t * speed + start);

        g.setColour (bubble.withAlpha (clamp01 (0.4f * (1.0f - p))));
        fillCircle (g, path, x + fx * w, bottom - p * (bottom - surface), 1.3f + 2.4f * size);
    }
}

void drawBoil (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour c, float intensity, float time)
{
    if (! isFinite (area))
        return;

    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const float k = clamp01 (intensity);
    const float t = finiteOr0 (time);

    juce::Graphics::ScopedSaveState save (g);
    juce::Path path;
    clipToRoundedArea (g, path, area, 0.07f * w);

    const float bottom = y + h;
    // The column covers 30% of the height at zero intensity and 85% at full: h = 100 and k = 0.5
    // put its top 57.5 px above the bottom.
    const float top = bottom - h * (0.3f + 0.55f * k);

    g.setGradientFill (juce::ColourGradient (c.brighter (0.3f).withAlpha (0.25f + 0.45f * k), x + 0.5f * w, top,
                                             c.darker (0.7f).withAlpha (0.85f), x + 0.5f * w, bottom, false));
    // A negative-height area makes bottom - top negative, so it is held at 0.
    ContextPixels::fillRect (g, juce::Rectangle<float> (x, top, w, std::max (0.0f, bottom - top)));

    // Every bubble draws the same four values whatever the count, so a stronger boil
    // adds bubbles after the ones a weaker one shows.
    juce::Random random (0xB0117777);
    // The cast truncates: 10 bubbles at zero intensity, 23 at k = 0.5, 36 at full.
    const int count = (int) (10.0f + 26.0f * k);
    const auto bubble = c.brighter (0.6f);
    const float scale = 0.5f + 0.5f * k;
    const float wobble = finiteOr0 (3.0f * t);
    for (int i = 0; i < count; ++i)
    {
        const float fx = random.nextFloat();
        const float speed = 0.5f + 1.1f * random.nextFloat();
        const float start = random.nextFloat();
        const float p = frac (t * speed + start);
        const float size = random.nextFloat();

        // At zero intensity every bubble is clear.
        g.setColour (bubble.withAlpha (clamp01 (k * 0.5f * (1.0f - p))));
        // Each bubble sways up to 3% of the width, its index offsetting the phase so neighbours
        // move apart; its radius reaches 9 px at full intensity.
        fillCircle (g, path,
                    x + fx * w + 0.03f * w * std::sin (wobble + (float) i),
                    bottom - p * (bottom - top),
                    scale * (2.0f + 7.0f * size));
    }
}

void drawLeak (juce::Graphics& g, juce::Point<float> origin, float width, float length, juce::Colour c, float amount, float time)
{
    if (! isFinite (origin) || ! std::isfinite (width) || ! std::isfinite (length))
        return;

    const float k = clamp01 (amount);
    const float t = finiteOr0 (time);
    juce::Random random (0xD0512345);
    const int count = (int) (3.0f + 9.0f * k);

    juce::Path path;
    for (int i = 0; i < count; ++i)
    {
        // Drops spread across width centred on origin.x and fall length below it, fading from 0.75
        // k to clear; 3 to 12 of them by amount.
        const float dx = (random.nextFloat() - 0.5f) * width;
        const float speed = 0.55f + 0.9f * random.nextFloat();
        const float start = random.nextFloat();
        const float q = 1.8f + 2.2f * random.nextFloat();
        const float p = frac (t * speed + start);
        const float dropX = origin.x + dx;
        const float dropY = origin.y + p * length;
        const float a = k * 0.75f * (1.0f - p);

        g.setColour (c.withAlpha (clamp01 (a)));
        fillCircle (g, path, dropX, dropY, q);

        // The trail reaches 4q above the centre and covers the drop's upper half.
        g.setColour (c.withAlpha (clamp01 (0.4f * a)));
        g.fillRect (juce::Rectangle<float> (dropX - 0.35f * q, dropY - 4.0f * q, 0.7f * q, 4.0f * q));
    }
}

void drawDrip (juce::Graphics& g, juce::Point<float> origin, float width, juce::Colour c, float intensity, float time, int seed)
{
    const float k = clamp01 (intensity);
    // The negated test also rejects a NaN width.
    if (! (width >= 1.0f) || k < 0.02f || ! std::isfinite (width) || ! isFinite (origin))
        return;

    const float t = finiteOr0 (time);
    juce::Random random (scrambledSeed (seed));
    // The drop falls along p squared, starting slow and speeding up: width 20 gives fall 120, and
    // p = 0.5 puts it 30 px down.
    const float fall = 6.0f * width;
    const float radius = 0.1f * width * (0.75f + 0.25f * k);
    const auto bodyTop = c.brighter (0.2f);
    const auto bodyBottom = c.darker (0.45f);

    juce::Path path;

    // A teardrop with its tip at the top; a larger stretch lengthens the neck.
    const auto dropShape = [&] (float x, float y, float size, float stretch, float alpha)
    {
        // The tip sits size * (stretch + 1.2) above y and the round end size below it; the two
        // cubics mirror each other about x.
        const float top = y - size * (stretch + 1.2f);
        path.clear();
        path.startNewSubPath (x, top);
        path.cubicTo (x + size, y - 0.8f * size, x + size, y + size, x, y + size);
        path.cubicTo (x - size, y + size, x - size, y - 0.8f * size, x, top);
        path.closeSubPath();
        g.setGradientFill (juce::ColourGradient (bodyTop.withAlpha (alpha), x, top,
                                                 bodyBottom.withAlpha (alpha), x, y + size, false));
        ContextPixels::fillPath (g, path);

        g.setColour (juce::Colours::white.withAlpha (0.45f * alpha));
        path.clear();
        path.addEllipse (x - 0.3f * size, y - 0.4f * size, 0.34f * size, 0.46f * size);
        g.fillPath (path);
    };

    // One third of a cycle apart.
    const float offsets[] = { 0.0f, 0.33333334f, 0.6666667f };
    for (const float offset : offsets)
    {
        // Each drip takes four draws, so the three drips stay the same for a given seed.
        const float speed = 0.45f + 0.4f * random.nextFloat();
        const float start = random.nextFloat();
        const float dx = (random.nextFloat() - 0.5f) * width * 0.1f;
        const float p = frac (t * speed + start + offset);
        const float y = origin.y + fall * (p * p);
        const float sizeFactor = random.nextFloat();
        const float size = radius * (0.7f + 0.25f * sizeFactor) * (1.0f - 0.25f * p);
        // Over a cycle the drop shrinks by a quarter, fades from 0.85 alpha and stretches its neck
        // from 0.5 to 1.3.
        const float alpha = 0.85f * clamp01 (1.0f - p);
        const float stretch = 0.5f + 0.8f * p;
        dropShape (origin.x + dx, y, size, stretch, alpha);
    }
}
} // namespace FluidFX
