// The lab skin's animated face: beneath the knobs the panel, tanks, boiling chamber, leak,
// glass, readouts and preset bar; over them the vignette, shadows, glows, drips and the
// panel controls. The studio skin paints its panel here and hands the rest to its overlay.
//
// Every value is worked out afresh from the parameters, the meter, the layout, the window
// size and the clock. What stands still between frames is kept as pictures (KeptFrameParts)
// that draw the same pixels as a fresh paint: the panel scaled to the window and, wherever
// nothing moving is painted before them, the readouts, preset bar, vignette, shadows and
// glows blended into it in their usual order. Only the live area (knobs, tanks, chamber,
// leak) takes those layers again on every frame, from their own kept pictures; there the
// glass's shading, too, comes from a kept picture, blended over the moving liquids.
//
// The clock repaints only the animated area (the liquids and the drips) while nothing else
// the painting reads has changed; the rest of the window keeps its pixels.
#include "editor/PluginEditor.h"

#include "paint/FluidFX.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "skin/FallbackRects.h"
#include "skin/Palette.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
// 0 to 1, with anything that is not a number (a NaN from a host or a broken meter) read as
// 0, so it never reaches a geometry call or an integer cast. Valid values pass unchanged.
float unit (float v) noexcept
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// The main control normalised: 0 at one layer, 1 from four layers up.
float mainAmount (float plenk) noexcept
{
    return unit ((plenk - 1.0f) / 3.0f);
}

// The radial vignette over the window: clear in the middle 28 % of the half-diagonal, then
// darkening towards the corners.
void paintVignette (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::ColourGradient vignette (Palette::clearShade, area.getCentreX(), area.getCentreY(),
                                   Palette::shade.withAlpha (0.68f), area.getX(), area.getBottom(), true);
    vignette.addColour (0.28, Palette::clearShade);
    g.setGradientFill (vignette);
    g.fillRect (area);
}

// The square around a radial gradient's circle, a pixel wider all round: beyond the radius
// the glows and shadows hold their transparent outer colour, so a kept copy need not
// reach further even where the filled shape does.
juce::Rectangle<float> reachOf (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius).expanded (1.0f);
}

// Two crossed rectangles inside the circle where the vignette is still clear (its clear
// stop is at 0.28 of the half-diagonal; 0.27 leaves a margin for the gradient's table).
// Every pixel there would be blended with transparent black and keep its value.
juce::RectangleList<int> vignetteClearCentre (juce::Rectangle<int> window)
{
    const auto centre = window.toFloat().getCentre();
    const float radius = 0.27f * centre.getDistanceFrom (window.toFloat().getBottomLeft());
    juce::RectangleList<int> clear;
    for (const float angle : { 0.5235988f, 1.0471976f }) // 30 and 60 degrees
    {
        const float halfW = radius * std::cos (angle), halfH = radius * std::sin (angle);
        clear.add (juce::Rectangle<float> (centre.x - halfW, centre.y - halfH, 2.0f * halfW, 2.0f * halfH)
                       .reduced (1.0f).toNearestIntEdges());
    }
    return clear;
}

// Where the liquids move beneath the knobs: the tanks and chamber with their glass
// (clipped to their comps) and the leak below the main knob, each with a margin.
std::vector<juce::Rectangle<int>> liquids (const PaintPass& pass)
{
    const auto& layout = pass.layout;
    const auto& scale = pass.scale;
    std::vector<juce::Rectangle<int>> moving;

    for (const char* key : { "detune_fluid", "span_fluid", "drive_fluid", "drift_fluid", "chamber" })
        if (const auto* comp = layout.findComp (key))
            moving.push_back (KeptPicture::enclosing (scale.rect (*comp).expanded (2.0f)));

    {
        // Drops spread over the leak's width and fall its length; each is at most 4 px in
        // radius with a trail reaching 4 radii above it.
        Layout::Knob main {};
        if (const auto found = layout.knobs.find (ParameterIds::plenk); found != layout.knobs.end())
            main = found->second;

        const auto origin = scale.point (main.cx, main.cy + 0.75f * main.r);
        const float width = scale.length (150.0f), length = scale.length (470.0f);
        moving.push_back (KeptPicture::enclosing ({ origin.x - width / 2.0f - 6.0f, origin.y - 18.0f, width + 12.0f, length + 24.0f }));
    }

    return moving;
}

