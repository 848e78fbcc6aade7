#pragma once

// The editor as the GUI suites set it up: a processor, its editor, the tour marked seen and,
// when a test wants one, the editor in a real window on the (virtual) desktop.
#include <gtest/gtest.h>

#include "editor/PluginEditor.h"
#include "PluginProcessor.h"
#include "support/Desktop.h"
#include "support/Parameters.h"

#include <memory>

namespace vtest
{
// A returning user: the tour has been seen, so it does not cover the window. The marker
// goes again after the test.
class TourSeenTest : public testing::Test
{
protected:
    void SetUp() override { TourOverlay::markSeen(); }
    void TearDown() override { TourOverlay::markerFile().deleteFile(); }
};

// A processor and, once the test opens it, its editor, for a returning user; the editor can
// be put on the desktop. Everything goes again after the test, the window first.
template <typename Processor = VellomarAudioProcessor>
class EditorTestBed : public TourSeenTest
{
protected:
    void TearDown() override
    {
        closeEditor();
        TourSeenTest::TearDown();
    }

    // Makes the editor over the processor (after the test has set what it should start with).
    void openEditor() { editor = std::make_unique<VellomarAudioProcessorEditor> (processor); }

    // Puts the editor in a window of its own on the desktop.
    void showOnDesktop() { host = std::make_unique<DesktopHost> (*editor); }

    void closeEditor()
    {
        host.reset();
        editor.reset();
    }

    void setPlain (const char* id, float plainValue) { vtest::setPlain (processor, id, plainValue); }
    float raw (const char* id) const { return processor.apvts.getRawParameterValue (id)->load(); }

    Processor processor;
    std::unique_ptr<VellomarAudioProcessorEditor> editor;
    std::unique_ptr<DesktopHost> host;
};
} // namespace vtest
