#pragma once

#include "editor/PluginEditor.h"
#include "HostSupport.h"
#include "support/EditorTestBed.h"
#include "support/ImageCompare.h"
#include "support/MessagePump.h"

#include <memory>

namespace htest
{
// A host's editor window: made by the processor the way a host asks for it, put on the
// (virtual) desktop and shown; deleted again when the object goes.
class OpenEditor
{
public:
    explicit OpenEditor (VellomarAudioProcessor& processor)
        : editor (dynamic_cast<VellomarAudioProcessorEditor*> (processor.createEditorIfNeeded()))
    {
        if (editor != nullptr)
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
        }
    }

    ~OpenEditor()
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
    }

    VellomarAudioProcessorEditor* operator->() const noexcept { return editor.get(); }
    VellomarAudioProcessorEditor* get() const noexcept { return editor.get(); }

    void close()
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
        editor.reset();
    }

private:
    std::unique_ptr<VellomarAudioProcessorEditor> editor;
};

// Every editor test starts as a returning user (with no start-up preset, as the GUI
// environment sees to): the tour has been seen, so it does not cover the window. The tests
// make their processors and editors themselves, the way a host does.
using EditorHostTest = vtest::TourSeenTest;
} // namespace htest
