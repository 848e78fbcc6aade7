// JUCE's GUI (message manager, desktop, fonts) for a whole test binary of windows, on the
// virtual display CTest starts it under. Linked into each such binary as a source of its
// own, so the environment registers itself.
#include <gtest/gtest.h>

#include "editor/PluginEditor.h"
#include "support/OfflineUpdateCheck.h"

#include <cstdlib>
#include <memory>

#include "support/WindowManagerMessages.h"

namespace
{
class DesktopEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Whoever starts the binary, every processor here is built without a start-up preset
        // unless a test sets one itself.
        unsetenv ("VL_PRESET");
        // Before any editor exists: no editor of a test run asks the maker's web site.
        VellomarAudioProcessorEditor::setVersionFileUrlForTesting (vtest::offlineVersionFileUrl());
        atomKeeper = vtest::internWindowManagerAtoms();
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        gui.reset();
        if (atomKeeper != nullptr)
            XCloseDisplay (atomKeeper);
        atomKeeper = nullptr;
    }

private:
    Display* atomKeeper = nullptr;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

[[maybe_unused]] auto* const guiEnvironment = testing::AddGlobalTestEnvironment (new DesktopEnvironment);
} // namespace