juce::int64 pixelsIn (juce::Rectangle<int> r)
{
    return (juce::int64) r.getWidth() * r.getHeight();
}

// Joins rectangles into a few blocks that do not overlap: the bounding box of any two
// that overlap, or that leave little between them (a box at most half as large again as
// the two), until no more join. JUCE's renderer clips every path to a region of several
// rectangles row by row over the region's whole height, so a frame's clip of many small
// rectangles costs more than the pixels it saves.
juce::RectangleList<int> blocksOf (std::vector<juce::Rectangle<int>> parts)
{
    for (bool joined = true; joined;)
    {
        joined = false;
        for (size_t i = 0; i < parts.size() && ! joined; ++i)
            for (size_t j = i + 1; j < parts.size() && ! joined; ++j)
            {
                const auto box = parts[i].getUnion (parts[j]);
                if (parts[i].intersects (parts[j]) || 2 * pixelsIn (box) <= 3 * (pixelsIn (parts[i]) + pixelsIn (parts[j])))
                {
                    parts[i] = box;
                    parts.erase (parts.begin() + (std::ptrdiff_t) j);
                    joined = true;
                }
            }
    }

    juce::RectangleList<int> blocks;
    for (const auto& part : parts)
        blocks.addWithoutMerging (part);
    return blocks;
}

// The live area: what is painted afresh on every frame beneath the vignette. The children
// (the knobs; JUCE keeps each inside its bounds) and the liquids. Every other pixel holds
// the panel, the readouts and the preset bar until the vignette, shadows and glows are
// blended over it, so there all of them can be blended into the kept panel once, in the
// same order, and give the same pixels.
juce::RectangleList<int> liveArea (const juce::Component& editor, const juce::Component& tour, const PaintPass& pass)
{
    juce::RectangleList<int> live;
    for (const auto& r : liquids (pass))
        live.add (r);

    for (auto* child : editor.getChildren())
        if (child != &tour && child->isVisible())
            live.add (child->getBounds());

    live.clipTo (editor.getLocalBounds());
    live.consolidate();
    return live;
}

// The knobs that drip while the animation runs, with the drips' colours and seeds.
struct DripSpec
{
    const char* knob;
    juce::Colour colour;
    int seed;
};

const DripSpec drips[] { { ParameterIds::plenk, Palette::green, 7 }, { ParameterIds::detune, Palette::yellow, 13 }, { ParameterIds::span, Palette::violet, 29 } };

// Where a knob's drips are drawn: from 0.88 of its radius below its centre, 0.95 of its
// radius wide.
juce::Point<float> dripOrigin (const PaintPass& pass, const Layout::Knob& knob)
{
    return pass.scale.point (knob.cx, knob.cy + 0.88f * knob.r);
}

float dripWidth (const PaintPass& pass, const Layout::Knob& knob)
{
    return pass.scale.length (0.95f * knob.r);
}

bool sameArea (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b)
{
    if (a.getNumRectangles() != b.getNumRectangles())
        return false;

    for (int i = 0; i < a.getNumRectangles(); ++i)
        if (a.getRectangle (i) != b.getRectangle (i))
            return false;

    return true;
}

// A float's exact bits as text, for the kept panel's list of inputs.
juce::String bitsOf (float v)
{
    juce::uint32 bits;
    std::memcpy (&bits, &v, sizeof bits);
    return juce::String::toHexString ((int) bits);
}

// The six readouts the lab skin draws beneath the knobs, in drawing order.
constexpr const char* labReadouts[] { ParameterIds::plenk, ParameterIds::detune, ParameterIds::span,
                                      ParameterIds::valve, ParameterIds::width, ParameterIds::mix };

struct TankSpec
{
    const char* comp;
    juce::Colour colour;
    const char* param;
    int seed;
};

struct GlassSpec
{
    const char* comp;
    float strength;
};
} // namespace

void VellomarAudioProcessorEditor::setKeepPaintCopies (bool shouldKeep)
{
    kept.setEnabled (shouldKeep);

    // A knob changes only when it repaints itself (value, hover, look), so in the lab look
    // it is drawn from JUCE's image of it in between: that look is one picture drawn once,
    // which blends from the image exactly as it does by itself. The studio look lays
    // several translucent strokes over each other, which an image would blend differently
    // (by up to several levels), so it keeps painting itself.
    for (auto* knob : getKnobs())
        knob->setBufferedToImage (shouldKeep && ! knob->studioLook);
}

