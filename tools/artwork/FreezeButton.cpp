/*
 * Paints the freeze button inside a fixed 117 x 142 design box, scaled onto any target box by a
 * transform. paintFreezePressed renders the lit state into an image exactly that size.
 * freezeButtonUnlit fits the same box into a panel's comp with the centred placement the editor
 * uses for that image, so the two states line up pixel for pixel. The states share the housing,
 * bezel and well, and differ in label colour, shadow or glow, and the cap.
 */
#include "FreezeButton.h"

#include "BoltsAndPlates.h"
#include "Fonts.h"
#include "Lettering.h"
#include "Shading.h"

#include <cmath>

using namespace juce;

namespace artwork
{
namespace
{
constexpr int freezeW = 117, freezeH = 142;

// The button in its square bezel with FREEZE above and below, drawn into the 117 x 142 box
// of the pressed picture and scaled to box.
void freezeButton (Graphics& g, Rectangle<float> box, bool pressed)
{
    // The saved state is restored on exit, so the scale and translation do not leak into the
    // caller's Graphics.
    Graphics::ScopedSaveState save (g);
    // The box is scaled first and then moved, so a design point (x, y) lands at box origin plus
    // (x·sx, y·sy). A 234 x 284 box at (10, 20) maps the centre (58.5, 71) to (127, 162).
    g.addTransform (AffineTransform::scale (box.getWidth() / (float) freezeW, box.getHeight() / (float) freezeH)
                        .translated (box.getX(), box.getY()));

    const Rectangle<float> b (0.0f, 0.0f, (float) freezeW, (float) freezeH);
    // housing
    Path housing;
    housing.addRoundedRectangle (b.reduced (1.0f), 7.0f);
    ColourGradient hg (Colour (0xff3b3b38), 0, 0, Colour (0xff121211), 0, (float) freezeH, false);
    g.setGradientFill (hg);
    g.fillPath (housing);
    bevel (g, housing, b, 2.0f, true);

    // labels
    const auto labelColour = pressed ? Colour (0xffffd8c8) : Colour (0xffd7cfbd);
    // One label sits at the top (y 3) and one at the bottom (y 119), the same for both states
    // apart from colour.
    engravedText (g, "FREEZE", { 0.0f, 3.0f, (float) freezeW, 20.0f }, fonts().head (20.0f, 0.18f), labelColour);
    engravedText (g, "FREEZE", { 0.0f, (float) freezeH - 23.0f, (float) freezeW, 20.0f }, fonts().head (20.0f, 0.18f), labelColour);

    // square bezel
    const Rectangle<float> bez (11.0f, 25.0f, 95.0f, 92.0f);
    Path bp;
    bp.addRoundedRectangle (bez, 6.0f);
    ColourGradient bg (Colour (0xff8a8a84), bez.getX(), bez.getY(), Colour (0xff2a2a28), bez.getRight(), bez.getBottom(), false);
    g.setGradientFill (bg);
    g.fillPath (bp);
    g.setColour (Colours::black.withAlpha (0.8f));
    g.strokePath (bp, PathStrokeType (1.0f));
    // Each rivet sits 7 px in from a corner of the bezel, which spans x 11 to 106 and y 25 to 117.
    for (auto c : { Point<float> (18.0f, 32.0f), Point<float> (99.0f, 32.0f), Point<float> (18.0f, 110.0f), Point<float> (99.0f, 110.0f) })
        rivet (g, c, 3.0f, Colour (0xff77756e), 0.0f, true, 0.7f);

    // well
    const auto centre = bez.getCentre();
    // The well, 74 px across, is centred in the 95 x 92 bezel at (58.5, 71).
    const float wellR = 37.0f;
    Path well;
    well.addEllipse (centre.x - wellR, centre.y - wellR, wellR * 2.0f, wellR * 2.0f);
    g.setColour (Colour (0xff050505));
    g.fillPath (well);
    innerShadow (g, well, 8.0f, { 0, 3 }, 1.0f);

    // cap
    const float capR = pressed ? 30.0f : 31.5f;
    // The pressed cap is smaller and sits 1.5 px low; the unpressed one sits 1 px high, so
    // pressing reads as the cap sinking.
    const auto cc = centre.translated (0.0f, pressed ? 1.5f : -1.0f);
    // The pressed state gets a red glow spreading past the well in place of a drop shadow.
    if (pressed)
    {
        ColourGradient glow (Colour (0xffff3a1a).withAlpha (0.9f), centre.x, centre.y, Colour (0xffff2e14).withAlpha (0.0f), centre.x, centre.y + wellR + 4.0f, true);
        g.setGradientFill (glow);
        g.fillEllipse (centre.x - wellR - 4.0f, centre.y - wellR - 4.0f, (wellR + 4.0f) * 2.0f, (wellR + 4.0f) * 2.0f);
    }
    else
    {
        Path capShadow;
        capShadow.addEllipse (cc.x - capR, cc.y - capR, capR * 2.0f, capR * 2.0f);
        shadowFor (g, capShadow, 6.0f, { 0, 4 }, 0.9f);
    }

    const Colour capBase = pressed ? Colour (0xffff3b1c) : Colour (0xff8e140c);
    ColourGradient cap (pressed ? Colour (0xffffd0a0) : Colour (0xffe0604a), cc.x - capR * 0.35f, cc.y - capR * 0.45f,
                        capBase.darker (pressed ? 0.4f : 1.3f), cc.x + capR * 0.4f, cc.y + capR * 1.05f, true);
    cap.addColour (0.28, capBase.brighter (pressed ? 0.3f : 0.0f));
    g.setGradientFill (cap);
    g.fillEllipse (cc.x - capR, cc.y - capR, capR * 2.0f, capR * 2.0f);

    // concentric grip ring and a specular highlight
    g.setColour (Colours::black.withAlpha (pressed ? 0.25f : 0.4f));
    g.drawEllipse (cc.x - capR * 0.72f, cc.y - capR * 0.72f, capR * 1.44f, capR * 1.44f, 1.2f);
    g.setColour (Colours::white.withAlpha (pressed ? 0.25f : 0.14f));
    g.drawEllipse (cc.x - capR * 0.72f, cc.y - capR * 0.72f + 1.0f, capR * 1.44f, capR * 1.44f, 0.8f);
    ColourGradient highlight (Colours::white.withAlpha (pressed ? 0.75f : 0.45f), cc.x - capR * 0.3f, cc.y - capR * 0.55f,
                         Colours::white.withAlpha (0.0f), cc.x - capR * 0.3f, cc.y - capR * 0.05f, true);
    g.setGradientFill (highlight);
    g.fillEllipse (cc.x - capR * 0.7f, cc.y - capR * 0.85f, capR * 0.8f, capR * 0.55f);
    g.setColour (Colours::black.withAlpha (0.7f));
    g.drawEllipse (cc.x - capR, cc.y - capR, capR * 2.0f, capR * 2.0f, 1.0f);

    // snowflake-like freeze mark on the cap
    g.setColour (pressed ? Colour (0xfffff0e0).withAlpha (0.85f) : Colour (0xff2a0503).withAlpha (0.6f));
    // Three strokes 60 degrees apart cross at the centre, making a six-pointed mark; i = 0 is
    // vertical.
    for (int i = 0; i < 3; ++i)
    {
        const auto a = MathConstants<float>::pi * (float) i / 3.0f;
        const auto dx = std::sin (a) * capR * 0.42f, dy = std::cos (a) * capR * 0.42f;
        g.drawLine (cc.x - dx, cc.y - dy, cc.x + dx, cc.y + dy, 2.2f);
    }
}
} // namespace

Image paintFreezePressed()
{
    Image img (Image::ARGB, freezeW, freezeH, true);
    Graphics g (img);
    // An opaque dark fill covers the whole image, so the corners outside the rounded housing are
    // dark rather than transparent.
    g.fillAll (Colour (0xff101010));
    freezeButton (g, { 0.0f, 0.0f, (float) freezeW, (float) freezeH }, true);
    return img;
}

void freezeButtonUnlit (Graphics& g, Rectangle<float> comp, Point<int> shadowOffset)
{
    // A comp with no width paints nothing and casts no shadow.
    if (comp.getWidth() <= 0.0f)
        return;

    // fitted with its aspect ratio kept and centred, exactly as the editor places the
    // pressed picture
    const auto place = RectanglePlacement (RectanglePlacement::centred)
                           .appliedTo (Rectangle<float> ((float) freezeW, (float) freezeH), comp);
    Path p;
    p.addRectangle (place);
    // The shadow follows the whole placed rectangle and is drawn first, so the button covers it.
    shadowFor (g, p, 12.0f, shadowOffset, 0.85f);
    freezeButton (g, place, false);
}
} // namespace artwork
