/*
 * Light and shadow helpers built on JUCE drop shadows, gradients and clip regions. Each helper
 * that clips or sets opacity first takes a ScopedSaveState, so the caller's clip and opacity come
 * back afterwards. metalSlab chains makeMetal, drawTexture and bevel, and fillRecess chains a flat
 * fill with innerShadow.
 */
#include "Shading.h"

#include "Metal.h"
#include "PanelSize.h"

using namespace juce;

namespace artwork
{
void shadowFor (Graphics& g, const Path& p, float radius, Point<int> offset, float alpha)
{
    DropShadow (Colours::black.withAlpha (alpha), (int) radius, offset).drawForPath (g, p);
}

void innerShadow (Graphics& g, const Path& hole, float radius, Point<int> offset, float alpha)
{
    Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (hole);
    Path outside;
    // The hole is cut out of a surrounding rectangle with even-odd winding. That ring's drop
    // shadow, clipped to the hole, falls only inwards. The margin of 3 × radius + 20 (62 for
    // radius 14) keeps the blur of the rectangle's outer edge away from the hole.
    outside.addRectangle (hole.getBounds().expanded (radius * 3.0f + 20.0f));
    outside.addPath (hole);
    outside.setUsingNonZeroWinding (false);
    DropShadow (Colours::black.withAlpha (alpha), (int) radius, offset).drawForPath (g, outside);
}

void fillRecess (Graphics& g, Rectangle<float> r, float corner, Colour fill, float shadowRadius, Point<int> shadowOffset, float shadowAlpha)
{
    Path hole;
    hole.addRoundedRectangle (r, corner);
    g.setColour (fill);
    g.fillPath (hole);
    innerShadow (g, hole, shadowRadius, shadowOffset, shadowAlpha);
}

void bevel (Graphics& g, const Path& p, Rectangle<float> b, float width, bool raised, float strength)
{
    const auto lit = Colours::white.withAlpha (0.34f * strength), shade = Colours::black.withAlpha (0.62f * strength);
    // The gradient runs diagonally from the top-left to the bottom-right of b.
    ColourGradient grad (raised ? lit : shade, b.getX(), b.getY(), raised ? shade : lit, b.getRight(), b.getBottom(), false);
    g.setGradientFill (grad);
    g.strokePath (p, PathStrokeType (width));
}

void drawTexture (Graphics& g, const Path& clip, const Image& tex, Rectangle<float> area, float alpha)
{
    Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (clip);
    g.setOpacity (alpha);
    g.drawImage (tex, area, RectanglePlacement::stretchToFit);
}

void metalSlab (Graphics& g, const Path& outline, Rectangle<float> area, const MetalFinish& finish, float bevelWidth)
{
    // jmax keeps the texture at least 1 × 1 when the area is narrower than a pixel.
    const auto tex = makeMetal (jmax (1, (int) area.getWidth()), jmax (1, (int) area.getHeight()), finish, area);
    drawTexture (g, outline, tex, area);
    bevel (g, outline, area, bevelWidth, true);
}

void lighting (Graphics& g, float strength)
{
    // A radial pool of light is centred 20% down the panel and fades to clear at 95% of the
    // height.
    ColourGradient pool (Colours::white.withAlpha (0.07f * strength), panelW * 0.5f, panelH * 0.2f,
                         Colours::black.withAlpha (0.0f), panelW * 0.5f, panelH * 0.95f, true);
    g.setGradientFill (pool);
    g.fillRect (0, 0, panelW, panelH);
    ColourGradient vignette (Colours::black.withAlpha (0.0f), panelW * 0.5f, panelH * 0.5f,
                             Colours::black.withAlpha (0.55f * strength), 0.0f, 0.0f, true);
    // The clear stop at 0.55 means the vignette darkens only past 55% of the distance from the
    // centre to a corner.
    vignette.addColour (0.55, Colours::black.withAlpha (0.0f));
    g.setGradientFill (vignette);
    g.fillRect (0, 0, panelW, panelH);
}
} // namespace artwork