bool VellomarAudioProcessorEditor::keepsStillPartsInPanel (const PaintPass& pass) const
{
    // Only while the pictures are kept, in the lab skin over a valid panel, and never
    // while the tour covers the window (nothing is painted over the children then).
    return kept.panel.isEnabled() && ! pass.studio && labRig.isValid() && ! tour.isVisible()
           && pass.scale.sx > 0.0f && pass.scale.sy > 0.0f;
}

void VellomarAudioProcessorEditor::paint (juce::Graphics& g)
{
    const PaintPass pass = makePaintPass();

    // The clock repaints the whole window then, and no more is needed.
    if (! keepsStillPartsInPanel (pass))
    {
        kept.paintedOtherInputs = true;
        paintBeneath (g, pass);
        return;
    }

    // A paint from other still inputs than the clock last saw (a knob that repainted itself
    // after a move, say) leaves pixels that the next frame must cover in full.
    if (stillInputs (pass) != kept.frameInputs)
        kept.paintedOtherInputs = true;

    paintBlockByBlock (g, pass, [&] (juce::Graphics& block) { paintBeneath (block, pass); });
}

void VellomarAudioProcessorEditor::paintBlockByBlock (juce::Graphics& g, const PaintPass& pass, const std::function<void (juce::Graphics&)>& paintPart)
{
    // While the still parts are kept, a frame of the clock repaints the animated area's few
    // blocks. Each is painted under a clip of its own single rectangle, which JUCE's
    // renderer handles far faster than one clip of them all. Only a clip that lies within
    // the blocks is split, so every pixel lies in exactly one block (a screen pixel across
    // a block's edge reaches elsewhere too); any other clip (a whole repaint, a knob's) is
    // painted as it is.
    const auto blocks = animatedArea (pass);
    juce::RectangleList<int> elsewhere (getLocalBounds());
    elsewhere.subtract (blocks);

    bool withinBlocks = blocks.getNumRectangles() > 1;
    for (const auto& r : elsewhere)
        withinBlocks = withinBlocks && ! g.clipRegionIntersects (r);

    if (! withinBlocks)
    {
        paintPart (g);
        return;
    }

    for (const auto& block : blocks)
    {
        juce::Graphics::ScopedSaveState state (g);
        if (g.reduceClipRegion (block))
            paintPart (g);
    }
}

juce::String VellomarAudioProcessorEditor::stillInputs (const PaintPass& pass) const
{
    // Everything the painting reads besides the clock and the meter: every parameter, the
    // preset, the update notice, the tour, the skin, the layout and the window size.
    juce::String inputs;
    inputs << (pass.studio ? "studio " : "lab ") << (tour.isVisible() ? "tour " : "") << juce::String::toHexString ((juce::pointer_sized_int) &pass.layout)
           << ' ' << getWidth() << 'x' << getHeight() << '\n' << audioProcessor.getCurrentProgram() << ' ' << audioProcessor.currentPresetName()
           << '\n' << (updateAvailable ? "update " + latestVersion : juce::String());
    for (const auto* parameter : audioProcessor.getParameters())
        inputs << ' ' << bitsOf (parameter->getValue());
    return inputs;
}

juce::RectangleList<int> VellomarAudioProcessorEditor::animatedArea (const PaintPass& pass) const
{
    auto moving = liquids (pass);

    if (animateOn())
    {
        // A drip falls six widths below its origin, its drops at most 0.05 widths to either
        // side and 0.1 widths in size with a neck 1.5 sizes long; a fifth of a width
        // around that and two pixels hold the drops and their edges.
        for (const auto& drip : drips)
            if (const auto* knob = pass.layout.findKnob (drip.knob))
            {
                const auto origin = dripOrigin (pass, *knob);
                const float width = dripWidth (pass, *knob);
                moving.push_back (KeptPicture::enclosing ({ origin.x - 0.2f * width - 2.0f, origin.y - 0.3f * width - 2.0f,
                                                            0.4f * width + 4.0f, 6.5f * width + 4.0f }));
            }
    }

    std::vector<juce::Rectangle<int>> inWindow;
    for (const auto& r : moving)
        if (const auto clipped = r.getIntersection (getLocalBounds()); ! clipped.isEmpty())
            inWindow.push_back (clipped);

    return blocksOf (std::move (inWindow));
}

