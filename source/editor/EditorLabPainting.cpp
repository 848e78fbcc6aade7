// The lab skin's animated face: beneath the knobs the panel, tanks, boiling chamber, leak,
// glass, readouts and preset bar; over them the vignette, shadows, glows, drips and the
// panel controls. The studio skin paints its panel here and hands the rest to its overlay.
//
// Every value is worked out afresh from the parameters, the meter, the layout, the window
// size and the clock. The layers that stand still between frames are handed to the frame
// keeper (FrameKeeper), which keeps them as pictures that draw the same pixels as a fresh
// paint: wherever nothing moving is painted before them, the readouts, preset bar,
// vignette, shadows and glows come blended into one kept panel; only the live area (knobs,
// tanks, chamber, leak) takes them again on every frame, from their own kept pictures.
#include "editor/PluginEditor.h"

#include "paint/FluidFX.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "skin/FallbackRects.h"
#include "skin/Palette.h"

#include <array>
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

// The square around a radial gradient's circle, a pixel wider all round: beyond the radius
// the glows and shadows hold their transparent outer colour, so a kept copy need not
// reach further even where the filled shape does.
juce::Rectangle<float> reachOf (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius).expanded (1.0f);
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

bool VellomarAudioProcessorEditor::keepsStillPartsInPanel (const PaintPass& pass) const
{
    // Only while the pictures are kept, in the lab skin over a valid panel, and never
    // while the tour covers the window (nothing is painted over the children then).
    return keeper.isEnabled() && ! pass.studio && labRig.isValid() && ! tour.isVisible()
           && pass.scale.sx > 0.0f && pass.scale.sy > 0.0f;
}

std::vector<juce::Rectangle<int>> VellomarAudioProcessorEditor::labMovingParts (const PaintPass& pass) const
{
    // The liquids, and the drips while they are drawn at all (over the children, so not
    // while the tour covers the window).
    auto moving = FrameKeeper::labLiquids (pass);

    if (animateOn() && ! tour.isVisible())
        for (const auto& drip : drips)
            if (const auto* knob = pass.layout.findKnob (drip.knob))
                moving.push_back (FrameKeeper::dripReach (dripOrigin (pass, *knob), dripWidth (pass, *knob)));

    return moving;
}

