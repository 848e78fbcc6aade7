/*
 * Paints the studio skin's background into one image: a powder-coated metal base, then a fixed run
 * of painting helpers that each draw one region on top of what is already there, then a final
 * lighting pass over everything. Places of controls come from the Layout, as component rectangles
 * through rectOf (L.comp (name)) and knob centres and radii through knobOf. The bays, the vent,
 * the maker's plate and the warning plate sit at fixed panel coordinates. The Graphics context is
 * the only shared state, so call order decides overlaps: the readout holder, for example, is
 * painted after the ring so it covers the ring's top.
 */
#include "StudioPanel.h"

#include "ParameterIds.h"

#include "BoltsAndPlates.h"
#include "Fonts.h"
#include "FreezeButton.h"
#include "GlassAndLamps.h"
#include "Lettering.h"
#include "Metal.h"
#include "PanelSize.h"
#include "Placement.h"
#include "Shading.h"
#include "StudioPieces.h"

#include <cmath>

using namespace juce;

namespace artwork
{
namespace
{
// Fine horizontal machining lines over the whole face, and the outer frame: a raised lip
// all round with screws.
void faceAndFrame (Graphics& g)
{
    // Rows are visited every 3 px, but only rows that are multiples of 6 get a non-zero alpha, so
    // the visible machining lines fall 6 px apart.
    for (int y = 0; y < panelH; y += 3)
    {
        g.setColour (Colours::white.withAlpha (y % 6 == 0 ? 0.012f : 0.0f));
        g.fillRect (0, y, panelW, 1);
    }

    Path inner;
    // The frame's inner edge is inset 18 px on every side; the recess shading follows this rounded
    // outline.
    inner.addRoundedRectangle (18.0f, 18.0f, panelW - 36.0f, panelH - 36.0f, 14.0f);
    innerShadow (g, inner, 14.0f, { 0, 3 }, 0.85f);
    g.setColour (studioGreen.withAlpha (0.08f));
    // The half-pixel offset and the 37 px shrink centre the 1 px stroke on the same outline as the
    // shaded edge, so the line stays crisp.
    g.drawRoundedRectangle (18.5f, 18.5f, panelW - 37.0f, panelH - 37.0f, 14.0f, 1.0f);
    // Six rivets sit 9 px in from the edges: one in each corner and one at the middle of the top
    // and bottom edges.
    for (auto c : { Point<float> (9.0f, 9.0f), Point<float> (panelW - 9.0f, 9.0f), Point<float> (9.0f, panelH - 9.0f), Point<float> (panelW - 9.0f, panelH - 9.0f),
                    Point<float> (panelW * 0.5f, 9.0f), Point<float> (panelW * 0.5f, panelH - 9.0f) })
        rivet (g, c, 4.0f, Colour (0xff4a4d48), 0.0f, true, c.x * 0.01f);
}

// The title, the tagline and the blank strip of the animation switch.
void titleBlock (Graphics& g, const Layout& L)
{
    // The title box spans x 48 to 608 and y 26 to 106, so it ends just above the lit rule at y 103
    // to 104.5.
    paintedText (g, "VELLOMAR", { 48.0f, 26.0f, 560.0f, 80.0f }, fonts().head (86.0f, 0.16f), Colour (0xffe8f0e0),
                 Justification::centredLeft, 0.05f, 5150);
    const auto anim = rectOf (L.comp ("anim"));
    // The tagline stops 14 px short of the animation switch. When the layout gives that switch no
    // width, it stops at a fixed x of 370 instead.
    const float tagRight = anim.getWidth() > 0.0f ? anim.getX() - 14.0f : 370.0f;
    // a thin lit rule between name and tagline, fading out to the right
    ColourGradient rule (studioGreen.withAlpha (0.7f), 52.0f, 0.0f, studioGreen.withAlpha (0.0f), 520.0f, 0.0f, false);
    // The rule runs from x 52 to 520, which matches the gradient's end, so it fades to nothing
    // exactly at its right end.
    g.setGradientFill (rule);
    g.fillRect (52.0f, 103.0f, 468.0f, 1.5f);
    // A wider, fainter band (y 100 to 107.5) is centred on the rule and fades out sooner (by x
    // 420), giving the rule a soft glow.
    ColourGradient ruleGlow (studioGreen.withAlpha (0.12f), 52.0f, 0.0f, studioGreen.withAlpha (0.0f), 420.0f, 0.0f, false);
    g.setGradientFill (ruleGlow);
    g.fillRect (52.0f, 100.0f, 468.0f, 7.5f);
    g.setColour (studioGreen.withAlpha (0.85f));
    g.setFont (fonts().head (24.0f, 0.26f));
    // The text is kept to one line and may be squeezed to 70% of its width before drawFittedText
    // shortens it, so a long tagline still fits before tagRight.
    g.drawFittedText (tagline(),
                      Rectangle<float> (52.0f, 108.0f, tagRight - 52.0f, 28.0f).toNearestInt(), Justification::centredLeft, 1, 0.7f);
    if (anim.getWidth() > 0.0f)
    {
        // The blank strip is 6 px wider and 4 px taller on each side than the switch, so the
        // recess shows around the control the editor draws there.
        const auto strip = anim.expanded (6.0f, 4.0f);
        fillRecess (g, strip, 4.0f, Colour (0xff070807), 5.0f, { 0, 2 }, 0.9f);
        g.setColour (studioGreen.withAlpha (0.12f));
        g.drawRoundedRectangle (strip, 4.0f, 1.0f);
    }
}

// The bays and the openings of the small knobs in them.
void bayOpenings (Graphics& g, const Layout& L)
{
    // Each bay gets its own seed, so the three metal textures differ.
    studioBayPanel (g, { 40.0f, 176.0f, 466.0f, 268.0f }, 301);
    studioBayPanel (g, { 1052.0f, 176.0f, 356.0f, 268.0f }, 302);
    studioBayPanel (g, { 40.0f, 480.0f, 656.0f, 262.0f }, 303);

    // lo and hi default to empty, which makes studioKnobOpening leave out the end words. shift
    // moves only the knob's name sideways.
    const auto opening = [&] (const char* knob, const char* lcd, const String& name, const String& lo = {}, const String& hi = {}, float shift = 0.0f)
    {
        studioKnobOpening (g, knobOf (L, knob), name, lo, hi, rectOf (L.comp (lcd)), shift);
    };
    opening ("detune", "lcd_detune", "DETUNE");
    opening ("span", "lcd_span", "SPAN");
    opening ("drive", "lcd_drive", "DRIVE");
    opening ("drift", "lcd_drift", "DRIFT");
    opening ("valve", "lcd_valve", "DELAY");
    opening ("width", "lcd_width", "WIDTH", "MONO", "WIDE");
    // the layer stack sits right above the mix knob, so its name moves to the left
    opening ("mix", "lcd_mix", "MIX", "DRY", "WET", -62.0f);
}

// The main control: a large ring with tick marks.
void mainRing (Graphics& g, const Layout& L)
{
    const auto plenk = knobOf (L, ParameterIds::plenk);
    // A knob the layout does not place has no positive radius, and then the whole ring is skipped.
    if (plenk.r <= 0.0f)
        return;

    const Point<float> c (plenk.cx, plenk.cy);
    // All radii grow from the knob's radius. For r = 60, the hole is 65, and the ring band spans
    // 72 to 96.
    const float holeR = plenk.r + 5.0f, ringIn = plenk.r + 12.0f, ringOut = plenk.r + 36.0f;

    Path ring;
    ring.addEllipse (c.x - ringOut, c.y - ringOut, ringOut * 2.0f, ringOut * 2.0f);
    // The shadow is drawn before the fill so the ring covers its inner part and only the offset
    // rim shows below.
    shadowFor (g, ring, 20.0f, { 0, 10 }, 0.9f);
    ColourGradient rg (Colour (0xff3e433b), c.x - ringOut * 0.5f, c.y - ringOut, Colour (0xff0b0c0a), c.x + ringOut * 0.4f, c.y + ringOut, false);
    g.setGradientFill (rg);
    g.fillPath (ring);
    for (float rr = ringIn; rr < ringOut; rr += 2.0f)
    {
        // Grooves are drawn 2 px apart across the band. Their alpha swings between 0.005 and 0.035
        // with the radius, so the turning marks look uneven.
        g.setColour (Colours::white.withAlpha (0.02f + 0.015f * std::sin (rr * 0.7f)));
        g.drawEllipse (c.x - rr, c.y - rr, rr * 2.0f, rr * 2.0f, 0.8f);
    }
    // The bevel goes on after the grooves so the lit rim sits above them.
    bevel (g, ring, ring.getBounds(), 2.5f, true);

    // ticks: 57 over the 280 degrees, every eighth long, plus numerals 1 to 8 where the
    // readout's holder leaves room for them
    const auto lcd = rectOf (L.comp ("lcd_plenk")).expanded (10.0f, 7.0f);
    for (int i = 0; i <= 56; ++i)
    {
        // i = 0 gives -140 degrees and i = 56 gives +140.
        const auto a = degreesToRadians (-140.0f + 5.0f * (float) i);
        // Angle zero points straight up, because screen y grows downward; angles increase
        // clockwise.
        const Point<float> dir (std::sin (a), -std::cos (a));
        // Major ticks fall at i = 0, 8, ..., 56, which makes eight majors, and i / 8 + 1 numbers
        // them 1 to 8.
        const bool major = i % 8 == 0;
        const float r0 = ringIn + 2.0f, r1 = ringIn + (major ? 15.0f : 8.0f);
        g.setColour (studioGreen.withAlpha (major ? 0.9f : 0.45f));
        g.drawLine (c.x + dir.x * r0, c.y + dir.y * r0, c.x + dir.x * r1, c.y + dir.y * r1, major ? 2.4f : 1.2f);
        // Numerals are centred 12 px outside the ring's outer edge.
        const Point<float> np = c + dir * (ringOut + 12.0f);
        // The 20 x 18 box tested here is the one the numeral is drawn into. The lcd rectangle is
        // expanded by the same 10 x 7 as the readout holder, so a numeral is dropped only where
        // that holder would cover it.
        if (major && ! lcd.intersects (Rectangle<float> (np.x - 10.0f, np.y - 9.0f, 20.0f, 18.0f)))
        {
            const Point<float> p = np;
            g.setFont (fonts().head (19.0f, 0.0f));
            g.setColour (studioText.withAlpha (0.9f));
            g.drawText (String (i / 8 + 1), Rectangle<float> (p.x - 10.0f, p.y - 9.0f, 20.0f, 18.0f), Justification::centred);
        }
    }

    // The black hole is drawn last among the ring parts, covering the ring's centre out to r + 5.
    knobHole (g, c, holeR, 14.0f, { 0, 5 });
    g.setColour (studioGreen.withAlpha (0.25f));
    g.drawEllipse (c.x - holeR - 2.0f, c.y - holeR - 2.0f, holeR * 2.0f + 4.0f, holeR * 2.0f + 4.0f, 1.2f);

    // PLENK name on the ring's lower arc
    engravedText (g, "PLENK", { c.x - 60.0f, c.y + ringIn + 1.0f, 120.0f, ringOut - ringIn }, fonts().head (24.0f, 0.35f), studioGreen.withAlpha (0.95f));
}

// The main readout: its holder interrupts the top of the ring.
void mainReadout (Graphics& g, const Layout& L)
{
    const auto lcd = rectOf (L.comp ("lcd_plenk"));
    if (lcd.getWidth() > 0.0f)
    {
        // This 10 x 7 expansion must match the one mainRing uses to clear numerals, or numerals
        // would be hidden or left with a gap.
        const auto holder = lcd.expanded (10.0f, 7.0f);
        studioHolder (g, holder, 7.0f, Colour (0xff1a1c19), 8.0f, { 0, 3 }, 0.8f, 1.5f);
        displayWindow (g, lcd, 2.0f, Colour (0xff0a130a), 0.24f * lcd.getHeight());
    }
}

// The layer stack: eight small windows numbered 1 to 8.
void layerStack (Graphics& g, const Layout& L)
{
    const auto ls = rectOf (L.comp ("layer_stack"));
    if (ls.getWidth() > 0.0f)
    {
        // The stack runs along its longer side; a square area counts as horizontal.
        const bool vertical = ls.getHeight() > ls.getWidth();
        // A negative trim extends the holder 18 px below the window row, which leaves room for the
        // numbers drawn under it.
        const auto holder = ls.expanded (10.0f, 8.0f).withTrimmedBottom (-18.0f);
        studioHolder (g, holder, 6.0f, Colour (0xff161815), 8.0f, { 0, 3 }, 0.8f, 1.4f);

        // Eight cells share the longer side, and each window keeps 64% of its cell. Example: a 240
        // px wide horizontal stack has a cell of 30, a gap of 5.4 and windows 19.2 wide.
        const float cell = jmax (ls.getWidth(), ls.getHeight()) / 8.0f;
        const float gap = 0.18f * cell, seg = cell - 2.0f * gap;
        for (int i = 0; i < 8; ++i)
        {
            Rectangle<float> w;
            if (vertical)
            {
                // Windows are inset by 20% of the short side across the stack.
                const float pad = 0.2f * ls.getWidth();
                w = { ls.getX() + pad, ls.getY() + (float) i * cell + gap, ls.getWidth() - 2.0f * pad, seg };
            }
            else
            {
                const float pad = 0.2f * ls.getHeight();
                w = { ls.getX() + (float) i * cell + gap, ls.getY() + pad, seg, ls.getHeight() - 2.0f * pad };
            }
            displayWindow (g, w, 2.0f, Colour (0xff141c0c), 3.0f);
            g.setFont (fonts().body (11.0f, 0.0f));
            g.setColour (studioText.withAlpha (0.75f));
            // Vertical stacks are numbered 8 down to 1 from the top, so 1 sits at the bottom;
            // horizontal stacks count 1 to 8 from the left.
            g.drawText (String (vertical ? 8 - i : i + 1), Rectangle<float> (w.getX() - 4.0f, ls.getBottom() + 1.0f, w.getWidth() + 8.0f, 16.0f),
                        Justification::centred);
        }
        // The label sits 12 px to the right of the holder and is centred on the stack's height.
        studioLabel (g, "LAYER STACK", { holder.getRight() + 12.0f, ls.getY() - 2.0f, 140.0f, ls.getHeight() + 4.0f }, 22.0f,
                     Justification::centredLeft);
    }
}

// The input meter slot.
void inputMeter (Graphics& g, const Layout& L)
{
    const auto im = rectOf (L.comp ("input_meter"));
    if (im.getWidth() > 0.0f)
    {
        displayWindow (g, im, 4.0f, Colour (0xff0b1208), 4.0f);
        for (int i = 0; i <= 12; ++i)
        {
            // Thirteen tick rows are spread evenly over the meter, with 6 px kept clear at the top
            // and bottom.
            const auto y = im.getY() + 6.0f + (im.getHeight() - 12.0f) * (float) i / 12.0f;
            // Rows 0, 3, 6, 9 and 12 are major. They are brighter and 8 px long instead of 5, on
            // both sides of the slot.
            g.setColour (studioGreen.withAlpha (i % 3 == 0 ? 0.7f : 0.3f));
            g.drawLine (im.getX() - 14.0f, y, im.getX() - (i % 3 == 0 ? 6.0f : 9.0f), y, 1.2f);
            g.drawLine (im.getRight() + 6.0f, y, im.getRight() + (i % 3 == 0 ? 14.0f : 11.0f), y, 1.2f);
        }
        studioLabel (g, "INPUT", { im.getCentreX() - 40.0f, im.getY() - 34.0f, 80.0f, 24.0f }, 22.0f);
    }
}

// The lab mode switch and the options plate under it.
void modeSwitchAndOptions (Graphics& g, const Layout& L)
{
    const auto mt = rectOf (L.comp ("mode_toggle"));
    if (mt.getWidth() > 0.0f)
    {
        const ColourGradient bg (Colour (0xff3a3f37), mt.getX(), mt.getY(), Colour (0xff121411), mt.getX(), mt.getBottom(), false);
        studioHolder (g, mt, 6.0f, bg, 8.0f, { 0, 4 }, 0.85f, 1.5f);
        // The lamp spot is 10 px across and centred 16 px from the plate's left edge, so it spans
        // x + 11 to x + 21.
        const Point<float> led (mt.getX() + 16.0f, mt.getCentreY());
        g.setColour (Colour (0xff1e2a10));
        g.fillEllipse (led.x - 5.0f, led.y - 5.0f, 10.0f, 10.0f);
        g.setColour (studioGreen.withAlpha (0.35f));
        g.drawEllipse (led.x - 5.0f, led.y - 5.0f, 10.0f, 10.0f, 1.0f);
        // Trimming 24 px on the left keeps the label clear of the lamp spot.
        studioLabel (g, "LAB MODE", mt.withTrimmedLeft (24.0f).withTrimmedRight (4.0f).translated (0.0f, 1.0f), 18.0f);
    }
    const auto op = rectOf (L.comp ("options"));
    if (op.getWidth() > 0.0f)
    {
        // The options plate is only a raised holder with a softer rim (strength 0.7), because the
        // editor draws the options over it.
        studioHolder (g, op, 7.0f, Colour (0xff191b18), 6.0f, { 0, 3 }, 0.7f, 1.2f, 0.7f);
    }
}

// The wall visualiser window.
void visualiserWindow (Graphics& g, const Layout& L)
{
    const auto vz = rectOf (L.comp ("visualizer"));
    if (vz.getWidth() > 0.0f)
    {
        const auto frame = vz.expanded (12.0f);
        // The frame is 12 px larger on each side than the window; its shadow and rim surround the
        // glass.
        studioHolder (g, frame, 10.0f, studioFrameFill (frame), 14.0f, { 0, 6 }, 0.85f, 1.6f);
        displayWindow (g, vz, 2.0f, Colour (0xff0c140a), 6.0f);
        {
            // The save state limits the clip to this block, so the label and the rivets after it
            // can draw outside the glass.
            Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (vz.toNearestInt());
            g.setColour (studioGreen.withAlpha (0.05f));
            // Horizontal lines fall at quarters and vertical lines at eighths. The 2 px margin
            // keeps a line from landing on the far edge, which gives three and seven lines.
            for (float y = vz.getY() + vz.getHeight() * 0.25f; y < vz.getBottom() - 2.0f; y += vz.getHeight() * 0.25f)
                g.drawLine (vz.getX(), y, vz.getRight(), y, 1.0f);
            for (float x = vz.getX() + vz.getWidth() / 8.0f; x < vz.getRight() - 2.0f; x += vz.getWidth() / 8.0f)
                g.drawLine (x, vz.getY(), x, vz.getBottom(), 1.0f);
        }
        studioLabel (g, "WALL VISUALISER", { vz.getX(), frame.getY() - 32.0f, 300.0f, 26.0f }, 24.0f, Justification::centredLeft);
        // Rivets sit 6 px in from the frame's corners, outside the glass.
        for (auto p : insetCorners (frame, 6.0f))
            rivet (g, p, 3.0f, Colour (0xff4a4d48), 0.0f, true, p.x);
    }
}

// The preset display with its two side windows (the arrows' places).
void presetDisplay (Graphics& g, const Layout& L)
{
    const auto pr = rectOf (L.comp ("preset"));
    if (pr.getWidth() > 0.0f)
    {
        const auto frame = pr.expanded (12.0f, 10.0f);
        studioHolder (g, frame, 10.0f, studioFrameFill (frame), 12.0f, { 0, 5 }, 0.85f, 1.6f);

        // The side windows are at most 0.95 times the height wide, and the right one gets only
        // what the left leaves. Example: for 300 x 40 the sides are 38 wide and the middle is 224.
        // For 50 x 40 they are 38 and 12, and the middle is empty.
        const float a = jmin (pr.getWidth(), 0.95f * pr.getHeight());
        const float b = jmin (pr.getWidth() - a, 0.95f * pr.getHeight());
        const Rectangle<float> left (pr.getX(), pr.getY(), a, pr.getHeight()), right (pr.getRight() - b, pr.getY(), b, pr.getHeight());
        const Rectangle<float> middle (pr.getX() + a, pr.getY(), pr.getWidth() - a - b, pr.getHeight());
        // Shrinking each window sideways by 3 or 4 px leaves dark gaps between the three.
        displayWindow (g, left.reduced (3.0f, 0.0f), 2.0f, Colour (0xff0b1309), 5.0f);
        displayWindow (g, right.reduced (3.0f, 0.0f), 2.0f, Colour (0xff0b1309), 5.0f);
        displayWindow (g, middle.reduced (4.0f, 0.0f), 2.0f, Colour (0xff0b1309), 5.0f);
        studioLabel (g, "PRESET", { pr.getX(), frame.getY() - 30.0f, 200.0f, 26.0f }, 24.0f, Justification::centredLeft);
    }
}

// A vent grille in the open middle right.
void ventGrille (Graphics& g)
{
    const Rectangle<float> vent (740.0f, 512.0f, 656.0f, 214.0f);
    studioBayPanel (g, vent, 304);
    // Seven slots at a 24 px pitch start 30 px down. The last one ends at 184, which leaves a 30
    // px margin in the 214 px bay.
    for (int row = 0; row < 7; ++row)
    {
        const Rectangle<float> slot (vent.getX() + 36.0f, vent.getY() + 30.0f + (float) row * 24.0f, vent.getWidth() - 72.0f, 10.0f);
        Path sp;
        sp.addRoundedRectangle (slot, 5.0f);
        // the machine's insides glow faintly green through the louvres, strongest in the middle
        ColourGradient inside (Colour (0xff2b4a10), slot.getCentreX(), slot.getCentreY(), Colour (0xff020302), slot.getX(), slot.getCentreY(), true);
        g.setGradientFill (inside);
        g.fillPath (sp);
        innerShadow (g, sp, 4.0f, { 0, 2 }, 1.0f);
        g.setColour (Colours::white.withAlpha (0.06f));
        g.drawLine (slot.getX() + 5.0f, slot.getBottom() + 1.0f, slot.getRight() - 5.0f, slot.getBottom() + 1.0f, 1.0f);
    }
}

// The maker's plate.
void makerPlate (Graphics& g)
{
    const Rectangle<float> maker (1070.0f, 900.0f, 326.0f, 62.0f);
    studioHolder (g, maker, 6.0f, Colour (0xff121411), 8.0f, { 0, 3 }, 0.7f, 1.2f, 0.7f);
    const Point<float> m (maker.getX() + 34.0f, maker.getCentreY());
    g.setColour (studioGreen.withAlpha (0.85f));
    g.drawEllipse (m.x - 19.0f, m.y - 19.0f, 38.0f, 38.0f, 3.0f);
    // Each bar is 6 px shorter and moves 3 px right, which keeps all three centred on the emblem.
    // They step 7.5 px down.
    for (int i = 0; i < 3; ++i)
        g.fillRoundedRectangle (m.x - 11.0f + (float) i * 3.0f, m.y - 10.0f + (float) i * 7.5f, 22.0f - (float) i * 6.0f, 5.0f, 1.5f);
    // The name starts 66 px in, past the emblem's right edge at 53 px.
    studioLabel (g, "OSTRELL", { maker.getX() + 66.0f, maker.getY() + 8.0f, 240.0f, 46.0f }, 46.0f, Justification::centredLeft, 0.95f);
}
} // namespace

Image paintStudio (const Layout& L)
{
    // The base metal image sets the panel's size; every later piece is drawn into it.
    Image img = makeMetal (panelW, panelH, studioCoat);
    Graphics g (img);

    faceAndFrame (g);
    titleBlock (g, L);
    bayOpenings (g, L);
    mainRing (g, L);
    mainReadout (g, L);
    layerStack (g, L);
    inputMeter (g, L);
    modeSwitchAndOptions (g, L);
    visualiserWindow (g, L);
    presetDisplay (g, L);
    // The unlit freeze button is drawn into the background; the program's main also writes a
    // separate pressed image.
    freezeButtonUnlit (g, rectOf (L.comp ("freeze")), { 0, 6 });
    ventGrille (g);
    makerPlate (g);
    // This plate sits 10 px below the maker's plate (900 to 962) and shares its x and width.
    warningPlate (g, { 1070.0f, 972.0f, 326.0f, 80.0f }, { String (CharPointer_UTF8 ("CAUTION \xe2\x80\x94 HIGH VOLTAGE")) }, 903, false);

    // Lighting comes last so it shades every piece drawn before it equally.
    lighting (g, 0.8f);
    return img;
}
} // namespace artwork
