// The seven-segment value readouts and the preset bar with its fourteen-segment name.
#include "PluginEditor.h"

void VellomarAudioProcessorEditor::drawValueLabel (juce::Graphics&, const PaintPass&, const char*, const juce::String&) {}
juce::String VellomarAudioProcessorEditor::studioValueText (const char*) const { return {}; }
void VellomarAudioProcessorEditor::drawPresetBar (juce::Graphics&, const PaintPass&) {}
