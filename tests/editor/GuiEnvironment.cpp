#include "EditorTestSupport.h"
#include "OfflineUpdateCheck.h"
#include "PluginEditor.h"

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

class DesktopEnvironment : public etest::GuiEnvironment
{
public:
    void SetUp() override
    {
        // Before any editor exists: no editor of a test run asks the maker's web site.
        VellomarAudioProcessorEditor::setVersionFileUrlForTesting (etest::offlineVersionFileUrl());
        atomKeeper = internWindowManagerAtoms();
        GuiEnvironment::SetUp();
    }

    void TearDown() override
    {
        GuiEnvironment::TearDown();
        if (atomKeeper != nullptr)
            XCloseDisplay (atomKeeper);
        atomKeeper = nullptr;
    }

private:
    Display* atomKeeper = nullptr;
};

[[maybe_unused]] auto* const guiEnvironment = testing::AddGlobalTestEnvironment (new DesktopEnvironment);
} // namespace
