#include "editor/PluginEditor.h"

#include "BinaryData.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "skin/FallbackRects.h"

namespace
{
constexpr auto& knobIds = ParameterIds::knobOrder;
} // namespace

VellomarAudioProcessorEditor::VellomarAudioProcessorEditor (VellomarAudioProcessor& p)
    : juce::AudioProcessorEditor (&p), audioProcessor (p)
{
    labRig = juce::ImageCache::getFromMemory (BinaryData::orlixlabmoderig_png, BinaryData::orlixlabmoderig_pngSize);
    studioRig = juce::ImageCache::getFromMemory (BinaryData::studioorlixrig_png, BinaryData::studioorlixrig_pngSize);
    freezePushed = juce::ImageCache::getFromMemory (BinaryData::freezepushed_png, BinaryData::freezepushed_pngSize);

    labLayout.load (BinaryData::layout_json, BinaryData::layout_jsonSize, "OrlixLab");
    studioLayout.load (BinaryData::layout_json, BinaryData::layout_jsonSize, "OrlixStudio");

    const auto knobs = getKnobs();

    {
        const auto plenkPicture = juce::ImageCache::getFromMemory (BinaryData::valve_plenk_png, BinaryData::valve_plenk_pngSize);
        const auto valvePicture = juce::ImageCache::getFromMemory (BinaryData::valve1_png, BinaryData::valve1_pngSize);

        for (auto* knob : knobs)
        {
            knob->valveImage = ValveSlider::cropToSquareContent (knob == &plenkKnob ? plenkPicture : valvePicture);
            knob->repaint();
        }
    }

    for (auto* knob : knobs)
        addAndMakeVisible (*knob);

    // The pictures kept between frames, and each knob drawn from an image of itself
    // until it repaints (a value, hover or look change).
    setKeepPaintCopies (true);

    for (size_t i = 0; i < knobs.size(); ++i)
        attachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (audioProcessor.apvts, knobIds[i], *knobs[i]);

    // Set after the attachments, so the values they put into the knobs trigger no hook.
    // With the animation off nothing else redraws the readouts when a knob moves.
    for (auto* knob : knobs)
    {
        knob->onValueChange = [this]
        {
            if (! animateOn())
                repaint();
        };
    }

    // paint covers every pixel with the opaque fill or panel, so JUCE need not paint the
    // window behind the editor on every frame.
    setOpaque (true);

    setResizable (true, true);
    if (auto* aspect = getConstrainer())
        aspect->setFixedAspectRatio (1.3333333333333333);

    setSize (1086, 814);

    applyAnimateState();
    updateModeVisibility();

    addChildComponent (tour);
    tour.setBounds (getLocalBounds());

    buildTourSteps (false);
    checkForUpdates (false);

    audioProcessor.apvts.addParameterListener (ParameterIds::studio, this);
    audioProcessor.apvts.addParameterListener (ParameterIds::animate, this);
}

VellomarAudioProcessorEditor::~VellomarAudioProcessorEditor()
{
    audioProcessor.apvts.removeParameterListener (ParameterIds::studio, this);
    audioProcessor.apvts.removeParameterListener (ParameterIds::animate, this);
    cancelPendingUpdate();
}

void VellomarAudioProcessorEditor::parameterChanged (const juce::String&, float)
{
    triggerAsyncUpdate();
}

void VellomarAudioProcessorEditor::handleAsyncUpdate()
{
    // Only what is out of step is redone, so the window's own switches, which bring the
    // window along themselves, cost nothing more here.
    if (plenkKnob.studioLook != studioMode())
        updateModeVisibility();

    if (isTimerRunning() != animateOn())
        applyAnimateState();
}

std::array<ValveSlider*, 8> VellomarAudioProcessorEditor::getKnobs() noexcept
{
    return { &plenkKnob, &detuneKnob, &spanKnob, &valveKnob, &widthKnob, &mixKnob, &driveKnob, &driftKnob };
}

