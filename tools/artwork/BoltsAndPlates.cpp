/*
 * Paints metal hardware straight into a caller's Graphics. rivet is the building block: hexBolt
 * finishes with a small rivet as its dome, rivetRow repeats it along a line, and plate puts
 * slotted rivets in its corners. warningPlate is a plate with a hazard-striped border, a worn
 * enamel field, a triangle and text. Each piece draws its shadow before its fill so the shadow
 * lies beneath it, and seeds fix the screw angles and textures so the same arguments repaint the
 * same result.
 */
#include "BoltsAndPlates.h"

#include "Fonts.h"
#include "Metal.h"
#include "Placement.h"
#include "Shading.h"
#include "Textures.h"

#include <cmath>

using namespace juce;

namespace artwork
{
void rivet (Graphics& g, Point<float> c, float r, Colour metal, float rustHalo, bool slotted, float slotAngle)
{
    // The halo is skipped when rustHalo is zero. Its ellipse spans from 1.8r above the centre to
    // 3.8r below it, so the rust trails downward from the head.
    if (rustHalo > 0.0f)
    {
        ColourGradient halo (Colour (0xff6a2f12).withAlpha (0.55f * rustHalo), c.x, c.y + r * 0.6f,
                             Colour (0xff6a2f12).withAlpha (0.0f), c.x, c.y + r * 3.2f, true);
        g.setGradientFill (halo);
        g.fillEllipse (c.x - r * 2.6f, c.y - r * 1.8f, r * 5.2f, r * 5.6f);
    }

    Path head;
    head.addEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
    // The shadow offset grows with the radius; r = 4 gives an offset of (1, 2).
    shadowFor (g, head, r * 0.9f, { (int) std::ceil (r * 0.25f), (int) std::ceil (r * 0.45f) }, 0.75f);

    // A radial gradient centred up and to the left of the middle gives a lit dome, with the base
    // metal colour at 35% of the way out.
    ColourGradient dome (metal.brighter (0.9f), c.x - r * 0.45f, c.y - r * 0.5f, metal.darker (1.2f), c.x + r * 0.7f, c.y + r * 0.9f, true);
    dome.addColour (0.35, metal);
    g.setGradientFill (dome);
    g.fillPath (head);
    g.setColour (Colours::black.withAlpha (0.55f));
    g.drawEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f, jmax (0.6f, r * 0.12f));

    if (slotted)
    {
        // The slot runs 0.8r each way along slotAngle. A thin light line shifted (0.6, 0.9) below
        // it reads as its lit lip.
        const auto dx = std::cos (slotAngle) * r * 0.8f, dy = std::sin (slotAngle) * r * 0.8f;
        g.setColour (Colours::black.withAlpha (0.75f));
        g.drawLine (c.x - dx, c.y - dy, c.x + dx, c.y + dy, jmax (1.0f, r * 0.28f));
        g.setColour (Colours::white.withAlpha (0.18f));
        g.drawLine (c.x - dx + 0.6f, c.y - dy + 0.9f, c.x + dx + 0.6f, c.y + dy + 0.9f, jmax (0.6f, r * 0.1f));
    }
}

void hexBolt (Graphics& g, Point<float> c, float r, Colour metal, float angle)
{
    Path hex;
    for (int i = 0; i < 6; ++i)
    {
        // The vertices lie on a circle of radius r, 60 degrees apart, starting at angle.
        const auto a = angle + MathConstants<float>::twoPi * (float) i / 6.0f;
        const Point<float> p (c.x + r * std::cos (a), c.y + r * std::sin (a));
        if (i == 0) hex.startNewSubPath (p); else hex.lineTo (p);
    }
    hex.closeSubPath();
    shadowFor (g, hex, r * 0.8f, { 1, (int) std::ceil (r * 0.4f) }, 0.8f);
    ColourGradient grad (metal.brighter (0.6f), c.x - r, c.y - r, metal.darker (1.0f), c.x + r, c.y + r, false);
    g.setGradientFill (grad);
    g.fillPath (hex);
    g.setColour (Colours::black.withAlpha (0.6f));
    g.strokePath (hex, PathStrokeType (0.8f));
    // The domed centre is a rivet at 55% of the bolt radius, without rust or a slot.
    rivet (g, c, r * 0.55f, metal, 0.0f);
}

void rivetRow (Graphics& g, Point<float> a, Point<float> b, float spacing, float r, Colour metal, float rust)
{
    const auto len = a.getDistanceFrom (b);
    // The number of gaps is the length divided by spacing, rounded down and at least 1, giving n +
    // 1 rivets spread evenly. Length 100 with spacing 30 gives 4 rivets about 33.3 apart; a run
    // shorter than spacing still gets one rivet at each end.
    const int n = jmax (1, (int) (len / spacing));
    for (int i = 0; i <= n; ++i)
        rivet (g, a + (b - a) * ((float) i / (float) n), r, metal, rust);
}

void seam (Graphics& g, Point<float> a, Point<float> b)
{
    g.setColour (Colours::black.withAlpha (0.75f));
    g.drawLine (a.x, a.y, b.x, b.y, 2.2f);
    g.setColour (Colours::white.withAlpha (0.10f));
    // The run counts as horizontal when its x extent exceeds its y extent. The highlight then
    // shifts 1.6 down; otherwise it shifts 1.6 right.
    const bool horizontal = std::abs (b.y - a.y) < std::abs (b.x - a.x);
    g.drawLine (a.x + (horizontal ? 0 : 1.6f), a.y + (horizontal ? 1.6f : 0), b.x + (horizontal ? 0 : 1.6f), b.y + (horizontal ? 1.6f : 0), 1.0f);
}

