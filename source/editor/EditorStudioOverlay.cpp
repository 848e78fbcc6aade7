// The studio skin's overlay (visualiser, input meter, readouts, preset bar) and the panel
// controls both skins draw: the extras, the layer stack, the freeze glow, the animation
// switch and the options button.
#include "PluginEditor.h"

void VellomarAudioProcessorEditor::drawStudioOverlay (juce::Graphics&, const PaintPass&) {}
void VellomarAudioProcessorEditor::drawOrlixExtras (juce::Graphics&, const PaintPass&) {}
void VellomarAudioProcessorEditor::drawAnimToggle (juce::Graphics&, const PaintPass&) {}
void VellomarAudioProcessorEditor::drawOptionsGear (juce::Graphics&, const PaintPass&) {}
