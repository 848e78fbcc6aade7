/*
 * Paints the two big glass pieces at the centre of the lab panel: the boil chamber, a bolted
 * housing around a dark window with etched fill marks, and the dome around the main knob, with its
 * turned bezel, green scale, numerals and glass reflections. Each function draws in layers from
 * back to front: drop shadow, metal body, dark glass, markings, inner shadow, then bolts and a
 * brass name tag. Each later layer paints over the earlier ones. The window and the dome are left
 * dark so the editor can draw what shows through them.
 */
#include "LabDomeAndChamber.h"

#include "BoltsAndPlates.h"
#include "Fonts.h"
#include "LabPieces.h"
#include "Metal.h"
#include "Placement.h"
#include "Shading.h"

#include <cmath>

using namespace juce;

namespace artwork
{
void labChamber (Graphics& g, Rectangle<float> chamber)
{
    // A chamber with zero or negative width draws nothing at all, not even the housing or the tag.
    if (chamber.getWidth() <= 0.0f)
        return;

    // The housing reaches 22 px past the window on every side, and the bolts sit 11 px in, in the
    // middle of that margin.
    const auto outer = chamber.expanded (22.0f);
    Path housing;
    housing.addRoundedRectangle (outer, 18.0f);
    // The shadow is drawn before the slab, so the slab paints over it.
    shadowFor (g, housing, 22.0f, { 4, 12 }, 0.85f);
    metalSlab (g, housing, outer, labPlate, 2.5f);

    Path window;
    window.addRoundedRectangle (chamber, 10.0f);
    // Radial gradient: brightest at the window's centre and darkest at its top-left corner, whose
    // distance from the centre sets the radius.
    ColourGradient deep (Colour (0xff0f1a10), chamber.getCentreX(), chamber.getCentreY(), Colour (0xff030503), chamber.getX(), chamber.getY(), true);
    g.setGradientFill (deep);
    g.fillPath (window);
    // fill marks etched on the back plate, like a measuring vessel's: the boiling liquid
    // rises along them
    {
        // The saved state undoes the clip after the marks, so the inner shadow, outline and bolts
        // are not held inside the window.
        Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (window);
        g.setColour (Colour (0xff4dff2a).withAlpha (0.12f));
        int mark = 0;
        // Marks climb from 16 px above the bottom in steps of 15.35 px until they reach the top.
        // For example, a 300 px tall chamber starts at offset 284 and gets 19 marks per side.
        for (float y = chamber.getBottom() - 16.0f; y > chamber.getY(); y -= 15.35f, ++mark)
        {
            // Every fourth mark, counting from the bottom one, is a long 26 px major mark. The
            // others are 12 px, and each is mirrored on the right edge.
            const float length = mark % 4 == 0 ? 26.0f : 12.0f;
            g.drawLine (chamber.getX() + 8.0f, y, chamber.getX() + 8.0f + length, y, 1.2f);
            g.drawLine (chamber.getRight() - 8.0f - length, y, chamber.getRight() - 8.0f, y, 1.2f);
        }
    }
    innerShadow (g, window, 18.0f, { 0, 4 }, 1.0f);
    g.setColour (Colours::black);
    g.drawRoundedRectangle (chamber, 10.0f, 1.5f);
    // Eight bolts: the four corners and the four edge midpoints. Multiplying x by 0.01 turns each
    // bolt head by a different amount.
    for (auto p : { outer.getTopLeft() + Point<float> (11.0f, 11.0f), outer.getTopRight() + Point<float> (-11.0f, 11.0f),
                    outer.getBottomLeft() + Point<float> (11.0f, -11.0f), outer.getBottomRight() + Point<float> (-11.0f, -11.0f),
                    Point<float> (outer.getCentreX(), outer.getY() + 11.0f), Point<float> (outer.getCentreX(), outer.getBottom() - 11.0f),
                    Point<float> (outer.getX() + 11.0f, outer.getCentreY()), Point<float> (outer.getRight() - 11.0f, outer.getCentreY()) })
        hexBolt (g, p, 6.5f, Colour (0xff6d6a62), p.x * 0.01f);

    // The tag is 240 px wide, centred under the chamber and 6 px below the housing. Its text box
    // is inset 16 px and nudged 2 px down.
    const Rectangle<float> tag (chamber.getCentreX() - 120.0f, outer.getBottom() + 6.0f, 240.0f, 30.0f);
    brassTag (g, tag, true, "BOIL CHAMBER", tag.reduced (16.0f, 1.0f).translated (0.0f, 2.0f), fonts().head (25.0f, 0.18f));
}

void labDome (Graphics& g, const Layout::Knob& plenk)
{
    // A knob with no radius gets no dome.
    if (plenk.r <= 0.0f)
        return;

    const Point<float> c (plenk.cx, plenk.cy);
    // The glass is 34 px larger in radius than the knob, and the bezel 22 px more. For example, r
    // = 100 gives domeR 134 and ringR 156.
    const float domeR = plenk.r + 34.0f, ringR = domeR + 22.0f;
    Path ring;
    ring.addEllipse (c.x - ringR, c.y - ringR, ringR * 2.0f, ringR * 2.0f);
    shadowFor (g, ring, 26.0f, { 5, 14 }, 0.9f);
    const auto tex = makeMetal ((int) (ringR * 2.0f), (int) (ringR * 2.0f), { Colour (0xff57554f), Colour (0xff1b1a18), Colour (0xff9a978d), 0.1f, 0.05f, 0.25f, 0.6f, 0.3f, 57 },
                                { c.x - ringR, c.y - ringR, ringR * 2.0f, ringR * 2.0f });
    drawTexture (g, ring, tex, ring.getBounds());
    // turned-metal rings on the bezel
    for (float rr = domeR + 3.0f; rr < ringR; rr += 3.0f)
    {
        // Rings every 3 px between the glass and the outer edge; their alpha swings between 0.01
        // and 0.05 with sin(rr), so the turning looks uneven.
        g.setColour (Colours::white.withAlpha (0.03f + 0.02f * std::sin (rr)));
        g.drawEllipse (c.x - rr, c.y - rr, rr * 2.0f, rr * 2.0f, 1.0f);
    }
    bevel (g, ring, ring.getBounds(), 3.0f, true);

    Path dome;
    dome.addEllipse (c.x - domeR, c.y - domeR, domeR * 2.0f, domeR * 2.0f);
    ColourGradient dg (Colour (0xff1c2a1a), c.x - domeR * 0.2f, c.y - domeR * 0.3f, Colour (0xff020302), c.x + domeR, c.y + domeR, true);
    g.setGradientFill (dg);
    g.fillPath (dome);
    innerShadow (g, dome, 16.0f, { 0, 5 }, 1.0f);

    // a scale from 1 to 8 around the knob, over the knob's 280 degree travel
    for (int i = 0; i <= 28; ++i)
    {
        // Ticks every 10 degrees from -140 to +140: 29 ticks over the 280 degree travel. dir =
        // (sin, -cos) puts angle 0 straight up.
        const auto a = degreesToRadians (-140.0f + 10.0f * (float) i);
        const Point<float> dir (std::sin (a), -std::cos (a));
        // Every fourth tick, i = 0, 4, … 28, is major: 8 in all, each 40 degrees apart, so they
        // line up with the eight numerals.
        const bool major = i % 4 == 0;
        const float r0 = plenk.r + 6.0f, r1 = plenk.r + (major ? 16.0f : 11.0f);
        g.setColour (Colour (0xff4dff2a).withAlpha (major ? 0.75f : 0.4f));
        g.drawLine (c.x + dir.x * r0, c.y + dir.y * r0, c.x + dir.x * r1, c.y + dir.y * r1, major ? 2.2f : 1.2f);
    }
    // plenk runs 1 to 8; the numerals sit at whole layer counts
    for (int v = 1; v <= 8; ++v)
    {
        // Numeral v sits at -140 + 40 (v - 1) degrees: 1 at -140, 8 at +140.
        const auto a = degreesToRadians (-140.0f + 280.0f * (float) (v - 1) / 7.0f);
        const auto p = aroundCentre (c, a, plenk.r + 26.0f);
        g.setFont (fonts().head (17.0f, 0.0f));
        g.setColour (Colour (0xffb9ff9a).withAlpha (0.85f));
        g.drawText (String (v), Rectangle<float> (p.x - 10.0f, p.y - 9.0f, 20.0f, 18.0f), Justification::centred);
    }

    // glass of the dome: a broad reflection across its upper half, a hard specular
    // crescent at the upper left and a faint bounce of light along the lower rim
    {
        Graphics::ScopedSaveState save (g);
        // The clip keeps every reflection inside the round glass.
        g.reduceClipRegion (dome);
        ColourGradient refl (Colours::white.withAlpha (0.16f), c.x - domeR * 0.3f, c.y - domeR * 0.95f,
                             Colours::white.withAlpha (0.0f), c.x - domeR * 0.1f, c.y - domeR * 0.2f, false);
        g.setGradientFill (refl);
        g.fillEllipse (c.x - domeR * 0.9f, c.y - domeR * 1.0f, domeR * 1.6f, domeR * 0.9f);

        Path crescent;
        // Arc angles are measured clockwise from twelve o'clock, so -75 to -20 degrees is the
        // upper left.
        crescent.addCentredArc (c.x, c.y, domeR * 0.9f, domeR * 0.9f, 0.0f, degreesToRadians (-75.0f), degreesToRadians (-20.0f), true);
        g.setColour (Colours::white.withAlpha (0.28f));
        g.strokePath (crescent, PathStrokeType (5.0f, PathStrokeType::curved, PathStrokeType::rounded));
        g.setColour (Colours::white.withAlpha (0.10f));
        // The wide, faint stroke over the narrow, bright one gives the crescent a soft halo.
        g.strokePath (crescent, PathStrokeType (14.0f, PathStrokeType::curved, PathStrokeType::rounded));

        Path bounce;
        // 130 to 230 degrees is centred on 180, the bottom of the dome.
        bounce.addCentredArc (c.x, c.y, domeR * 0.95f, domeR * 0.95f, 0.0f, degreesToRadians (130.0f), degreesToRadians (230.0f), true);
        g.setColour (Colour (0xff4dff2a).withAlpha (0.10f));
        g.strokePath (bounce, PathStrokeType (8.0f, PathStrokeType::curved, PathStrokeType::rounded));
    }

    for (int i = 0; i < 16; ++i)
    {
        // The half-step offset puts the first bolt at 11.25 degrees, so no bolt sits straight up
        // under the tag.
        const auto a = MathConstants<float>::twoPi * ((float) i + 0.5f) / 16.0f;
        hexBolt (g, aroundCentre (c, a, domeR + 11.0f), 6.0f, Colour (0xff77746b), a);
    }

    // PLENK name tag riveted over the top of the bezel
    const Rectangle<float> tag (c.x - 80.0f, c.y - ringR - 16.0f, 160.0f, 34.0f);
    // The tag's top lies 16 px above the bezel's top, so it overlaps the ring.
    brassTag (g, tag, true, "PLENK", tag.reduced (16.0f, 0.0f).translated (0.0f, 2.0f), fonts().head (30.0f, 0.3f));
}
} // namespace artwork
