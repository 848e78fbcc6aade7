// The guided tour's seven steps, framed on the controls of the active skin.
#include "editor/PluginEditor.h"

// Builds the tour's steps from the active layout's controls; `force` starts the tour even when
// TourOverlay::shouldAutoLaunch says not to.
void VellomarAudioProcessorEditor::buildTourSteps (bool force)
{
    // The welcome step has an empty rectangle, so it frames no control; so does any step whose key
    // the layout lacks, since tourRectFor then returns an empty rectangle.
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
    // The overlay covers the whole editor, because the step rectangles are in editor coordinates.
    tour.setBounds (getLocalBounds());

    if (force || TourOverlay::shouldAutoLaunch())
        tour.start();
}

juce::Rectangle<int> VellomarAudioProcessorEditor::tourRectFor (const juce::String& key) const
{
    const auto& layout = activeLayout();
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

    // Knobs are looked up before components, so a key naming both frames the knob as its bounding
    // square: for example, cx 100 and r 20 give x 80 and width 40.
    if (const auto* knob = layout.findKnob (key))
    {
        x = knob->cx - knob->r;
        y = knob->cy - knob->r;
        w = 2.0f * knob->r;
        h = 2.0f * knob->r;
    }
    else if (const auto* comp = layout.findComp (key))
    {
        x = comp->x;
        y = comp->y;
        w = comp->w;
        h = comp->h;
    }
    else
    {
        return {};
    }

    // Each edge is scaled by designScale's x or y factor and rounded; for example, x 80 at a
    // factor of 1.5 becomes 120.
    const auto [sx, sy] = designScale();
    return { juce::roundToInt (x * sx), juce::roundToInt (y * sy), juce::roundToInt (w * sx), juce::roundToInt (h * sy) };
}
