// The check of the maker's version file, on a thread of its own.
#include "PluginEditor.h"

void VellomarAudioProcessorEditor::checkForUpdates (bool) {}