void VellomarAudioProcessorEditor::repaintAnimationFrame()
{
    // In the lab skin only the liquids and the drips move from frame to frame; the rest of
    // the window is repainted only when something it is painted from has changed since the
    // last frame, or was painted differently in between. The studio skin's visualiser and
    // the tour take the whole window, and so does every frame while nothing is kept
    // between frames (the pixels left in the window are kept pictures too) or while the
    // screen's pixels split the window's: the pictures are then painted afresh as shapes,
    // and JUCE's renderer ends a shape that leaves a clip a 256th of a pixel short in the
    // clip's last column, so a frame repainted in part could differ from a whole one by
    // more than a step.
    float pixelScale = juce::Component::getApproximateScaleFactorForComponent (this) * juce::Desktop::getInstance().getGlobalScaleFactor();
    if (auto* peer = getPeer())
        pixelScale *= (float) peer->getPlatformScaleFactor();

    const PaintPass pass = makePaintPass();
    auto inputs = stillInputs (pass);
    const bool onlyTheMovingParts = keepsStillPartsInPanel (pass) && std::abs (pixelScale - std::round (pixelScale)) < 1.0e-3f
                                    && inputs == kept.frameInputs && ! kept.paintedOtherInputs;
    kept.frameInputs = std::move (inputs);
    kept.paintedOtherInputs = false;

    if (! onlyTheMovingParts)
    {
        repaint();
        return;
    }

    for (const auto& r : animatedArea (pass))
        repaint (r);
}

void VellomarAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    const PaintPass pass = makePaintPass();
    if (keepsStillPartsInPanel (pass))
        paintBlockByBlock (g, pass, [&] (juce::Graphics& block) { paintAbove (block, pass); });
    else
        paintAbove (g, pass);
}

