#pragma once

#include "EditorTestSupport.h"
#include "support/MessagePump.h"

#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "support/Parameters.h"
#include "support/TestHome.h"

#include <functional>
#include <string>
#include <vector>

namespace etest
{
// The popup menu window that is open on the desktop (the top-level one, not a submenu),
// read and driven through the accessibility handlers JUCE gives every menu item, the way a
// screen reader would.
class LiveMenu
{
public:
    // The open top-level menu window, or null when no menu is shown.
    static juce::Component* find()
    {
        juce::Component* found = nullptr;

        for (auto* c : windows())
            if (found == nullptr || c->getScreenBounds().getX() < found->getScreenBounds().getX())
                found = c;

        return found;
    }

    static bool isOpen() { return find() != nullptr; }

    // One line per item as a user reads it: its text, " [x]" when ticked, " >" for a
    // submenu. Separators are not items. The top-level menu unless another window is named.
    static std::vector<std::string> items (juce::Component* window = find())
    {
        std::vector<std::string> lines;
        if (window != nullptr)
            for (auto* child : window->getChildren())
                if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && ! handler->isIgnored())
                {
                    const auto state = handler->getCurrentState();
                    lines.push_back ((handler->getTitle() + (state.isChecked() ? " [x]" : "")
                                      + (state.isExpandable() ? " >" : ""))
                                         .toStdString());
                }
        return lines;
    }

    // Chooses the item of that text, as a click on it would. False when there is none.
    static bool choose (const juce::String& text, juce::Component* window = find())
    {
        if (auto* handler = itemHandler (window, text))
            return handler->getActions().invoke (juce::AccessibilityActionType::press);
        return false;
    }

    // Opens the top-level menu's submenu of that text, as hovering it would, and returns
    // the submenu's window (null when there is no such submenu).
    static juce::Component* openSubMenu (const juce::String& text)
    {
        auto* top = find();
        auto* handler = itemHandler (top, text);
        if (handler == nullptr || ! handler->getActions().invoke (juce::AccessibilityActionType::showMenu))
            return nullptr;

        // The top-level menu shows one submenu at a time, so the other window is this one.
        for (auto* c : windows())
            if (c != top)
                return c;
        return nullptr;
    }

    // Closes every open menu (its callback gets 0) and runs the message loop until the
    // windows are gone.
    static bool dismiss()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        return vtest::pumpUntil ([] { return ! isOpen() && juce::Component::getCurrentlyModalComponent() == nullptr; });
    }

private:
    // Every menu window on the desktop: the top-level one and any open submenus.
    static std::vector<juce::Component*> windows()
    {
        auto& desktop = juce::Desktop::getInstance();
        std::vector<juce::Component*> found;
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isVisible())
                found.push_back (c);
        return found;
    }

    static juce::AccessibilityHandler* itemHandler (juce::Component* window, const juce::String& text)
    {
        if (window != nullptr)
            for (auto* child : window->getChildren())
                if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == text)
                    return handler;
        return nullptr;
    }
};

// A parameter tree without the three switches the panel and the menus write ("studio",
// "animate", "freeze"): those presses and items set nothing and still do their closing
// step (lay out, repaint, apply the clock).
struct ProcessorWithoutSwitches : public VellomarAudioProcessor
{
    ProcessorWithoutSwitches() : VellomarAudioProcessor (layout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        for (const auto* id : ParameterIds::knobOrder)
        {
            const bool plenk = juce::String (id) == ParameterIds::plenk;
            const juce::NormalisableRange<float> range (plenk ? 1.0f : 0.0f, plenk ? 8.0f : 1.0f, 0.01f);
            l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, id, range, plenk ? 3.0f : 0.5f));
        }
        return l;
    }
};

// Stands in for the desktop's opener: an "xdg-open" first on PATH that appends its argument
// to a file and exits 0, so no browser or file manager starts. The window's launches run
// through a shell that finds it by name.
class FakeOpener
{
public:
    FakeOpener()
    {
        folder.createDirectory();
        record.deleteFile();

        const auto script = folder.getChildFile ("xdg-open");
        // Plain line feeds: a carriage return after the interpreter's name would hide it.
        script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record.getFullPathName() + "'\nexit 0\n",
                                false, false, "\n");
        script.setExecutePermission (true);

        const char* path = std::getenv ("PATH");
        oldPath = path != nullptr ? path : "";
        setenv ("PATH", (folder.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }

    ~FakeOpener()
    {
        setenv ("PATH", oldPath.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    // What the opener was asked to open, waiting until at least count requests have
    // arrived (each is written by a process of its own, a moment later).
    juce::StringArray opened (int count) const
    {
        vtest::pumpUntil ([&] { return lines().size() >= count; });
        return lines();
    }

private:
    juce::StringArray lines() const
    {
        juce::StringArray result;
        const auto text = record.loadFileAsString();
        // Only whole lines: a request still being written is not counted yet.
        result.addTokens (text.upToLastOccurrenceOf ("\n", false, false), "\n", "");
        if (text.isEmpty())
            result.clear();
        return result;
    }

    juce::File folder { juce::String (vtest::testHome().string()) + "/fake-opener" };
    juce::File record { folder.getSiblingFile ("fake-opener-requests.txt") };
    juce::String oldPath;
};
} // namespace etest
