// JUCE's GUI (message manager, desktop, fonts) for a whole test binary of windows, on the
// virtual display CTest starts it under. Linked into each such binary as a source of its
// own, so the environment registers itself.
#include <gtest/gtest.h>

#include "editor/PluginEditor.h"
#include "support/OfflineUpdateCheck.h"

#include <cstdlib>
#include <memory>

#include <X11/Xlib.h>

namespace
{
// A desktop session's window manager creates the window-manager atoms that JUCE looks up
// (without creating them) before it sets its windows' properties. The bare virtual display
// the tests run on has no window manager, so make them exist before JUCE opens its
// connection; otherwise the first window fails with a BadAtom error.
Display* internWindowManagerAtoms()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return nullptr;

    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (display, name, False);

    XSync (display, False);
    // The connection stays open for the whole run: the server forgets its atoms when its
    // last client goes, which could happen between here and JUCE's own connection.
    return display;
}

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
        atomKeeper = internWindowManagerAtoms();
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
