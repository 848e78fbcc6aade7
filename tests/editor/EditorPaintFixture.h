#pragma once

// What the editor's painters draw, recorded: the editor test bed with its editor open, a
// recording of one drawing routine, and a rectangle comparison for the recorded places.
#include <gtest/gtest.h>

#include "support/EditorTestBed.h"
#include "support/RecordingContext.h"
#include "support/RectCompare.h"

#include <memory>
#include <vector>

namespace etest
{
using vtest::nearRect;

template <typename Processor = VellomarAudioProcessor>
class EditorPaintFixture : public vtest::EditorTestBed<Processor>
{
protected:
    void SetUp() override
    {
        vtest::EditorTestBed<Processor>::SetUp();
        this->openEditor();
    }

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
};
} // namespace etest