void VellomarAudioProcessorEditor::paintBeneath (juce::Graphics& g, const PaintPass& pass)
{
    const auto& rig = pass.studio ? studioRig : labRig;
    const auto window = getLocalBounds();
    const auto size = window.getBottomRight();
    const bool still = rig.isValid() && keepsStillPartsInPanel (pass);
    const auto live = still ? liveArea (*this, tour, pass) : juce::RectangleList<int>();

    // The six readouts and the preset bar, in drawing order; each draws within its reach:
    // its display with a margin of the display's height (outlines, shadows and a text
    // wider than its display).
    constexpr size_t readoutCount = std::size (labReadouts) + 1;
    auto readoutKey = [] (size_t i) { return i < std::size (labReadouts) ? "lcd_" + juce::String (labReadouts[i]) : juce::String ("preset"); };
    auto drawReadout = [&] (juce::Graphics& r, size_t i)
    {
        if (i < std::size (labReadouts))
            drawValueLabel (r, pass, labReadouts[i], studioValueText (labReadouts[i]));
        else
            drawPresetBar (r, pass);
    };
    auto reachOfReadout = [&] (size_t i)
    {
        const auto area = FallbackRects::compOrFallback (pass.layout, readoutKey (i), pass.scale);
        return area ? KeptPicture::enclosing (area->expanded (juce::jmax (area->getHeight(), 4.0f))).getIntersection (window)
                    : juce::Rectangle<int>();
    };

    if (! rig.isValid())
    {
        g.fillAll (Palette::fill);
    }
    else if (! still)
    {
        // The panel over the fill, scaled to the window: only the window size and the skin
        // decide it.
        kept.base.draw (g, size, { pass.studio ? 1.0f : 0.0f, 0.0f }, [&] (juce::Graphics& b)
        {
            b.fillAll (Palette::fill);
            b.setOpacity (1.0f);
            b.drawImage (rig, window.toFloat(), juce::RectanglePlacement::stretchToFit, false);
        });
    }
    else
    {
        // Outside the live area the panel holds the readouts, the preset bar, the
        // vignette, the shadows and the glows as well, blended in that order. The base
        // holds the panel with the vignette where no readout reaches (only the window
        // size, the skin and the layout decide it); the panel adds the readouts and the
        // preset bar, the vignette over them, and the shadows and glows, and is made again
        // when a value it shows or is painted from changes.
        std::array<juce::Rectangle<int>, readoutCount> reaches;
        juce::RectangleList<int> spots;
        for (size_t i = 0; i < readoutCount; ++i)
        {
            reaches[i] = reachOfReadout (i);
            spots.add (reaches[i]);
        }

        juce::RectangleList<int> outside (window);
        for (const auto& r : live)
            outside.subtract (r);

        auto vignetted = outside;
        for (const auto& r : spots)
            vignetted.subtract (r);

        auto spotsOutside = spots;
        for (const auto& r : live)
            spotsOutside.subtract (r);

        juce::String inputs = audioProcessor.currentPresetName();
        for (const char* id : labReadouts)
            inputs << '\n' << studioValueText (id);
        for (const char* id : { ParameterIds::plenk, ParameterIds::detune, ParameterIds::span })
            inputs << '\n' << bitsOf (param (id));

        if (! sameArea (live, kept.panelLive) || ! sameArea (spots, kept.panelSpots) || &pass.layout != kept.panelLayout)
        {
            kept.base.clear();
            kept.panel.clear();
            kept.panelLive = live;
            kept.panelSpots = spots;
            kept.panelLayout = &pass.layout;
        }

        if (inputs != kept.panelInputs)
        {
            kept.panel.clear();
            kept.panelInputs = inputs;
        }

        auto vignette = [window] (juce::Graphics& v) { paintVignette (v, window.toFloat()); };

        kept.panel.draw (g, size, {}, [&] (juce::Graphics& p)
        {
            kept.base.draw (p, size, { 0.0f, 1.0f }, [&] (juce::Graphics& b)
            {
                b.fillAll (Palette::fill);
                b.setOpacity (1.0f);
                b.drawImage (rig, window.toFloat(), juce::RectanglePlacement::stretchToFit, false);
                kept.vignette.draw (b, size, {}, vignette, &vignetted);
            });

            for (size_t i = 0; i < readoutCount; ++i)
            {
                juce::RectangleList<int> clip (reaches[i]);
                for (const auto& r : live)
                    clip.subtract (r);
                if (clip.isEmpty())
                    continue;

                juce::Graphics::ScopedSaveState state (p);
                p.reduceClipRegion (clip);
                drawReadout (p, i);
            }

            kept.vignette.draw (p, size, {}, vignette, &spotsOutside);
            paintShadowsAndGlows (p, pass, &outside);
        });
    }

    // A window without area shows nothing more; this also keeps a zero scale away from
    // the painters that divide by the width of what they draw.
    if (pass.studio || ! (pass.scale.sx > 0.0f && pass.scale.sy > 0.0f))
        return;

    const auto& layout = pass.layout;
    const auto& scale = pass.scale;
    const float N = mainAmount (param (ParameterIds::plenk));

    static const TankSpec tanks[] {
        { "detune_fluid", Palette::yellow, ParameterIds::detune, 11 },
        { "span_fluid", Palette::violet, ParameterIds::span, 29 },
        { "drive_fluid", Palette::orange, ParameterIds::drive, 17 },
        { "drift_fluid", Palette::cyan, ParameterIds::drift, 23 },
    };

    for (const auto& tank : tanks)
        if (const auto* comp = layout.findComp (tank.comp))
            FluidFX::drawTank (g, scale.rect (*comp), tank.colour, 0.22f + 0.72f * unit (param (tank.param)), animTime, tank.seed);

    if (const auto* chamber = layout.findComp ("chamber"))
    {
        // The mix scales the resting boil; the output meter adds up to 0.6 on top.
        const float meter = unit (audioProcessor.engine.outputLevel.load());
        const float boil = unit ((0.3f + 0.45f * N) * unit (param (ParameterIds::mix)) + 0.6f * meter);
        FluidFX::drawBoil (g, scale.rect (*chamber), Palette::green, boil, animTime);
    }

    {
        // Drawn even without the main knob, from the window's top-left corner then.
        Layout::Knob main {};
        if (const auto found = layout.knobs.find (ParameterIds::plenk); found != layout.knobs.end())
            main = found->second;

        FluidFX::drawLeak (g, scale.point (main.cx, main.cy + 0.75f * main.r), scale.length (150.0f), scale.length (470.0f),
                           Palette::green.brighter (0.2f), 0.18f + 0.82f * N, animTime);
    }

    static const GlassSpec glasses[] {
        { "detune_fluid", 0.85f }, { "span_fluid", 0.85f }, { "chamber", 1.15f }, { "drive_fluid", 0.85f }, { "drift_fluid", 0.85f },
    };

    // The glass's shading stands still over the moving liquids: it comes from a kept
    // picture, blended where its fill was, before the sheen and the strips.
    static_assert (std::size (glasses) == std::tuple_size_v<decltype (kept.glasses)>);
    for (size_t i = 0; i < std::size (glasses); ++i)
        if (const auto* comp = layout.findComp (glasses[i].comp))
            kept.glasses[i].draw (g, size, scale.rect (*comp), animTime, glasses[i].strength);

    // The kept panel holds the readouts and the preset bar everywhere but where the live
    // area crosses them (the main readout lies in the leak's path): only there are they
    // painted again, each clipped to its own crossing.
    for (size_t i = 0; i < readoutCount; ++i)
    {
        if (! still)
        {
            drawReadout (g, i);
            continue;
        }

        juce::RectangleList<int> crossing (live);
        crossing.clipTo (reachOfReadout (i));
        if (crossing.isEmpty())
            continue;

        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (crossing);
        drawReadout (g, i);
    }
}