void VellomarAudioProcessorEditor::paintBeneath (juce::Graphics& g, const PaintPass& pass)
{
    const auto& rig = pass.studio ? studioRig : labRig;
    const auto window = getLocalBounds();
    const auto size = window.getBottomRight();
    const bool still = rig.isValid() && keepsStillPartsInPanel (pass);
    const auto live = still ? FrameKeeper::liveArea (*this, tour, pass) : juce::RectangleList<int>();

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
    std::vector<juce::Rectangle<int>> reaches;
    for (size_t i = 0; i < readoutCount; ++i)
    {
        const auto area = FallbackRects::compOrFallback (pass.layout, readoutKey (i), pass.scale);
        reaches.push_back (area ? KeptPicture::enclosing (area->expanded (juce::jmax (area->getHeight(), 4.0f))).getIntersection (window)
                                : juce::Rectangle<int>());
    }

    auto paintPanel = [&] (juce::Graphics& b)
    {
        b.fillAll (Palette::fill);
        b.setOpacity (1.0f);
        b.drawImage (rig, window.toFloat(), juce::RectanglePlacement::stretchToFit, false);
    };

    if (! rig.isValid())
    {
        g.fillAll (Palette::fill);
    }
    else if (! still)
    {
        // The panel over the fill, scaled to the window: only the window size and the skin
        // decide it.
        keeper.base.draw (g, size, { pass.studio ? 1.0f : 0.0f, 0.0f }, paintPanel);
    }
    else
    {
        // Outside the live area the panel holds the readouts, the preset bar, the
        // vignette, the shadows and the glows as well, blended in that order.
        FrameKeeper::PanelInputs inputs;
        inputs.presetName = audioProcessor.currentPresetName();
        for (size_t i = 0; i < std::size (labReadouts); ++i)
            inputs.readouts[i] = studioValueText (labReadouts[i]);
        inputs.glowValues = { param (ParameterIds::plenk), param (ParameterIds::detune), param (ParameterIds::span) };

        keeper.drawLabPanel (g, window, pass.layout, live, reaches, inputs, paintPanel, drawReadout,
                             [&] (juce::Graphics& p, const juce::RectangleList<int>& outside) { paintShadowsAndGlows (p, pass, &outside); });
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

    // While a tick paints its blocks one at a time, a liquid outside the block being painted
    // would draw nothing, yet still build its paths and clip: each painter draws only within
    // its area (the glass within a pixel around it), so one the clip misses is left out.
    auto clipMeets = [&g] (juce::Rectangle<float> area) { return g.clipRegionIntersects (KeptPicture::enclosing (area.expanded (1.0f))); };

    for (const auto& tank : tanks)
        if (const auto* comp = layout.findComp (tank.comp); comp != nullptr && clipMeets (scale.rect (*comp)))
            FluidFX::drawTank (g, scale.rect (*comp), tank.colour, 0.22f + 0.72f * unit (param (tank.param)), animTime, tank.seed);

    if (const auto* chamber = layout.findComp ("chamber"); chamber != nullptr && clipMeets (scale.rect (*chamber)))
    {
        // The mix scales the resting boil; the output meter adds up to 0.6 on top.
        const float meter = unit (audioProcessor.engine.outputLevel.load());
        const float boil = unit ((0.3f + 0.45f * N) * unit (param (ParameterIds::mix)) + 0.6f * meter);
        FluidFX::drawBoil (g, scale.rect (*chamber), Palette::green, boil, animTime);
    }

    {
        // Drawn even without the main knob, from the window's top-left corner then.
        const auto main = layout.knob (ParameterIds::plenk);

        const auto origin = scale.point (main.cx, main.cy + 0.75f * main.r);
        const float width = scale.length (150.0f), length = scale.length (470.0f);
        if (g.clipRegionIntersects (FrameKeeper::leakReach (origin, width, length)))
            FluidFX::drawLeak (g, origin, width, length, Palette::green.brighter (0.2f), 0.18f + 0.82f * N, animTime);
    }

    static const GlassSpec glasses[] {
        { "detune_fluid", 0.85f }, { "span_fluid", 0.85f }, { "chamber", 1.15f }, { "drive_fluid", 0.85f }, { "drift_fluid", 0.85f },
    };

    // The glass's shading stands still over the moving liquids: it comes from a kept
    // picture, blended where its fill was, before the sheen and the strips.
    static_assert (std::size (glasses) == std::tuple_size_v<decltype (keeper.glasses)>);
    for (size_t i = 0; i < std::size (glasses); ++i)
        if (const auto* comp = layout.findComp (glasses[i].comp); comp != nullptr && clipMeets (scale.rect (*comp)))
            keeper.glasses[i].draw (g, size, scale.rect (*comp), animTime, glasses[i].strength);

    // The kept panel holds the readouts and the preset bar everywhere but where the live
    // area crosses them (the main readout lies in the leak's path): only there are they
    // painted again, each clipped to its own crossing. Without the kept panel, a readout
    // the clip does not reach is left out, as it would draw nothing.
    for (size_t i = 0; i < readoutCount; ++i)
    {
        if (! still)
        {
            if (reaches[i].isEmpty() || g.clipRegionIntersects (reaches[i]))
                drawReadout (g, i);
            continue;
        }

        juce::RectangleList<int> crossing (live);
        crossing.clipTo (reaches[i]);
        if (crossing.isEmpty() || ! g.clipRegionIntersects (crossing.getBounds()))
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
    const auto live = still ? FrameKeeper::liveArea (*this, tour, pass) : juce::RectangleList<int>();

    keeper.drawVignette (g, window, still ? live : juce::RectangleList<int> (window));
    paintShadowsAndGlows (g, pass, still ? &live : nullptr);

    if (animateOn())
    {
        const float intensities[] { 0.55f + 0.45f * N, 0.4f + 0.6f * detune, 0.4f + 0.6f * span };
        static_assert (std::size (intensities) == std::size (drips));
        for (size_t i = 0; i < std::size (drips); ++i)
            if (const auto* knob = layout.findKnob (drips[i].knob);
                knob != nullptr && g.clipRegionIntersects (FrameKeeper::dripReach (dripOrigin (pass, *knob), dripWidth (pass, *knob))))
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

        keeper.shadows[i].draw (g, windowSize, KeptPicture::enclosing (oval.getIntersection (reachOf (c, ry))), { knob->cx, knob->cy, knob->r }, [&] (juce::Graphics& s)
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
        auto& keptGlow = keeper.areaGlows[areaGlowCall++ % keeper.areaGlows.size()];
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
        auto& keptGlow = keeper.knobGlows[knobGlowCall++ % keeper.knobGlows.size()];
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
