// The studio skin's overlay (visualiser, input meter, readouts, preset bar) and the panel
// controls both skins draw: the extras, the layer stack, the freeze glow, the animation
// switch and the options button.
#include "editor/PluginEditor.h"

#include "paint/PanelGeometry.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "skin/FallbackRects.h"
#include "skin/Palette.h"

namespace
{
// The whole pixels an element drawn into r may touch, with `margin` pixels all round: a
// paint whose clip misses them leaves the element out, as it would draw nothing there.
juce::Rectangle<int> reachOf (juce::Rectangle<float> r, float margin)
{
    return r.expanded (margin).getSmallestIntegerContainer();
}
} // namespace

std::vector<juce::Rectangle<int>> VellomarAudioProcessorEditor::studioMovingParts (const PaintPass& pass) const
{
    // The visualiser, while the clock moves it and nothing covers the overlay.
    if (! animateOn() || tour.isVisible())
        return {};

    if (const auto* comp = pass.layout.findComp ("visualizer"))
        return { reachOf (pass.scale.rect (*comp), 1.0f) };
    return {};
}

juce::Rectangle<int> VellomarAudioProcessorEditor::studioMeterPart (const PaintPass& pass) const
{
    if (tour.isVisible())
        return {};

    if (const auto* comp = pass.layout.findComp ("input_meter"))
        return reachOf (pass.scale.rect (*comp), 1.0f).getIntersection (getLocalBounds());
    return {};
}

void VellomarAudioProcessorEditor::drawStudioOverlay (juce::Graphics& g, const PaintPass& pass)
{
    // The meter moves on the audio thread: one load per frame, so the visualiser and the
    // input meter show the same moment.
    const float meter = audioProcessor.engine.outputLevel.load();
    const float heat = PanelGeometry::heat (PanelGeometry::stackAmount (param (ParameterIds::plenk)), meter);

    if (const auto* comp = pass.layout.findComp ("visualizer"); comp != nullptr && g.clipRegionIntersects (reachOf (pass.scale.rect (*comp), 1.0f)))
    {
        // A sine pattern scaled by the heat, not a spectrum; it stands still with the
        // animation off.
        const auto r = pass.scale.rect (*comp);
        const float phase = animateOn() ? 2.2f * animTime : 0.0f;

        g.setColour (Palette::panelAccent.withAlpha (PanelGeometry::visualiserAlpha (heat)));
        for (int i = 0; i < PanelGeometry::visualiserBarCount; ++i)
            g.fillRect (PanelGeometry::visualiserBar (r, i, heat, phase));
    }

    if (const auto* comp = pass.layout.findComp ("input_meter"); comp != nullptr && g.clipRegionIntersects (reachOf (pass.scale.rect (*comp), 1.0f)))
    {
        keeper.noteMeterPainted (g, studioMeterPart (pass), meter);
        g.setColour (Palette::panelAccent.withAlpha (0.62f));
        g.fillRoundedRectangle (PanelGeometry::inputMeterBar (pass.scale.rect (*comp), meter), PanelGeometry::inputMeterCorner);
    }

    drawAnimToggle (g, pass);

    for (const char* id : { ParameterIds::plenk, ParameterIds::detune, ParameterIds::span,
                            ParameterIds::valve, ParameterIds::width, ParameterIds::mix })
        drawValueLabel (g, pass, id, studioValueText (id));

    drawPresetBar (g, pass);
    drawOrlixExtras (g, pass);
    drawOptionsGear (g, pass);
}

