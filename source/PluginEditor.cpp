/*
 * The plug-in window loads both skins' panel pictures and layouts from embedded data, builds eight
 * valve knobs bound to processor parameters, and scales everything from the 1448 x 1086 design
 * space to the window. The "studio" and "animate" parameters are read afresh on each query, so
 * after either changes, updateModeVisibility or applyAnimateState must be called to relayout,
 * repaint and start or stop the 30 Hz timer. paint draws only the fill and the active panel
 * stretched to the window. The knobs are child components that resized places from the active
 * layout. The tour overlay spans the window, and buildTourSteps computes its step rectangles at
 * the skin and size current when it runs.
 */
#include "PluginEditor.h"

#include "BinaryData.h"
#include "PluginProcessor.h"

namespace
{
// Knob order: every walk over the knobs (pictures, children, attachments, hooks,
// visibility, placement) uses it. Each knob's layout key is its parameter identifier.
constexpr const char* knobIds[] = { "plenk", "detune", "span", "valve", "width", "mix", "drive", "drift" };

// Painted before the panel, so a panel picture that failed to load, or transparent pixels in it,
// leave this near-black showing.
const juce::Colour backgroundFill (0xFF060606);
} // namespace

VellomarAudioProcessorEditor::VellomarAudioProcessorEditor (VellomarAudioProcessor& p)
    : juce::AudioProcessorEditor (&p), audioProcessor (p)
{
    labRig = juce::ImageCache::getFromMemory (BinaryData::orlixlabmoderig_png, BinaryData::orlixlabmoderig_pngSize);
    studioRig = juce::ImageCache::getFromMemory (BinaryData::studioorlixrig_png, BinaryData::studioorlixrig_pngSize);
    freezePushed = juce::ImageCache::getFromMemory (BinaryData::freezepushed_png, BinaryData::freezepushed_pngSize);

    // Both skins' layouts come from the one embedded JSON, picked by section name; activeLayout
    // chooses between them on every call.
    labLayout.load (BinaryData::layout_json, BinaryData::layout_jsonSize, "OrlixLab");
    studioLayout.load (BinaryData::layout_json, BinaryData::layout_jsonSize, "OrlixStudio");

    const auto knobs = getKnobs();

    {
        const auto plenkPicture = juce::ImageCache::getFromMemory (BinaryData::valve_plenk_png, BinaryData::valve_plenk_pngSize);
        const auto valvePicture = juce::ImageCache::getFromMemory (BinaryData::valve1_png, BinaryData::valve1_pngSize);

        for (auto* knob : knobs)
        {
            // The plenk knob gets its own picture and the other seven share one, each cropped to
            // its square content.
            knob->valveImage = ValveSlider::cropToSquareContent (knob == &plenkKnob ? plenkPicture : valvePicture);
            knob->repaint();
        }
    }

    for (auto* knob : knobs)
        addAndMakeVisible (*knob);

    // attachments[i] binds parameter knobIds[i] to knobs[i], so the order of knobIds and getKnobs
    // must stay the same.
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

    setResizable (true, true);
    // 1448 / 1086 = 1.3333..., so a resized window keeps the design space's 4:3 shape.
    if (auto* aspect = getConstrainer())
        aspect->setFixedAspectRatio (1.3333333333333333);

    // Three quarters of the design size: 1448 * 0.75 = 1086 and 1086 * 0.75 = 814.5, rounded down.
    setSize (1086, 814);

    applyAnimateState();
    updateModeVisibility();

    // Added without being made visible; it only appears when buildTourSteps starts it.
    addChildComponent (tour);
    tour.setBounds (getLocalBounds());

    buildTourSteps (false);
}

VellomarAudioProcessorEditor::~VellomarAudioProcessorEditor() = default;

std::array<ValveSlider*, 8> VellomarAudioProcessorEditor::getKnobs() noexcept
{
    return { &plenkKnob, &detuneKnob, &spanKnob, &valveKnob, &widthKnob, &mixKnob, &driveKnob, &driftKnob };
}

//==============================================================================
bool VellomarAudioProcessorEditor::studioMode() const
{
    // A missing "studio" parameter reads as off, so the lab skin is the fallback; on means a raw
    // value above one half.
    if (auto* studio = audioProcessor.apvts.getRawParameterValue ("studio"))
        return studio->load() > 0.5f;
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
    if (auto* animate = audioProcessor.apvts.getRawParameterValue ("animate"))
        return animate->load() > 0.5f;
    // A missing "animate" parameter reads as on, unlike studioMode, whose fallback is off.
    return true;
}

void VellomarAudioProcessorEditor::applyAnimateState()
{
    if (animateOn())
        startTimerHz (30);
    else
        stopTimer();

    // Repaints even when the timer stops, so the still frame shows the current state.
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

    // The window size has not changed, so resized is called directly to move the knobs to the new
    // skin's positions.
    resized();
    repaint();
}

void VellomarAudioProcessorEditor::timerCallback()
{
    // A fixed step rather than measured time, so a late tick advances the animation as far as a
    // punctual one.
    animTime += 1.0f / 30.0f;
    // Keep the clock small enough that the float still resolves a tick.
    if (animTime > 1000000.0f)
        animTime = 0.0f;

    repaint();
}

//==============================================================================
juce::Point<float> VellomarAudioProcessorEditor::designScale() const
{
    // Worked out afresh from the window size on every use, so a resize needs no bookkeeping.
    return { (float) getWidth() / designWidth, (float) getHeight() / designHeight };
}

