// Presses on the controls painted on the panel.
#include "PluginEditor.h"

void VellomarAudioProcessorEditor::mouseDown (const juce::MouseEvent&) {}