//==============================================================================
bool VellomarAudioProcessorEditor::studioMode() const
{
    if (auto* studio = audioProcessor.apvts.getRawParameterValue (ParameterIds::studio))
        return ParameterIds::isOn (studio->load());
    return false;
}

const Layout& VellomarAudioProcessorEditor::activeLayout() const
{
    return studioMode() ? studioLayout : labLayout;
}

const juce::Image& VellomarAudioProcessorEditor::activeRig() const
{
    return studioMode() ? studioRig : labRig;
}

float VellomarAudioProcessorEditor::param (const char* id) const
{
    if (auto* value = audioProcessor.apvts.getRawParameterValue (id))
        return value->load();
    return 0.0f;
}

bool VellomarAudioProcessorEditor::animateOn() const
{
    if (auto* animate = audioProcessor.apvts.getRawParameterValue (ParameterIds::animate))
        return ParameterIds::isOn (animate->load());
    return true;
}

void VellomarAudioProcessorEditor::toggleSkin()
{
    if (auto* studio = audioProcessor.apvts.getParameter (ParameterIds::studio))
        studio->setValueNotifyingHost (studioMode() ? 0.0f : 1.0f);

    updateModeVisibility();
}

void VellomarAudioProcessorEditor::toggleAnimation()
{
    if (auto* animate = audioProcessor.apvts.getParameter (ParameterIds::animate))
        animate->setValueNotifyingHost (animateOn() ? 0.0f : 1.0f);

    applyAnimateState();
}

void VellomarAudioProcessorEditor::applyAnimateState()
{
    if (animateOn())
        startClock();
    else
        stopTimer();

    repaint();
}

void VellomarAudioProcessorEditor::updateModeVisibility()
{
    const bool studio = studioMode();

    for (auto* knob : getKnobs())
    {
        knob->studioLook = studio;
        knob->repaint();
        knob->setVisible (true);
    }

    // Which knobs are drawn from images of themselves depends on their look.
    setKeepPaintCopies (keeper.isEnabled());

    resized();
    repaint();
}

//==============================================================================
DesignScale VellomarAudioProcessorEditor::designScale() const
{
    // Worked out afresh from the window size on every use, so a resize needs no bookkeeping.
    return DesignScale::forWindow (getWidth(), getHeight());
}

juce::Rectangle<float> VellomarAudioProcessorEditor::designToWindow (float x, float y, float w, float h) const
{
    return designScale().rect (x, y, w, h);
}

juce::Rectangle<float> VellomarAudioProcessorEditor::compOrFallback (const char* key) const
{
    return FallbackRects::compOrFallback (activeLayout(), key, designScale()).value_or (juce::Rectangle<float>());
}

juce::Rectangle<float> VellomarAudioProcessorEditor::presetBarRect() const
{
    return compOrFallback ("preset");
}

juce::Rectangle<float> VellomarAudioProcessorEditor::presetArrowRect() const
{
    return compOrFallback ("preset_arrow");
}

juce::Rectangle<float> VellomarAudioProcessorEditor::optionsRect() const
{
    return compOrFallback ("options");
}

PaintPass VellomarAudioProcessorEditor::makePaintPass() const
{
    const bool studio = studioMode();
    return { studio, studio ? studioLayout : labLayout, designScale() };
}

//==============================================================================
void VellomarAudioProcessorEditor::resized()
{
    const auto& layout = activeLayout();
    const auto [sx, sy] = designScale();
    const float scale = juce::jmin (sx, sy);

    const auto knobs = getKnobs();

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto k = layout.knob (knobIds[i]);

        // Knobs stay round in a window that is not exactly 4:3: the diameter follows
        // the smaller scale, the centre each axis's own.
        const float d = 2.0f * k.r * scale;
        const float left = k.cx * sx - d / 2.0f;
        const float top = k.cy * sy - d / 2.0f;

        knobs[i]->setBounds (juce::roundToInt (left), juce::roundToInt (top), juce::roundToInt (d), juce::roundToInt (d));
    }

    tour.setBounds (getLocalBounds());
}

