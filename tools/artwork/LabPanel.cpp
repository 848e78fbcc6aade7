/*
 * Paints the whole lab panel as one panel-sized image. paintLab makes a steel sheet whose rust is
 * weighted toward the edges and seams, then calls the helpers in a fixed order, each drawing over
 * the last. The call order sets the depth: pipes before tanks and chamber, glow spill after most
 * pieces, warning plates and then lighting last. Component rectangles come by name from the
 * Layout, and most helpers skip their piece when its rectangle has no width. Fixed seeds and
 * numbers keep the wear the same on every run.
 */
#include "LabPanel.h"

#include "ParameterIds.h"

#include "BoltsAndPlates.h"
#include "Fonts.h"
#include "FreezeButton.h"
#include "GlassAndLamps.h"
#include "LabDomeAndChamber.h"
#include "LabPieces.h"
#include "Lettering.h"
#include "Metal.h"
#include "PanelSize.h"
#include "Placement.h"
#include "Shading.h"

#include <cmath>

using namespace juce;

namespace artwork
{
namespace
{
// Years of use: fine scratches, each a lit line with a dark lip beneath it.
void scratches (Graphics& g)
{
    // The fixed seed puts the same 140 scratches in the same places on every run.
    Random rnd (20240611);
    for (int i = 0; i < 140; ++i)
    {
        const Point<float> a (rnd.nextFloat() * panelW, rnd.nextFloat() * panelH);
        // Angles span only 0 to pi, since half a turn already covers every direction of a line.
        const auto angle = rnd.nextFloat() * MathConstants<float>::pi;
        const auto len = 8.0f + rnd.nextFloat() * 60.0f;
        const Point<float> b (a.x + std::cos (angle) * len, a.y + std::sin (angle) * len);
        Path sc;
        sc.startNewSubPath (a);
        // The control point is jittered up to 3 px from the midpoint, so each scratch bends a
        // little.
        sc.quadraticTo ((a.x + b.x) * 0.5f + rnd.nextFloat() * 6.0f - 3.0f, (a.y + b.y) * 0.5f + rnd.nextFloat() * 6.0f - 3.0f, b.x, b.y);
        g.setColour (Colours::black.withAlpha (0.25f));
        // The dark lip is the same path shifted 0.8 px down. It is drawn first so the lit line
        // lies on top.
        g.strokePath (sc, PathStrokeType (1.0f), AffineTransform::translation (0.0f, 0.8f));
        g.setColour (Colours::white.withAlpha (0.06f + 0.08f * rnd.nextFloat()));
        g.strokePath (sc, PathStrokeType (0.8f));
    }
}

// The panel is three riveted sheets.
void sheetsAndRivets (Graphics& g)
{
    // The seams at y = 700 and y = 200 split the panel into three sheets. paintLab's rustBias uses
    // the same two heights.
    seam (g, { 0.0f, 700.0f }, { (float) panelW, 700.0f });
    seam (g, { 0.0f, 200.0f }, { (float) panelW, 200.0f });
    const auto steel = Colour (0xff5d5b55);
    // the top row leaves room for the caption of the mode switch
    rivetRow (g, { 14.0f, 14.0f }, { 1118.0f, 14.0f }, 46.0f, 4.2f, steel, 0.6f);
    // The top row resumes at x = 1334 with a tighter 36 px pitch.
    rivetRow (g, { 1334.0f, 14.0f }, { panelW - 14.0f, 14.0f }, 36.0f, 4.2f, steel, 0.6f);
    rivetRow (g, { 14.0f, panelH - 14.0f }, { panelW - 14.0f, panelH - 14.0f }, 46.0f, 4.2f, steel, 0.6f);
    rivetRow (g, { 14.0f, 60.0f }, { 14.0f, panelH - 60.0f }, 46.0f, 4.2f, steel, 0.6f);
    rivetRow (g, { panelW - 14.0f, 60.0f }, { panelW - 14.0f, panelH - 60.0f }, 46.0f, 4.2f, steel, 0.6f);
    // Smaller rivets along the upper seam, in two runs with no rivets between x = 520 and x = 920.
    rivetRow (g, { 40.0f, 188.0f }, { 520.0f, 188.0f }, 40.0f, 3.6f, steel, 0.5f);
    rivetRow (g, { 920.0f, 188.0f }, { 1410.0f, 188.0f }, 40.0f, 3.6f, steel, 0.5f);
    rivetRow (g, { 40.0f, 712.0f }, { 130.0f, 712.0f }, 40.0f, 3.6f, steel, 0.5f);
}

// Pipes behind the tanks, feeding the chamber, with flanged joints.
void pipesToChamber (Graphics& g, const Layout& L, Rectangle<float> chamber)
{
    // Each pipe starts 30 px below its tank's rectangle.
    const auto d = rectOf (L.comp ("detune_fluid")), s = rectOf (L.comp ("span_fluid"));
    const auto dr = rectOf (L.comp ("drive_fluid")), dt = rectOf (L.comp ("drift_fluid"));
    // All four pipes meet one horizontal run at y = 672, just above the lower seam.
    const float py = 672.0f;
    Path left;
    left.startNewSubPath (d.getCentreX(), d.getBottom() + 30.0f);
    left.lineTo (d.getCentreX(), py);
    // The outer tanks' pipes (detune and drift) carry along y = 672 to 30 px outside the chamber,
    // then rise to its centre height. The span and drive pipes only drop to the run.
    left.lineTo (chamber.getX() - 30.0f, py);
    left.lineTo (chamber.getX() - 30.0f, chamber.getCentreY());
    pipe (g, left, 26.0f, Colour (0xff5a4d3e));
    Path leftS;
    leftS.startNewSubPath (s.getCentreX(), s.getBottom() + 30.0f);
    leftS.lineTo (s.getCentreX(), py);
    pipe (g, leftS, 26.0f, Colour (0xff5a4d3e));
    Path right;
    right.startNewSubPath (dt.getCentreX(), dt.getBottom() + 30.0f);
    right.lineTo (dt.getCentreX(), py);
    right.lineTo (chamber.getRight() + 30.0f, py);
    right.lineTo (chamber.getRight() + 30.0f, chamber.getCentreY());
    pipe (g, right, 26.0f, Colour (0xff5a4d3e));
    Path rightS;
    rightS.startNewSubPath (dr.getCentreX(), dr.getBottom() + 30.0f);
    rightS.lineTo (dr.getCentreX(), py);
    pipe (g, rightS, 26.0f, Colour (0xff5a4d3e));
    // flanged joints
    for (auto p : { Point<float> (d.getCentreX(), py), Point<float> (s.getCentreX(), py), Point<float> (dr.getCentreX(), py),
                    Point<float> (dt.getCentreX(), py), Point<float> (chamber.getX() - 30.0f, py), Point<float> (chamber.getRight() + 30.0f, py) })
    {
        // One flange at each of the six corners and junctions on the run. They are drawn after all
        // the pipes so they cover the joins.
        Path f;
        f.addEllipse (p.x - 20.0f, p.y - 20.0f, 40.0f, 40.0f);
        shadowFor (g, f, 6.0f, { 2, 4 }, 0.7f);
        ColourGradient fg (Colour (0xff8a7a64), p.x - 15.0f, p.y - 15.0f, Colour (0xff2a231b), p.x + 15.0f, p.y + 15.0f, false);
        g.setGradientFill (fg);
        g.fillPath (f);
        for (int i = 0; i < 4; ++i)
        {
            const auto a = MathConstants<float>::twoPi * ((float) i + 0.5f) / 4.0f;
            // Four rivets on the diagonals, 13 px from the flange centre.
            rivet (g, aroundCentre (p, a, 13.0f), 2.8f, Colour (0xff6f6c64), 0.5f);
        }
    }
}

// A textured housing that a row of lamps or the meter sits in.
void labHousing (Graphics& g, Rectangle<float> housing)
{
    Path hp;
    hp.addRoundedRectangle (housing, 8.0f);
    shadowFor (g, hp, 12.0f, { 3, 7 }, 0.8f);
    metalSlab (g, hp, housing, labPlate, 2.0f);
}

// The main readout's holder under the dome.
void mainReadout (Graphics& g, const Layout& L)
{
    const auto lcd = rectOf (L.comp ("lcd_plenk"));
    if (lcd.getWidth() > 0.0f)
    {
        // The holder reaches 14 px past the readout at each side and 8 px above and below. The
        // rivets sit 7 px in from its ends, on that margin.
        const auto holder = lcd.expanded (14.0f, 8.0f);
        plate (g, holder, 4.0f, labPlate, false);
        readoutFace (g, lcd, 5.0f, { 0, 2 });
        for (auto p : { Point<float> (holder.getX() + 7.0f, holder.getCentreY()), Point<float> (holder.getRight() - 7.0f, holder.getCentreY()) })
            rivet (g, p, 3.2f, Colour (0xff77746b), 0.3f, true, 0.8f);
    }
}

// The bottom knob bays, each group on a sub-panel of its own.
void knobBays (Graphics& g, const Layout& L)
{
    // Both sub-panels have fixed positions; they are not taken from the layout.
    labBayPanel (g, { 148.0f, 724.0f, 352.0f, 348.0f }, 61);
    labBayPanel (g, { 946.0f, 724.0f, 246.0f, 186.0f }, 67);

    struct Bay { const char* knob; const char* lcd; const char* name; };
    // bs is incremented for each bay, so the seven bays get 500 to 506 in list order.
    uint32 bs = 500;
    for (const auto& b : { Bay { "detune", "lcd_detune", "DETUNE" }, Bay { "span", "lcd_span", "SPAN" }, Bay { "valve", "lcd_valve", "DELAY" },
                           Bay { "width", "lcd_width", "WIDTH" }, Bay { "mix", "lcd_mix", "MIX" }, Bay { "drive", "lcd_drive", "DRIVE" },
                           Bay { "drift", "lcd_drift", "DRIFT" } })
        labKnobBay (g, knobOf (L, b.knob), rectOf (L.comp (b.lcd)), b.name, bs++);
}

// The layer stack: eight dark cell windows numbered 8 (top) to 1 (bottom), each exactly
// where the editor lights its cell, so a lit layer fills its own window.
void layerStack (Graphics& g, const Layout& L)
{
    const auto ls = rectOf (L.comp ("layer_stack"));
    if (ls.getWidth() > 0.0f)
    {
        // 30 px wider on each side and 14 px taller, plus 4 px more on the right, since a negative
        // trim grows the rectangle.
        const auto housing = ls.expanded (30.0f, 14.0f).withTrimmedRight (-4.0f);
        labHousing (g, housing);

        // Orientation comes from the aspect ratio, and the longer side is split into eight cells.
        const bool vertical = ls.getHeight() > ls.getWidth();
        const float cell = jmax (ls.getWidth(), ls.getHeight()) / 8.0f;
        // A gap of 18% of a cell on each side leaves 64% for the window. For example, a 40 px cell
        // gives a 7.2 px gap and a 25.6 px window.
        const float gap = 0.18f * cell, seg = jmax (0.0f, cell - 2.0f * gap);
        for (int i = 0; i < 8; ++i)
        {
            Rectangle<float> w;
            if (vertical)
            {
                // The short side is inset by 20% at both edges, so 60% of it remains.
                const float pad = 0.2f * ls.getWidth();
                w = { ls.getX() + pad, ls.getY() + (float) i * cell + gap, jmax (0.0f, ls.getWidth() - 2.0f * pad), seg };
            }
            else
            {
                const float pad = 0.2f * ls.getHeight();
                w = { ls.getX() + (float) i * cell + gap, ls.getY() + pad, seg, jmax (0.0f, ls.getHeight() - 2.0f * pad) };
            }
            // The corner is 30% of the window's smaller side.
            displayWindow (g, w, 2.5f, Colour (0xff141c0c), 0.3f * jmin (w.getWidth(), w.getHeight()));
            // A vertical stack counts 8 at the top down to 1; a horizontal one counts 1 to 8 from
            // left to right.
            const int number = vertical ? 8 - i : i + 1;
            engravedText (g, String (number), { housing.getX() + 2.0f, w.getCentreY() - 10.0f, 22.0f, 20.0f }, fonts().head (19.0f, 0.0f), labelCream);
        }
        const Rectangle<float> tag (housing.getCentreX() - 64.0f, housing.getY() - 30.0f, 128.0f, 24.0f);
        brassTag (g, tag, false, "LAYER STACK", tag.translated (0.0f, 1.5f), fonts().head (19.0f, 0.1f));
    }
}

// The lab skin shows no input level, so the meter's slot holds an exhaust grille: louvres
// in the same housing, nothing that looks like it should move.
void inputMeter (Graphics& g, const Layout& L)
{
    const auto im = rectOf (L.comp ("input_meter"));
    if (im.getWidth() > 0.0f)
    {
        // The housing grows 48 px more on the right than the 10 px margin on the left.
        const auto housing = im.expanded (10.0f, 14.0f).withTrimmedRight (-48.0f);
        labHousing (g, housing);

        const auto grille = housing.reduced (12.0f, 16.0f);
        // One louvre per 22 px of grille height, with at least one. For example, a 130 px grille
        // gives 5 louvres at a 26 px pitch.
        const int louvres = jmax (1, (int) (grille.getHeight() / 22.0f));
        const float pitch = grille.getHeight() / (float) louvres;
        for (int i = 0; i < louvres; ++i)
        {
            // Each slot starts 20% into its pitch and is 55% of it tall. The lit line under it and
            // the dark line at its top make it look cut in.
            const Rectangle<float> slot (grille.getX(), grille.getY() + (float) i * pitch + 0.2f * pitch, grille.getWidth(), 0.55f * pitch);
            g.setColour (Colour (0xff050505));
            g.fillRoundedRectangle (slot, 0.5f * slot.getHeight());
            g.setColour (Colours::white.withAlpha (0.12f));
            g.drawLine (slot.getX() + 4.0f, slot.getBottom() + 0.8f, slot.getRight() - 4.0f, slot.getBottom() + 0.8f, 1.2f);
            g.setColour (Colours::black.withAlpha (0.5f));
            g.drawLine (slot.getX() + 4.0f, slot.getY() + 1.0f, slot.getRight() - 4.0f, slot.getY() + 1.0f, 1.0f);
        }
        const Rectangle<float> tag (housing.getCentreX() - 44.0f, housing.getY() - 30.0f, 88.0f, 24.0f);
        brassTag (g, tag, false, "EXHAUST", tag.translated (0.0f, 1.5f), fonts().head (20.0f, 0.2f));
    }
}

// The preset display window.
void presetWindow (Graphics& g, const Layout& L)
{
    const auto pr = rectOf (L.comp ("preset"));
    if (pr.getWidth() > 0.0f)
    {
        const auto holder = pr.expanded (18.0f, 12.0f);
        plate (g, holder, 6.0f, labPlate, true, 8.0f);
        displayWindow (g, pr, 4.0f, Colour (0xff0d180c), 5.0f);
        paintedText (g, "PRESET", { pr.getX(), holder.getY() - 24.0f, pr.getWidth(), 20.0f }, fonts().head (22.0f, 0.3f), labelCream,
                     Justification::centred, 0.25f, 808);
    }
}

// The logo plate, top left, with the blank strip under it for the animation switch.
void logoPlate (Graphics& g, const Layout& L)
{
    const Rectangle<float> logo (34.0f, 34.0f, 300.0f, 100.0f);
    plate (g, logo, 6.0f, brassPlate, true, 10.0f);
    // the maker's mark: a ring with a bolt of three stacked bars
    const Point<float> m (logo.getX() + 52.0f, logo.getCentreY());
    g.setColour (brassInk);
    g.drawEllipse (m.x - 28.0f, m.y - 28.0f, 56.0f, 56.0f, 4.0f);
    // Each bar is 4 px further right, 11 px lower and 8 px narrower than the one before: widths
    // 32, 24 and 16.
    for (int i = 0; i < 3; ++i)
        g.fillRoundedRectangle (m.x - 16.0f + (float) i * 4.0f, m.y - 15.0f + (float) i * 11.0f, 32.0f - (float) i * 8.0f, 7.0f, 2.0f);
    engravedText (g, "OSTRELL", { logo.getX() + 94.0f, logo.getY() + 20.0f, 196.0f, 60.0f }, fonts().head (56.0f, 0.12f), brassInk,
                  Justification::centredLeft);

    // The recessed strip is drawn only when the layout has an anim rectangle; the logo plate is
    // drawn either way.
    const auto anim = rectOf (L.comp ("anim"));
    if (anim.getWidth() > 0.0f)
    {
        const auto strip = anim.expanded (8.0f, 5.0f);
        fillRecess (g, strip, 4.0f, Colour (0xff0b0c0a).withAlpha (0.85f), 5.0f, { 0, 2 }, 0.9f);
        g.setColour (Colours::white.withAlpha (0.08f));
        g.drawRoundedRectangle (strip.translated (0.0f, 1.0f), 4.0f, 1.0f);
    }
}

// The title plate: the product's name and the tagline.
void titlePlate (Graphics& g)
{
    const Rectangle<float> title (404.0f, 20.0f, 640.0f, 108.0f);
    // A copy of the lab finish with its own seed and more rust, changed for this plate only.
    auto titleFinish = labPlate;
    titleFinish.seed = 77;
    titleFinish.rust = 0.35f;
    plate (g, title, 6.0f, titleFinish, true, 12.0f);
    const auto inset = title.reduced (26.0f, 14.0f);
    fillRecess (g, inset, 4.0f, Colour (0xff10110f).withAlpha (0.85f), 8.0f, { 0, 2 }, 1.0f);
    // The inset is 80 px tall. Trimming 26 px off the bottom gives the name the upper 54 px, and
    // trimming 58 px off the top leaves the tagline the lower 22 px.
    paintedText (g, "VELLOMAR", inset.withTrimmedBottom (26.0f).translated (0.0f, 3.0f), fonts().head (66.0f, 0.42f), Colour (0xffe9e2c8),
                 Justification::centred, 0.22f, 1234);
    paintedText (g, tagline(), inset.withTrimmedTop (58.0f).translated (0.0f, -2.0f),
                 fonts().head (24.0f, 0.34f), Colour (0xff7ee85a), Justification::centred, 0.15f, 4321);
}

// The device mode switch and the options plate under it.
void modeSwitchAndOptions (Graphics& g, const Layout& L)
{
    const auto mt = rectOf (L.comp ("mode_toggle"));
    if (mt.getWidth() > 0.0f)
        toggleSwitchPlate (g, mt, "DEVICE MODE", "LAB", "STUDIO", true, Colour (0xff7ee85a), labPlate);
    // the options plate: a dark recess in a bezel, so the editor's pale label reads on it
    const auto op = rectOf (L.comp ("options"));
    if (op.getWidth() > 0.0f)
    {
        // The bezel reaches 5 px past the options rectangle, and the dark recess fills the
        // rectangle itself.
        const auto outer = op.expanded (5.0f);
        Path bz;
        bz.addRoundedRectangle (outer, 9.0f);
        shadowFor (g, bz, 6.0f, { 1, 3 }, 0.7f);
        metalSlab (g, bz, outer, labPlate, 1.5f);
        fillRecess (g, op, 7.0f, Colour (0xff0d0f0c), 5.0f, { 0, 2 }, 0.9f);
    }
}

// Green light from the dome and the chamber spills onto the metal around them.
void glowSpill (Graphics& g, const Layout::Knob& plenk, Rectangle<float> chamber)
{
    // Two glows: one reaching 230 px beyond the main knob's radius, one around the chamber sized
    // at 85% of its width.
    for (const auto& glow : { std::make_pair (Point<float> (plenk.cx, plenk.cy), plenk.r + 230.0f),
                              std::make_pair (chamber.getCentre(), chamber.getWidth() * 0.85f) })
    {
        // A radius of zero or less is skipped. An empty chamber rectangle gives zero.
        if (glow.second <= 0.0f)
            continue;
        // Radial fill from faint green at the centre to fully clear at the radius.
        ColourGradient spill (Colour (0xff4dff2a).withAlpha (0.07f), glow.first.x, glow.first.y,
                              Colour (0xff4dff2a).withAlpha (0.0f), glow.first.x + glow.second, glow.first.y, true);
        g.setGradientFill (spill);
        g.fillEllipse (glow.first.x - glow.second, glow.first.y - glow.second, glow.second * 2.0f, glow.second * 2.0f);
    }
}
} // namespace

Image paintLab (const Layout& L)
{
    // Rust gathers where water stands: along the outer edges and the two sheet seams, and
    // less in the open middle of each sheet.
    auto finish = labSteel;
    finish.streaks = 0.25f;
    // Rust weighting by panel position. At the left edge on the y = 200 seam it is 0.55 + 0.75 +
    // 0.6 = 1.9; far from the edges and seams it falls toward 0.55.
    finish.rustBias = [] (float x, float y) -> float
    {
        // The distance to the nearest of the four panel borders.
        const float edge = jmin (jmin (x, (float) panelW - x), jmin (y, (float) panelH - y));
        const float seamDist = jmin (std::abs (y - 200.0f), std::abs (y - 700.0f));
        return 0.55f + 0.75f * std::exp (-edge / 90.0f) + 0.6f * std::exp (-seamDist / 45.0f);
    };
    Image img = makeMetal (panelW, panelH, finish);
    Graphics g (img);

    scratches (g);
    sheetsAndRivets (g);

    // Fetched once and shared by the pipes, the chamber, the dome and the glow spill.
    const auto chamber = rectOf (L.comp ("chamber"));
    const auto plenk = knobOf (L, ParameterIds::plenk);
    // The pipes come before the tanks and the chamber, so those cover the pipe ends.
    pipesToChamber (g, L, chamber);

    labTank (g, rectOf (L.comp ("detune_fluid")), "DETUNE", true, 101);
    labTank (g, rectOf (L.comp ("span_fluid")), "SPAN", true, 202);
    labTank (g, rectOf (L.comp ("drive_fluid")), "DRIVE", false, 303);
    labTank (g, rectOf (L.comp ("drift_fluid")), "DRIFT", true, 404);

    labChamber (g, chamber);
    labDome (g, plenk);
    mainReadout (g, L);
    knobBays (g, L);
    layerStack (g, L);
    inputMeter (g, L);
    freezeButtonUnlit (g, rectOf (L.comp ("freeze")), { 3, 7 });
    presetWindow (g, L);
    logoPlate (g, L);
    titlePlate (g);
    modeSwitchAndOptions (g, L);
    // The glow is drawn after the pieces above, so it tints them, but before the warning plates
    // and the lighting.
    glowSpill (g, plenk, chamber);

    warningPlate (g, { 30.0f, 760.0f, 104.0f, 260.0f }, { "CAUTION", "HIGH", "VOLTAGE" }, 901, true);
    warningPlate (g, { 902.0f, 936.0f, 180.0f, 116.0f }, { "WARNING", "HIGH", "VOLTAGE" }, 902, false);

    // Lighting goes last, so it falls across everything painted before it.
    lighting (g, 1.0f);
    return img;
}
} // namespace artwork
