#pragma once

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/EditorTestBed.h"
#include "support/ImageCompare.h"

namespace etest
{
// Counts the editor's own whole-window repaints (set as its cached image; a child's repaint
// reaches it as an area and is not counted). Only a visible component repaints at all.
struct RepaintCounter : public juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++wholeRepaints;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    int wholeRepaints = 0;
};

// Colours compared channel by channel, allowing for anti-aliasing and rounding.
inline testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    if (vtest::channelDifference (actual, expected) <= tolerance)
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << " is not near "
                                       << expected.toDisplayString (true);
}
} // namespace etest
