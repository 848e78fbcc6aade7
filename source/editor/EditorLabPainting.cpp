// The lab skin's animated face: beneath the knobs the panel, tanks, boiling chamber, leak,
// glass, readouts and preset bar; over them the vignette, shadows, glows, drips and the
// panel controls. The studio skin paints its panel here and hands the rest to its overlay.
#include "PluginEditor.h"

#include "Palette.h"

void VellomarAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (Palette::fill);

    const auto& rig = activeRig();
    if (rig.isValid())
        g.drawImage (rig, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
}

void VellomarAudioProcessorEditor::paintOverChildren (juce::Graphics&)
{
}