void plate (Graphics& g, Rectangle<float> r, float corner, const MetalFinish& finish, bool screws, float screwInset, float shadow)
{
    Path p;
    p.addRoundedRectangle (r, corner);
    shadowFor (g, p, 10.0f, { 2, 5 }, 0.75f * shadow);
    metalSlab (g, p, r, finish, 2.0f);
    g.setColour (Colours::black.withAlpha (0.7f));
    g.strokePath (p, PathStrokeType (0.8f));

    // Screws appear only on plates more than four insets wide and two insets high; the default
    // inset of 9 needs more than 36 by 18.
    if (screws && r.getWidth() > screwInset * 4.0f && r.getHeight() > screwInset * 2.0f)
    {
        // The screw radius is 16% of the plate height, capped at 4.5; a 20 px high plate gets 3.2.
        const auto s = jmin (4.5f, r.getHeight() * 0.16f);
        // k starts at the seed and steps once per corner, so the slot angles cycle through five
        // values, 0.4 + 0.9·m, and repeat for the same seed.
        uint32 k = finish.seed;
        for (auto c : insetCorners (r, screwInset))
            rivet (g, c, s, finish.base.brighter (0.25f), finish.rust * 0.6f, true, 0.4f + 0.9f * (float) (k++ % 5));
    }
}

void warningPlate (Graphics& g, Rectangle<float> r, const StringArray& lines, uint32 seed, bool vertical)
{
    MetalFinish steel { Colour (0xff4a4944), Colour (0xff1c1b19), Colour (0xff7a7870), 0.12f, 0.05f, 0.2f, 0.5f, 0.5f, seed };
    plate (g, r, 4.0f, steel, true, 8.0f);

    const auto inner = r.reduced (16.0f, 16.0f);
    Path ip;
    ip.addRoundedRectangle (inner, 3.0f);
    // The stripe texture is made at the inner rectangle's truncated size, with a seed offset from
    // the plate's own.
    const auto stripes = hazardStripes ((int) inner.getWidth(), (int) inner.getHeight(), seed + 3);
    drawTexture (g, ip, stripes, inner, 0.95f);

    const auto enamel = vertical ? inner.reduced (7.0f, 14.0f) : inner.reduced (12.0f, 9.0f);
    Path ep;
    ep.addRoundedRectangle (enamel, 2.0f);
    // The enamel is a flat image worn by wear before it is drawn through its rounded path.
    Image e (Image::ARGB, (int) enamel.getWidth(), (int) enamel.getHeight(), true);
    {
        Graphics eg (e);
        eg.fillAll (Colour (0xffd8d0b8));
    }
    wear (e, 0.35f, seed + 9, 7.0f);
    drawTexture (g, ep, e, enamel);

    // warning triangle
    const float ts = jmin (enamel.getWidth(), enamel.getHeight()) * (vertical ? 0.42f : 0.62f);
    // The triangle size is 42% (vertical) or 62% (horizontal) of the enamel's shorter side. It
    // sits near the top when vertical and near the left end otherwise.
    const Point<float> tc = vertical ? Point<float> (enamel.getCentreX(), enamel.getY() + ts * 0.7f)
                                     : Point<float> (enamel.getX() + ts * 0.75f, enamel.getCentreY());
    Path tri;
    tri.addTriangle (tc.x, tc.y - ts * 0.5f, tc.x - ts * 0.55f, tc.y + ts * 0.45f, tc.x + ts * 0.55f, tc.y + ts * 0.45f);
    g.setColour (Colour (0xff161412));
    g.strokePath (tri, PathStrokeType (ts * 0.09f, PathStrokeType::curved, PathStrokeType::rounded));
    g.setFont (fonts().head (ts * 0.6f, 0.0f));
    g.drawText ("!", Rectangle<float> (tc.x - ts * 0.3f, tc.y - ts * 0.24f, ts * 0.6f, ts * 0.6f), Justification::centred);

    // The text area drops the strip the triangle occupies, which is 1.35 or 1.45 triangle sizes.
    auto textArea = vertical ? enamel.withTrimmedTop (ts * 1.35f).reduced (4.0f, 4.0f)
                             : enamel.withTrimmedLeft (ts * 1.45f).reduced (2.0f, 3.0f);
    // The line height is the area height shared among the lines, capped at 30 or 24; jmax avoids
    // dividing by zero. The block of lines is then centred vertically, and an empty list draws
    // nothing.
    const float lh = jmin (textArea.getHeight() / (float) jmax (1, lines.size()), vertical ? 30.0f : 24.0f);
    auto ta = textArea.withSizeKeepingCentre (textArea.getWidth(), lh * (float) lines.size());
    for (int i = 0; i < lines.size(); ++i)
    {
        g.setColour (Colour (0xff1a1614));
        // The first line is set larger, at 0.98 of the line height against 0.8 for the rest.
        g.setFont (fonts().head (lh * (i == 0 ? 0.98f : 0.8f), 0.02f));
        // Each line is held to a single row and may be squeezed to half width to fit.
        g.drawFittedText (lines[i], ta.removeFromTop (lh).toNearestInt(), Justification::centred, 1, 0.5f);
    }
}
} // namespace artwork
