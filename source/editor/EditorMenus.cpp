// The options menu, the preset menu and the save-preset dialog.
#include "PluginEditor.h"

void VellomarAudioProcessorEditor::openOptionsMenu() {}
void VellomarAudioProcessorEditor::openPresetMenu() {}
void VellomarAudioProcessorEditor::saveCurrentPresetDialog() {}