juce::Rectangle<float> VellomarAudioProcessorEditor::designToWindow (float x, float y, float w, float h) const
{
    const auto [sx, sy] = designScale();
    return { x * sx, y * sy, w * sx, h * sy };
}

juce::Rectangle<float> VellomarAudioProcessorEditor::compOrFallback (const char* key, float x, float y, float w, float h) const
{
    const auto& comps = activeLayout().comps;
    const auto it = comps.find (key);

    // A component whose width is zero or less counts as absent, and the fixed rectangle is used
    // instead.
    if (it != comps.end() && it->second.w > 0.0f)
        return designToWindow (it->second.x, it->second.y, it->second.w, it->second.h);

    return designToWindow (x, y, w, h);
}

juce::Rectangle<float> VellomarAudioProcessorEditor::presetBarRect() const
{
    // In a 724 x 543 window (scale 0.5) this fallback becomes x 280.5, y 249, w 163, h 17.
    return compOrFallback ("preset", 561.0f, 498.0f, 326.0f, 34.0f);
}

juce::Rectangle<float> VellomarAudioProcessorEditor::presetArrowRect() const
{
    return compOrFallback ("preset_arrow", 765.0f, 518.0f, 26.0f, 22.0f);
}

juce::Rectangle<float> VellomarAudioProcessorEditor::optionsRect() const
{
    return compOrFallback ("options", 26.0f, 20.0f, 132.0f, 34.0f);
}

//==============================================================================
void VellomarAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (backgroundFill);

    const auto& rig = activeRig();
    if (rig.isValid())
        g.drawImage (rig, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
}

void VellomarAudioProcessorEditor::resized()
{
    const auto& layout = activeLayout();
    const auto [sx, sy] = designScale();
    const float scale = juce::jmin (sx, sy);

    const auto knobs = getKnobs();

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // A knob missing from the layout stays zeroed, so d, left and top are all 0 and it gets
        // empty bounds at the origin.
        Layout::Knob k {};
        if (const auto it = layout.knobs.find (knobIds[i]); it != layout.knobs.end())
            k = it->second;

        // Knobs stay round in a window that is not exactly 4:3: the diameter follows
        // the smaller scale, the centre each axis's own.
        const float d = 2.0f * k.r * scale;
        // For example, in a 1448 x 900 window sx is 1 and sy is about 0.829. A knob with r 100 at
        // (500, 400) gets d of about 165.7, left of about 417.1 and top of about 248.6.
        const float left = k.cx * sx - d / 2.0f;
        const float top = k.cy * sy - d / 2.0f;

        knobs[i]->setBounds (juce::roundToInt (left), juce::roundToInt (top), juce::roundToInt (d), juce::roundToInt (d));
    }

    // Keeps the overlay covering the whole window after every resize or skin change.
    tour.setBounds (getLocalBounds());
}

//==============================================================================
void VellomarAudioProcessorEditor::buildTourSteps (bool force)
{
    // Each rectangle is taken from the active layout at the current window size; the welcome step
    // has an empty one. The rectangles stay as built until this runs again.
    std::vector<TourOverlay::Step> steps {
        { "Welcome to Vellomar",
          "One knob makes a wall of sound. Here is the 20-second tour.",
          {} },
        { "PLENK - the wall",
          "Turn this up to stack detuned, panned copies of your sound into a thick wall. Each step adds a layer.",
          tourRectFor ("plenk") },
        { "Presets",
          "Click the preset bar for instant finished sounds, or step with the < > arrows.",
          tourRectFor ("preset") },
        { "Two skins",
          "DEVICE MODE flips between the Lab reactor and the clean Studio panel. Same engine, your choice of look.",
          tourRectFor ("mode_toggle") },
        { "FREEZE",
          "Capture the wall and hold it as an infinite drone, then play new notes over the frozen bed. Press again to release.",
          tourRectFor ("freeze") },
        { "DRIVE & DRIFT",
          "DRIVE bakes saturation into the wall; DRIFT makes each layer wander so the whole thing breathes.",
          tourRectFor ("drive") },
        { "MIX",
          "Blend the wall against your dry signal. That is the whole plugin - enjoy!",
          tourRectFor ("mix") },
    };

    tour.setSteps (std::move (steps));
    tour.setBounds (getLocalBounds());

    // force starts the tour whatever TourOverlay::shouldAutoLaunch answers.
    if (force || TourOverlay::shouldAutoLaunch())
        tour.start();
}

juce::Rectangle<int> VellomarAudioProcessorEditor::tourRectFor (const juce::String& key) const
{
    const auto& layout = activeLayout();
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

    // A knob entry takes precedence over a component with the same key; a knob whose radius is
    // zero or less falls through to the components.
    if (const auto k = layout.knobs.find (key); k != layout.knobs.end() && k->second.r > 0.0f)
    {
        const auto& knob = k->second;
        x = knob.cx - knob.r;
        y = knob.cy - knob.r;
        w = 2.0f * knob.r;
        h = 2.0f * knob.r;
    }
    else if (const auto c = layout.comps.find (key); c != layout.comps.end() && c->second.w > 0.0f)
    {
        x = c->second.x;
        y = c->second.y;
        w = c->second.w;
        h = c->second.h;
    }
    else
    {
        // A key found in neither map gives the same empty rectangle as the welcome step.
        return {};
    }

    const auto [sx, sy] = designScale();
    // Each value is rounded on its own, so the right and bottom edges may differ by a pixel from
    // rounding x + w and y + h.
    return { juce::roundToInt (x * sx), juce::roundToInt (y * sy), juce::roundToInt (w * sx), juce::roundToInt (h * sy) };
}
