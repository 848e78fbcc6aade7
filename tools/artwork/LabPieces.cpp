/*
 * Paints the fixed fittings of the lab panel onto a Graphics context: brass name tags, glass
 * tanks, knob bays, the rusty sub-panels the bays sit on, the mode switch plate and pipes. Most
 * pieces are built in the same order: a drop shadow first, then a gradient base, then a procedural
 * metal texture laid over it at partial opacity, then rims, bolts and lettering on top, so each
 * later step covers the earlier ones. Finishes and colours come from LabPieces.h and the shadows,
 * recesses and textures from Shading. The seed arguments keep each part's noise and paint wear
 * distinct from its neighbours' but the same on every run.
 */
#include "LabPieces.h"

#include "BoltsAndPlates.h"
#include "Blend.h"
#include "Fonts.h"
#include "GlassAndLamps.h"
#include "Lettering.h"
#include "Placement.h"
#include "Shading.h"

#include <cmath>

using namespace juce;

namespace artwork
{
void brassTag (Graphics& g, Rectangle<float> tag, bool screws, const String& text, Rectangle<float> textArea, const Font& font)
{
    // The brass plate is drawn first so that the engraved text lands on top of it.
    plate (g, tag, 3.0f, brassPlate, screws, 8.0f);
    engravedText (g, text, textArea, font, brassInk);
}

void labTank (Graphics& g, Rectangle<float> in, const String& name, bool scaleOnRight, uint32 seed)
{
    // The frame is the interior widened by the 16-pixel side rails on each side, so a 100-wide
    // interior gives a 132-wide frame.
    const auto frame = in.expanded (16.0f, 0.0f);
    // shadow of the whole assembly
    Path body;
    // The shadow shape reaches 40 pixels above and below the frame so that it also covers the
    // 36-pixel caps drawn later.
    body.addRoundedRectangle (frame.expanded (6.0f, 40.0f), 10.0f);
    shadowFor (g, body, 18.0f, { 4, 10 }, 0.8f);

    // back wall of the tank: dark, with a faint vertical sheen like the far side of a tube
    Path interior;
    interior.addRectangle (in);
    {
        // Both ends share y = 0, so the colour changes only across x; the lighter stops at 0.22
        // and 0.8 leave two faint vertical bands on the dark back wall.
        ColourGradient back (Colour (0xff050706), in.getX(), 0.0f, Colour (0xff050706), in.getRight(), 0.0f, false);
        back.addColour (0.22, Colour (0xff1a1f1c));
        back.addColour (0.5, Colour (0xff0c0f0d));
        back.addColour (0.8, Colour (0xff151917));
        g.setGradientFill (back);
        g.fillPath (interior);
        // graduation lines etched on the back wall
        g.setColour (Colours::white.withAlpha (0.06f));
        // Nine lines sit at each tenth of the height; the middle one (i = 5) runs to 40 pixels
        // instead of 22. For a 300-tall interior the lines are 30 apart, and the long one is at
        // 150.
        for (int i = 1; i < 10; ++i)
        {
            const auto y = in.getY() + in.getHeight() * (float) i / 10.0f;
            g.drawLine (in.getX() + 8.0f, y, in.getX() + (i % 5 == 0 ? 40.0f : 22.0f), y, 1.0f);
        }
        // The inner shadow is applied after the fill and the lines so that it darkens both.
        innerShadow (g, interior, 14.0f, { 0, 0 }, 0.9f);
    }

    // side rails
    for (const auto rail : { Rectangle<float> (frame.getX(), in.getY(), 16.0f, in.getHeight()),
                             Rectangle<float> (in.getRight(), in.getY(), 16.0f, in.getHeight()) })
    {
        Path rp;
        rp.addRectangle (rail);
        ColourGradient cyl (Colour (0xff2a2a28), rail.getX(), 0.0f, Colour (0xff151514), rail.getRight(), 0.0f, false);
        cyl.addColour (0.35, Colour (0xff8a8880));
        cyl.addColour (0.55, Colour (0xff55534e));
        g.setGradientFill (cyl);
        g.fillPath (rp);
        // Passing the rail as the world rectangle samples the noise in panel coordinates. The seed
        // + 5 keeps the rails' grain apart from the caps' grain (seeds + 7 and + 9).
        const auto tex = makeMetal ((int) rail.getWidth(), (int) rail.getHeight(), { Colour (0xff808080), Colour (0xff303030), Colour (0xffc0c0c0), 0.1f, 0.0f, 0.3f, 0.8f, 0.0f, seed + 5 }, rail);
        drawTexture (g, rp, tex, rail, 0.25f);
    }

    // caps: heavy cylindrical bands with bolts
    for (const bool top : { true, false })
    {
        // The top cap sits fully above the interior and the bottom cap starts at its lower edge.
        // Each cap is 8 pixels wider than the frame on both sides.
        const Rectangle<float> cap (frame.getX() - 8.0f, top ? in.getY() - 36.0f : in.getBottom(), frame.getWidth() + 16.0f, 36.0f);
        Path cp;
        cp.addRoundedRectangle (cap, 5.0f);
        ColourGradient band (Colour (0xff1c1c1a), 0.0f, cap.getY(), Colour (0xff121211), 0.0f, cap.getBottom(), false);
        band.addColour (0.25, Colour (0xff7c7a72));
        band.addColour (0.45, Colour (0xff4d4b46));
        band.addColour (0.8, Colour (0xff2b2a27));
        g.setGradientFill (band);
        g.fillPath (cp);
        const auto tex = makeMetal ((int) cap.getWidth(), (int) cap.getHeight(), { Colour (0xff707070), Colour (0xff202020), Colour (0xffb0b0b0), 0.12f, 0.1f, 0.3f, 1.0f, 0.2f, seed + (top ? 7u : 9u) }, cap);
        drawTexture (g, cp, tex, cap, 0.45f);
        g.setColour (Colours::black.withAlpha (0.8f));
        g.strokePath (cp, PathStrokeType (1.0f));
        // The five bolts are spread evenly between 14 pixels in from each end. A 148-wide cap puts
        // them 30 pixels apart. The last argument grows with i, so no two bolts are drawn alike.
        for (int i = 0; i < 5; ++i)
            hexBolt (g, { cap.getX() + 14.0f + (cap.getWidth() - 28.0f) * (float) i / 4.0f, cap.getCentreY() }, 6.0f, Colour (0xff68665e), 0.3f * (float) i);
    }

    // shadow of the top cap falling into the tank
    {
        // The saved state restores the clip once the tank has been clipped to the interior for the
        // cap's shadow.
        Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (interior);
        // The shadow fades from 70% black at the interior's top edge to clear 26 pixels down.
        ColourGradient sh (Colours::black.withAlpha (0.7f), 0.0f, in.getY(), Colours::black.withAlpha (0.0f), 0.0f, in.getY() + 26.0f, false);
        g.setGradientFill (sh);
        g.fillRect (in.withHeight (26.0f));
    }

    // name plate above the tank
    const Rectangle<float> np (in.getX() - 6.0f, in.getY() - 82.0f, in.getWidth() + 12.0f, 38.0f);
    // The plate spans from 82 to 44 pixels above the interior, so it clears the top cap by 8
    // pixels. Its text area is inset 18 pixels horizontally and nudged 2 pixels down.
    brassTag (g, np, true, name, np.reduced (18.0f, 2.0f).translated (0.0f, 2.0f), fonts().head (30.0f, 0.22f));

    // MIN / MAX scale beside the tank, on the panel
    const float sx = scaleOnRight ? in.getRight() + 20.0f : in.getX() - 20.0f;
    // dir makes the ticks grow away from the tank on either side, rightwards from a point 20
    // pixels right of the tank or leftwards from 20 pixels left of it.
    const float dir = scaleOnRight ? 1.0f : -1.0f;
    const float top = in.getY() + 12.0f, bottom = in.getBottom() - 12.0f;
    for (int i = 0; i <= 20; ++i)
    {
        const auto y = top + (bottom - top) * (float) i / 20.0f;
        // There are 21 ticks. Ticks 0, 10 and 20 are 16 long, ticks 5 and 15 are 11 long, and the
        // rest are 6.
        const float len = i % 10 == 0 ? 16.0f : (i % 5 == 0 ? 11.0f : 6.0f);
        g.setColour (Colours::black.withAlpha (0.7f));
        // A darker line one pixel lower is drawn first, so each cream tick reads as paint with a
        // shadow beneath it.
        g.drawLine (sx, y + 1.0f, sx + dir * len, y + 1.0f, 2.0f);
        g.setColour (labelCream.withAlpha (0.8f));
        g.drawLine (sx, y, sx + dir * len, y, 1.6f);
    }
    // On the left the 38-wide label box runs from sx − 40 to sx − 2 and is right-justified, so the
    // text ends just short of the tick roots.
    const auto textX = scaleOnRight ? sx + 2.0f : sx - 40.0f;
    paintedText (g, "MAX", { textX, top - 24.0f, 38.0f, 16.0f }, fonts().head (17.0f, 0.12f), labelCream,
                 scaleOnRight ? Justification::centredLeft : Justification::centredRight, 0.25f, seed + 1);
    paintedText (g, "MIN", { textX, bottom + 8.0f, 38.0f, 16.0f }, fonts().head (17.0f, 0.12f), labelCream,
                 scaleOnRight ? Justification::centredLeft : Justification::centredRight, 0.25f, seed + 2);
}

void labKnobBay (Graphics& g, const Layout::Knob& k, Rectangle<float> lcd, const String& name, uint32 seed)
{
    // A radius of 0 is how knobOf reports a knob missing from the layout, and nothing is drawn for
    // it.
    if (k.r <= 0.0f)
        return;
    const Point<float> c (k.cx, k.cy);
    // The socket is 9 pixels wider than the knob and the flange 9 more. A knob of radius 30 gives
    // a socket of radius 39 and a flange 96 across.
    const float socketR = k.r + 9.0f;

    // mounting flange
    Path flange;
    flange.addEllipse (c.x - socketR - 9.0f, c.y - socketR - 9.0f, (socketR + 9.0f) * 2.0f, (socketR + 9.0f) * 2.0f);
    shadowFor (g, flange, 8.0f, { 1, 4 }, 0.8f);
    ColourGradient fl (Colour (0xff75736b), c.x - socketR, c.y - socketR, Colour (0xff1d1c1a), c.x + socketR, c.y + socketR, false);
    g.setGradientFill (fl);
    g.fillPath (flange);
    // The texture is exactly the flange's diameter, and the flange's own bounds serve as its world
    // area.
    const auto ft = makeMetal ((int) (socketR * 2 + 18), (int) (socketR * 2 + 18), labPlate, { c.x - socketR - 9.0f, c.y - socketR - 9.0f, socketR * 2 + 18, socketR * 2 + 18 });
    drawTexture (g, flange, ft, flange.getBounds(), 0.45f);
    g.setColour (Colours::black.withAlpha (0.8f));
    g.strokePath (flange, PathStrokeType (1.0f));

    // the socket
    Path socket;
    socket.addEllipse (c.x - socketR, c.y - socketR, socketR * 2.0f, socketR * 2.0f);
    ColourGradient well (Colour (0xff1b1b19), c.x, c.y - socketR, Colour (0xff050505), c.x, c.y + socketR, false);
    g.setGradientFill (well);
    g.fillPath (socket);
    innerShadow (g, socket, 9.0f, { 0, 3 }, 1.0f);
    g.setColour (Colours::white.withAlpha (0.12f));
    // The white ring is offset one pixel down, which lights the socket's lower lip.
    g.drawEllipse (c.x - socketR, c.y - socketR + 1.0f, socketR * 2.0f, socketR * 2.0f, 1.0f);

    // four bolts on the flange
    for (int i = 0; i < 4; ++i)
    {
        // The half-step offset puts the bolts at 45°, 135°, 225° and 315° clockwise from twelve.
        // Their radius of socketR + 4.5 lands them midway across the 9-pixel flange ring.
        const auto a = MathConstants<float>::twoPi * ((float) i + 0.5f) / 4.0f;
        rivet (g, aroundCentre (c, a, socketR + 4.5f), 3.2f, Colour (0xff6f6c64), 0.4f, true, a);
    }

    // name above
    paintedText (g, name, { c.x - 60.0f, c.y - socketR - 37.0f, 120.0f, 24.0f }, fonts().head (27.0f, 0.16f), labelCream,
                 Justification::centred, 0.3f, seed);

    // the readout's bezel (the readout face itself is the editor's)
    if (lcd.getWidth() > 0.0f)
    {
        // The bezel is drawn only when lcd has a width. It extends 5 pixels beyond the readout at
        // the sides and 4 at the top and bottom.
        const auto outer = lcd.expanded (5.0f, 4.0f);
        Path bz;
        bz.addRoundedRectangle (outer, 5.0f);
        shadowFor (g, bz, 5.0f, { 0, 2 }, 0.7f);
        ColourGradient bg (Colour (0xff6d6b64), outer.getX(), outer.getY(), Colour (0xff181816), outer.getX(), outer.getBottom(), false);
        g.setGradientFill (bg);
        g.fillPath (bz);
        readoutFace (g, lcd, 4.0f, { 0, 1 });
    }
}

void labBayPanel (Graphics& g, Rectangle<float> r, uint32 seed)
{
    Path p;
    p.addRoundedRectangle (r, 10.0f);
    shadowFor (g, p, 16.0f, { 3, 8 }, 0.8f);
    // The copy of labPlate takes the caller's seed and heavier rust (0.55 against 0.45), so bay
    // panels differ from one another and from plain plate.
    auto bayFinish = labPlate;
    bayFinish.seed = seed;
    bayFinish.rust = 0.55f;
    metalSlab (g, p, r, bayFinish, 2.0f);
    g.setColour (Colours::black.withAlpha (0.7f));
    g.strokePath (p, PathStrokeType (1.0f));
    // The rivets sit 12 pixels in from each corner, and each gets an angle taken from its x
    // position.
    for (auto c : insetCorners (r, 12.0f))
        rivet (g, c, 5.0f, Colour (0xff6d6a62), 0.7f, true, c.x * 0.03f);
}

void toggleSwitchPlate (Graphics& g, Rectangle<float> r, const String& caption, const String& left, const String& right,
                        bool leverLeft, Colour accent, const MetalFinish& finish)
{
    plate (g, r, 5.0f, finish, false);
    // The 32 × 12 slot is centred on the plate.
    const auto slot = Rectangle<float> (r.getCentreX() - 16.0f, r.getCentreY() - 6.0f, 32.0f, 12.0f);
    fillRecess (g, slot, 6.0f, Colour (0xff070707), 4.0f, { 0, 1 }, 1.0f);
    // The lever sits 8 pixels in from whichever end of the slot leverLeft picks.
    const float lx = leverLeft ? slot.getX() + 8.0f : slot.getRight() - 8.0f;
    Path lever;
    // The 30-pixel lever starts 9 pixels above the 12-pixel slot, so it overhangs the slot by 9
    // pixels at the top and the bottom.
    lever.addRoundedRectangle (lx - 6.0f, slot.getY() - 9.0f, 12.0f, 30.0f, 6.0f);
    shadowFor (g, lever, 4.0f, { 2, 3 }, 0.8f);
    ColourGradient lg (Colour (0xffe8e6dc), lx - 6.0f, 0.0f, Colour (0xff4a4844), lx + 6.0f, 0.0f, false);
    g.setGradientFill (lg);
    g.fillPath (lever);
    g.setColour (Colours::black.withAlpha (0.6f));
    g.strokePath (lever, PathStrokeType (0.8f));

    // The font height is 22 pixels at most, and never more than 55% of the plate's height.
    const auto font = fonts().head (jmin (22.0f, r.getHeight() * 0.55f), 0.08f);
    // Each label gets half the plate less 20 pixels, which leaves a 40-pixel gap in the middle for
    // the 32-pixel slot.
    const float side = r.getWidth() * 0.5f - 20.0f;
    // Both labels shrink by the same factor when the wider one overruns its side less 6 pixels.
    // With side 80 and a widest label of 100, fit is 0.74.
    const float fit = jmin (1.0f, (side - 6.0f) / (float) jmax (font.getStringWidth (left), font.getStringWidth (right)));
    const auto fitted = font.withHeight (font.getHeight() * fit);
    // The label on the lever's side takes the accent colour and the other is dimmed cream.
    engravedText (g, left, r.withWidth (side).withTrimmedLeft (3.0f), fitted, leverLeft ? accent : labelCream.withAlpha (0.6f));
    engravedText (g, right, r.withTrimmedLeft (r.getWidth() - side).withTrimmedRight (3.0f), fitted, leverLeft ? labelCream.withAlpha (0.6f) : accent);
    paintedText (g, caption, { r.getX(), r.getY() - 22.0f, r.getWidth(), 18.0f }, fonts().head (19.0f, 0.22f), labelCream,
                 Justification::centred, 0.2f, 404);
}

void pipe (Graphics& g, const Path& centreLine, float width, Colour metal)
{
    Path outline;
    // The stroked outline is used only to cast the pipe's shadow; the tube itself is drawn by
    // stroking the centre line.
    PathStrokeType (width, PathStrokeType::curved, PathStrokeType::rounded).createStrokedPath (outline, centreLine);
    shadowFor (g, outline, 10.0f, { 3, 8 }, 0.7f);
    // shade the tube across its width by stroking narrower and narrower bands
    for (int i = 0; i < 8; ++i)
    {
        // Over eight bands t runs from 0 to 1. Each band is narrower (down to 15% of the width),
        // brighter along a sine curve, and shifted up and left by up to 12% of the width. With
        // width 20 the last band is 3 wide and shifted by 2.4, which leaves a highlight towards
        // the top-left.
        const float t = (float) i / 7.0f;
        const auto c = mix (metal.darker (1.4f), metal.brighter (0.7f), std::sin (t * MathConstants<float>::halfPi));
        g.setColour (c);
        g.strokePath (centreLine, PathStrokeType (width * (1.0f - t * 0.85f), PathStrokeType::curved, PathStrokeType::rounded),
                      AffineTransform::translation (-width * 0.12f * t, -width * 0.12f * t));
    }
}
} // namespace artwork
