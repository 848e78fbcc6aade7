#pragma once

// What the editor's painters draw, recorded: an editor over a processor with no tour over
// the window, a way to set parameters as the editor does, a recording of one drawing
// routine, and a rectangle comparison for the recorded places.
#include <gtest/gtest.h>

#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "support/Parameters.h"
#include "support/RecordingContext.h"
#include "support/RectCompare.h"

#include <memory>
#include <vector>

namespace etest
{
using vtest::nearRect;

template <typename Processor = VellomarAudioProcessor>
class EditorPaintFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        TourOverlay::markerFile().create(); // no tour over the window
        editor = std::make_unique<VellomarAudioProcessorEditor> (processor);
    }

    void TearDown() override
    {
        editor.reset();
        TourOverlay::markerFile().deleteFile();
    }

    // Sets a parameter the way the editor does: a plain value through the host-notifying setter.
    void setPlain (const char* id, float plainValue) { vtest::setPlain (processor, id, plainValue); }

    // The drawings one routine makes, into a recorder of the test's own when it wants to
    // read more than the drawings (glyph text, clips).
    template <typename Draw>
    static std::vector<vtest::RecordedOp> record (Draw&& draw, vtest::RecordingContext* keep = nullptr)
    {
        vtest::RecordingContext local;
        auto& recorder = keep != nullptr ? *keep : local;
        juce::Graphics g (recorder);
        draw (g);
        return recorder.drawings();
    }

    Processor processor;
    std::unique_ptr<VellomarAudioProcessorEditor> editor;
};
} // namespace etest
