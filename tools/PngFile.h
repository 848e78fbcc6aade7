#pragma once

#include <juce_graphics/juce_graphics.h>

// Writes an image as PNG into a temporary file beside the target and renames it over the
// target, so a run that overlaps another (a test and a build target sharing a folder) or
// stops half-way never leaves a mixed or truncated file behind.
inline bool writePngReplacing (const juce::Image& image, const juce::File& file)
{
    juce::TemporaryFile temp (file);
    {
        juce::FileOutputStream stream (temp.getFile());
        if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}