void VellomarAudioProcessorEditor::paintAbove (juce::Graphics& g, const PaintPass& pass)
{
    if (tour.isVisible())
        return;

    if (pass.studio)
    {
        drawStudioOverlay (g, pass);
        return;
    }

    if (! (pass.scale.sx > 0.0f && pass.scale.sy > 0.0f))
        return;

    const auto& layout = pass.layout;
    const float N = mainAmount (param (ParameterIds::plenk));
    const float detune = unit (param (ParameterIds::detune));
    const float span = unit (param (ParameterIds::span));

    const auto window = getLocalBounds();

    // Where the panel already holds the vignette, shadows and glows, only the live area
    // still takes them.
    const bool still = keepsStillPartsInPanel (pass);
    const auto live = still ? liveArea (*this, tour, pass) : juce::RectangleList<int>();

    {
        // The vignette's clear centre needs nothing either way.
        auto parts = still ? live : juce::RectangleList<int> (window);
        for (const auto& clear : vignetteClearCentre (window))
            parts.subtract (clear);

        kept.vignette.draw (g, window.getBottomRight(), {}, [window] (juce::Graphics& v) { paintVignette (v, window.toFloat()); }, &parts);
    }

    paintShadowsAndGlows (g, pass, still ? &live : nullptr);

    if (animateOn())
    {
        const float intensities[] { 0.55f + 0.45f * N, 0.4f + 0.6f * detune, 0.4f + 0.6f * span };
        static_assert (std::size (intensities) == std::size (drips));
        for (size_t i = 0; i < std::size (drips); ++i)
            if (const auto* knob = layout.findKnob (drips[i].knob))
                FluidFX::drawDrip (g, dripOrigin (pass, *knob), dripWidth (pass, *knob), drips[i].colour, intensities[i], animTime, drips[i].seed);
    }

    // Last, so the panel controls and the extras lie above every glow.
    drawAnimToggle (g, pass);
    drawOrlixExtras (g, pass);
    drawOptionsGear (g, pass);
}

