/*
 * Reusable drawing pieces for the studio panel. Most build a rounded or round Path, drop its
 * shadow first, fill it, then bevel its rim, so the fill covers the inner part of the shadow and
 * the rim sits on top. studioKnobOpening composes several of them: a shaded collar, knobHole, a
 * dot scale, end marks, an engraved name and an optional display window. studioLabel ties
 * engravedText to the studio head font and text colour.
 */
#include "StudioPieces.h"

#include "BoltsAndPlates.h"
#include "Fonts.h"
#include "GlassAndLamps.h"
#include "Lettering.h"
#include "Placement.h"
#include "Shading.h"

#include <cmath>

using namespace juce;

namespace artwork
{
void studioBayPanel (Graphics& g, Rectangle<float> r, uint32 seed, const String& caption)
{
    Path p;
    p.addRoundedRectangle (r, 12.0f);
    shadowFor (g, p, 14.0f, { 0, 6 }, 0.8f);
    // The shared finish is copied before its seed is changed, so each bay gets its own texture
    // without touching studioBay.
    auto finish = studioBay;
    finish.seed = seed;
    // The texture is made at the bay's own size and drawn clipped to the rounded path.
    drawTexture (g, p, makeMetal ((int) r.getWidth(), (int) r.getHeight(), finish, r), r);
    bevel (g, p, r, 1.6f, true, 0.7f);
    g.setColour (studioGreen.withAlpha (0.16f));
    // The pin-stripe runs 7 px inside the edge with a tighter corner than the panel's 12, so it
    // stays parallel inside the curve.
    g.drawRoundedRectangle (r.reduced (7.0f), 8.0f, 1.0f);
    for (auto c : insetCorners (r, 14.0f))
        rivet (g, c, 4.0f, Colour (0xff4a4d48), 0.0f, true, c.y * 0.05f);

    // An empty caption draws nothing more.
    if (caption.isNotEmpty())
    {
        const auto f = fonts().body (11.0f, 0.3f);
        // The caption box is the text width plus 16, starts 30 px in and is centred on the top
        // edge (7 px above it and 7 below), so its dark fill breaks the edge.
        const Rectangle<float> cap (r.getX() + 30.0f, r.getY() - 7.0f, (float) f.getStringWidth (caption) + 16.0f, 14.0f);
        g.setColour (Colour (0xff141614));
        g.fillRect (cap);
        g.setColour (studioGreen.withAlpha (0.55f));
        g.setFont (f);
        g.drawText (caption, cap, Justification::centred);
    }
}

void studioHolder (Graphics& g, Rectangle<float> r, float corner, const FillType& fill, float shadowRadius, Point<int> shadowOffset,
                   float shadowAlpha, float bevelWidth, float bevelStrength)
{
    Path p;
    p.addRoundedRectangle (r, corner);
    shadowFor (g, p, shadowRadius, shadowOffset, shadowAlpha);
    // setFillType takes either a flat colour or a gradient, which is how callers pass both.
    g.setFillType (fill);
    g.fillPath (p);
    bevel (g, p, r, bevelWidth, true, bevelStrength);
}

ColourGradient studioFrameFill (Rectangle<float> frame)
{
    return ColourGradient (Colour (0xff3a3e37), frame.getX(), frame.getY(), Colour (0xff0d0e0c), frame.getX(), frame.getBottom(), false);
}

void knobHole (Graphics& g, Point<float> c, float r, float shadowRadius, Point<int> shadowOffset)
{
    Path hole;
    hole.addEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
    g.setColour (Colour (0xff020302));
    g.fillPath (hole);
    innerShadow (g, hole, shadowRadius, shadowOffset, 1.0f);
}

void studioKnobOpening (Graphics& g, const Layout::Knob& k, const String& name, const String& lowWord, const String& highWord,
                        Rectangle<float> lcd, float labelShift)
{
    if (k.r <= 0.0f)
        return;
    const Point<float> c (k.cx, k.cy);
    // The radii grow outward from the knob's radius. For r = 30, the hole is 34, the collar is 41
    // and the scale dots sit at 50.
    const float holeR = k.r + 4.0f;

    // a machined collar around the hole
    const float collarR = holeR + 7.0f;
    Path collar;
    collar.addEllipse (c.x - collarR, c.y - collarR, collarR * 2.0f, collarR * 2.0f);
    shadowFor (g, collar, 8.0f, { 0, 3 }, 0.8f);
    ColourGradient cg (Colour (0xff545951), c.x, c.y - collarR, Colour (0xff0e0f0d), c.x, c.y + collarR, false);
    g.setGradientFill (cg);
    g.fillPath (collar);
    // Faint rings 1.5 px apart fill the collar between the hole and its edge.
    for (float rr = holeR + 1.0f; rr < collarR; rr += 1.5f)
    {
        g.setColour (Colours::white.withAlpha (0.025f));
        g.drawEllipse (c.x - rr, c.y - rr, rr * 2.0f, rr * 2.0f, 0.7f);
    }

    // The hole is drawn over the collar's centre, so only a 7 px collar band stays visible.
    knobHole (g, c, holeR, 10.0f, { 0, 4 });

    // the travel scale: dots over the knob's 280 degrees, brighter every quarter
    const float sr = collarR + 9.0f;
    for (int i = 0; i <= 20; ++i)
    {
        // Twenty-one dots are placed 14 degrees apart. i % 5 == 0 marks the five majors at -140,
        // -70, 0, 70 and 140 degrees.
        const auto a = degreesToRadians (-140.0f + 14.0f * (float) i);
        const auto p = aroundCentre (c, a, sr);
        const bool major = i % 5 == 0;
        const float d = major ? 4.2f : 2.4f;
        g.setColour (studioGreen.withAlpha (major ? 0.8f : 0.35f));
        g.fillEllipse (p.x - d * 0.5f, p.y - d * 0.5f, d, d);
    }

    const auto markFont = fonts().body (11.0f, 0.06f);
    // The end marks sit 16 px beyond the dots at the travel's two ends.
    const auto lo = aroundCentre (c, degreesToRadians (-140.0f), sr + 16.0f), hi = aroundCentre (c, degreesToRadians (140.0f), sr + 16.0f);
    g.setFont (markFont);
    g.setColour (studioText.withAlpha (0.7f));
    g.drawText ("0%", Rectangle<float> (lo.x - 22.0f, lo.y - 6.0f, 36.0f, 14.0f), Justification::centredRight);
    g.drawText ("100%", Rectangle<float> (hi.x - 14.0f, hi.y - 6.0f, 40.0f, 14.0f), Justification::centredLeft);
    // highWord is drawn only when lowWord is set, so callers pass both or neither.
    if (lowWord.isNotEmpty())
    {
        g.setFont (fonts().head (17.0f, 0.12f));
        g.setColour (studioGreen.withAlpha (0.75f));
        g.drawText (lowWord, Rectangle<float> (lo.x - 40.0f, lo.y + 9.0f, 54.0f, 18.0f), Justification::centredRight);
        g.drawText (highWord, Rectangle<float> (hi.x - 14.0f, hi.y + 9.0f, 54.0f, 18.0f), Justification::centredLeft);
    }

    // name above
    const float nameY = c.y - sr - 38.0f, nx = c.x + labelShift;
    engravedText (g, name, { nx - 90.0f, nameY, 180.0f, 28.0f }, fonts().head (28.0f, 0.22f), studioText.withAlpha (0.92f));
    g.setColour (studioGreen.withAlpha (0.5f));
    // The underline matches the measured text width and is centred on the shifted x.
    const float tw = (float) fonts().head (28.0f, 0.22f).getStringWidth (name);
    g.fillRect (nx - tw * 0.5f, nameY + 28.0f, tw, 1.5f);

    // an empty display window below (the readout is drawn by the editor)
    if (lcd.getWidth() > 0.0f)
        displayWindow (g, lcd, 3.0f, Colour (0xff0a130a), 0.24f * lcd.getHeight());
}

void studioLabel (Graphics& g, const String& text, Rectangle<float> r, float height, Justification j, float alpha)
{
    engravedText (g, text, r, fonts().head (height, 0.22f), studioText.withAlpha (alpha), j);
}
} // namespace artwork
