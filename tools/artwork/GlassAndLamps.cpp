/*
 * Paints recessed display areas into a caller's Graphics. displayWindow builds a bevelled rim
 * around the given rectangle, fills the glass with a darkened tint, then adds an inner shadow, a
 * faint slanted sheen and a dark outline, in that order. readoutFace is a single fillRecess call
 * with a near-black green and a depth tied to its height.
 */
#include "GlassAndLamps.h"

#include "Shading.h"

using namespace juce;

namespace artwork
{
void displayWindow (Graphics& g, Rectangle<float> r, float bezel, Colour tint, float corner)
{
    // The rim reaches bezel pixels beyond r on every side, and its corner radius grows by 0.6
    // bezel so it stays concentric with the glass.
    const auto outer = r.expanded (bezel);
    Path frame;
    frame.addRoundedRectangle (outer, corner + bezel * 0.6f);
    shadowFor (g, frame, 6.0f, { 0, 2 }, 0.6f);
    ColourGradient rim (Colour (0xff5a5a56), outer.getX(), outer.getY(), Colour (0xff141413), outer.getX(), outer.getBottom(), false);
    g.setGradientFill (rim);
    g.fillPath (frame);
    bevel (g, frame, outer, 1.4f, true, 0.9f);

    Path glass;
    glass.addRoundedRectangle (r, corner);
    ColourGradient deep (tint.darker (0.6f), r.getX(), r.getY(), tint.darker (2.5f), r.getX(), r.getBottom(), false);
    g.setGradientFill (deep);
    g.fillPath (glass);
    // The inner shadow radius is 40% of the glass height, capped at 8; a 12 px high window gets
    // 4.8.
    innerShadow (g, glass, jmin (8.0f, r.getHeight() * 0.4f), { 0, 2 }, 0.9f);
    {
        Graphics::ScopedSaveState save (g);
        // Clipping to the glass keeps the sheen off the rim. The sheen is a quad 55% of the width
        // along the top and 35% along the bottom, giving a slanted edge.
        g.reduceClipRegion (glass);
        Path sheen;
        sheen.startNewSubPath (r.getX(), r.getY());
        sheen.lineTo (r.getX() + r.getWidth() * 0.55f, r.getY());
        sheen.lineTo (r.getX() + r.getWidth() * 0.35f, r.getBottom());
        sheen.lineTo (r.getX(), r.getBottom());
        sheen.closeSubPath();
        g.setColour (Colours::white.withAlpha (0.035f));
        g.fillPath (sheen);
    }
    g.setColour (Colours::black.withAlpha (0.9f));
    g.drawRoundedRectangle (r, corner, 1.0f);
}

void readoutFace (Graphics& g, Rectangle<float> lcd, float shadowRadius, Point<int> shadowOffset)
{
    // The recess depth is 24% of the readout height; a 50 px high readout gets 12.
    fillRecess (g, lcd, 0.24f * lcd.getHeight(), Colour (0xff0a130a), shadowRadius, shadowOffset, 0.9f);
}
} // namespace artwork