void VellomarAudioProcessorEditor::drawOrlixExtras (juce::Graphics& g, const PaintPass& pass)
{
    drawValueLabel (g, pass, ParameterIds::drive, studioValueText (ParameterIds::drive));
    drawValueLabel (g, pass, ParameterIds::drift, studioValueText (ParameterIds::drift));

    if (const auto* comp = pass.layout.findComp ("layer_stack"); comp != nullptr && g.clipRegionIntersects (reachOf (pass.scale.rect (*comp), 1.0f)))
    {
        // One cell per layer of the wall, up to eight, whatever the knob's range.
        const int lit = PanelGeometry::litLayerCount (param (ParameterIds::plenk));
        const auto litColour = Palette::panelAccent.withAlpha (0.92f);
        const auto unlitColour = Palette::panelAccent.withAlpha (0.12f);

        for (const auto& cell : PanelGeometry::layerStack (pass.scale.rect (*comp), lit))
        {
            g.setColour (cell.lit ? litColour : unlitColour);
            g.fillRoundedRectangle (cell.area, cell.corner);
        }
    }

    if (ParameterIds::isOn (param (ParameterIds::freeze)) && freezePushed.isValid())
    {
        if (const auto* comp = pass.layout.findComp ("freeze"))
        {
            const auto r = pass.scale.rect (*comp);
            const auto glow = PanelGeometry::freezeGlow (r);
            if (! g.clipRegionIntersects (reachOf (glow.ellipse.getUnion (r), 1.0f)))
                return;

            g.setOpacity (1.0f);
            g.setGradientFill (juce::ColourGradient (Palette::freezeGlow.withAlpha (0.55f), glow.centre,
                                                     Palette::freezeGlow.withAlpha (0.0f), glow.edge, true));
            g.fillEllipse (glow.ellipse);

            g.setOpacity (1.0f);
            g.drawImage (freezePushed, r, juce::RectanglePlacement::centred, false);
        }
    }
}

void VellomarAudioProcessorEditor::drawAnimToggle (juce::Graphics& g, const PaintPass& pass)
{
    const auto* comp = pass.layout.findComp ("anim");
    if (comp == nullptr)
        return;

    const auto area = pass.scale.rect (*comp);
    if (! g.clipRegionIntersects (reachOf (area, area.getHeight())))
        return;

    const auto parts = PanelGeometry::animSwitch (area);
    const bool on = animateOn();

    if (on)
    {
        g.setColour (Palette::ledOn.withAlpha (0.35f));
        g.fillEllipse (parts.glow);
    }

    g.setColour (on ? Palette::ledOn : Palette::ledOff);
    g.fillEllipse (parts.led);

    g.setColour (Palette::panelAccent.withAlpha (0.9f));
    g.setFont (juce::Font (parts.fontHeight, juce::Font::plain).withExtraKerningFactor (0.12f));
    g.drawText (on ? "ANIM ON" : "ANIM OFF", parts.label, juce::Justification::centredLeft, true);
}

void VellomarAudioProcessorEditor::drawOptionsGear (juce::Graphics& g, const PaintPass& pass)
{
    // Always drawn: at the fixed fallback when the skin does not place it.
    const auto r = FallbackRects::compOrFallback (pass.layout, "options", pass.scale).value_or (juce::Rectangle<float>());
    if (! g.clipRegionIntersects (reachOf (r, 2.0f)))
        return;

    g.setColour (Palette::optionsFace);
    g.fillRoundedRectangle (r, PanelGeometry::optionsCorner);
    g.setColour (Palette::optionsOutline.withAlpha (0.2f));
    g.drawRoundedRectangle (r.reduced (PanelGeometry::optionsOutlineInset), PanelGeometry::optionsCorner, 1.0f);

    g.setColour (Palette::optionsLabel.withAlpha (0.52f));
    g.setFont (juce::Font (PanelGeometry::optionsFontHeight (r), juce::Font::bold).withExtraKerningFactor (0.12f));
    g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x9a\x99  OPTIONS  \xe2\x96\xbe")), r, juce::Justification::centred, true);

    if (updateAvailable)
    {
        g.setColour (Palette::updateDot.withAlpha (0.8f));
        g.fillEllipse (PanelGeometry::updateDot (r));
    }
}