// Knob shadows, then the area glows, then the knob glows, each kept as a picture of its
// own. With parts, only those rectangles of the window are painted.
void VellomarAudioProcessorEditor::paintShadowsAndGlows (juce::Graphics& g, const PaintPass& pass, const juce::RectangleList<int>* parts)
{
    const auto& layout = pass.layout;
    const auto& scale = pass.scale;
    const float sx = scale.sx;
    const float N = mainAmount (param (ParameterIds::plenk));
    const float detune = unit (param (ParameterIds::detune));
    const float span = unit (param (ParameterIds::span));
    const auto windowSize = getLocalBounds().getBottomRight();

    static constexpr const char* shadowed[] { ParameterIds::plenk, ParameterIds::detune, ParameterIds::span, ParameterIds::width, ParameterIds::mix };

    for (size_t i = 0; i < std::size (shadowed); ++i)
    {
        const auto* knob = layout.findKnob (shadowed[i]);
        if (knob == nullptr)
            continue;

        const auto c = scale.point (knob->cx, knob->cy + 0.8f * knob->r);
        const float rx = 1.8f * knob->r * sx;
        const float ry = 0.55f * rx;
        const juce::Rectangle<float> oval (c.x - rx, c.y - ry, 2.0f * rx, 2.0f * ry);

        kept.shadows[i].draw (g, windowSize, KeptPicture::enclosing (oval.getIntersection (reachOf (c, ry))), { knob->cx, knob->cy, knob->r }, [&] (juce::Graphics& s)
        {
            s.setGradientFill (juce::ColourGradient (Palette::shade.withAlpha (0.72f), c.x, c.y, Palette::clearShade, c.x, c.y + ry, true));
            s.fillEllipse (oval);
        }, parts);
    }

    // Each glow is kept as a picture of its own, in call order; its key holds everything
    // it is painted from besides the window.
    size_t areaGlowCall = 0;
    auto areaGlow = [&] (float x, float y, float w, float h, juce::Colour colour, float intensity)
    {
        auto& keptGlow = kept.areaGlows[areaGlowCall++ % kept.areaGlows.size()];
        if (w <= 0.0f || intensity <= 0.0f)
            return;

        const auto r = scale.rect (x, y, w, h);
        const float padX = 0.6f * r.getWidth();
        const float padY = 0.32f * r.getHeight();
        const juce::Rectangle<float> padded (r.getX() - padX, r.getY() - padY,
                                             juce::jmax (r.getWidth() + 2.0f * padX, 0.0f),
                                             juce::jmax (r.getHeight() + 2.0f * padY, 0.0f));

        const auto [hue1, hue2] = KeptPicture::keyOf (colour);
        const juce::Point<float> centre (r.getCentreX(), r.getCentreY());
        const auto reach = reachOf (centre, padded.getBottom() - centre.y);
        keptGlow.draw (g, windowSize, KeptPicture::enclosing (padded.getIntersection (reach)), { x, y, w, h, intensity, hue1, hue2 }, [&] (juce::Graphics& a)
        {
            juce::ColourGradient glow (colour.brighter (0.7f).withAlpha (juce::jlimit (0.0f, 0.55f, 0.45f * intensity)),
                                       centre.x, centre.y, colour.withAlpha (0.0f), centre.x, padded.getBottom(), true);
            glow.addColour (0.45, colour.brighter (0.5f).withAlpha (juce::jlimit (0.0f, 0.4f, 0.3f * intensity)));
            a.setGradientFill (glow);
            a.fillRect (padded);
        }, parts);
    };

    size_t knobGlowCall = 0;
    auto knobGlow = [&, sx] (const char* knobKey, juce::Colour colour, float intensity)
    {
        auto& keptGlow = kept.knobGlows[knobGlowCall++ % kept.knobGlows.size()];
        const auto* knob = layout.findKnob (knobKey);
        if (knob == nullptr)
            return;

        const auto c = scale.point (knob->cx, knob->cy);
        const float R = 1.05f * knob->r * sx;
        const juce::Rectangle<float> disc (c.x - R, c.y - R, 2.0f * R, 2.0f * R);

        const auto [hue1, hue2] = KeptPicture::keyOf (colour);
        keptGlow.draw (g, windowSize, KeptPicture::enclosing (disc), { knob->cx, knob->cy, knob->r, intensity, hue1, hue2 }, [&] (juce::Graphics& k)
        {
            k.setGradientFill (juce::ColourGradient (colour.brighter (0.7f).withAlpha (juce::jlimit (0.0f, 0.3f, 0.22f * intensity)),
                                                     c.x, c.y - 0.35f * R, colour.withAlpha (0.0f), c.x, c.y + R, true));
            k.fillEllipse (disc);
        }, parts);
    };

    const float mainGlow = 0.5f + 0.5f * N;
    const float detuneGlow = 0.4f + 0.6f * detune;
    const float spanGlow = 0.4f + 0.6f * span;

    // A comp that is absent reads as zeros, which areaGlow leaves out.
    auto compGlow = [&] (const char* key, juce::Colour colour, float intensity)
    {
        const auto comp = layout.comp (key);
        areaGlow (comp.x, comp.y, comp.w, comp.h, colour, intensity);
    };

    compGlow ("detune_fluid", Palette::yellow, detuneGlow);
    compGlow ("span_fluid", Palette::violet, spanGlow);
    compGlow ("chamber", Palette::green, mainGlow);

    knobGlow (ParameterIds::plenk, Palette::green, mainGlow);
    knobGlow (ParameterIds::detune, Palette::yellow, detuneGlow);
    knobGlow (ParameterIds::span, Palette::violet, spanGlow);
    knobGlow (ParameterIds::width, Palette::green, mainGlow);
    knobGlow (ParameterIds::mix, Palette::green, mainGlow);
}
