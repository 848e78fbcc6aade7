#pragma once

// Windows on the (virtual) desktop for the GUI suites: a component put in a real window and
// fed with mouse events, and a snapshot of what it draws.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace vtest
{
// Puts a component in a real (virtual-display) window and feeds it mouse events through
// its peer, the way the operating system would, so hover, clicks and button handling run
// through JUCE's own mouse code. Time stamps are far apart so no two clicks pair up into
// a double-click.
class DesktopHost
{
public:
    explicit DesktopHost (juce::Component& c) : comp (c)
    {
        comp.addToDesktop (0);
        comp.setVisible (true);
    }

    ~DesktopHost()
    {
        // Leave the mouse outside so no source keeps a pointer to the component.
        move ({ -1000.0f, -1000.0f });
        comp.removeFromDesktop();
    }

    void move (juce::Point<float> p) { send (p, {}); }

    void click (juce::Point<float> p) { press (p, juce::ModifierKeys::leftButtonModifier); }

    // The popup-menu clicks: the right button, or the left one with Control held.
    void rightClick (juce::Point<float> p) { press (p, juce::ModifierKeys::rightButtonModifier); }

    // JUCE reads the keyboard modifiers of a mouse event from its global state, which the
    // display connection keeps up to date; here the key is held for the click's length.
    void controlClick (juce::Point<float> p)
    {
        auto& keys = juce::ModifierKeys::currentModifiers;
        keys = keys.withFlags (juce::ModifierKeys::ctrlModifier);
        press (p, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
        keys = keys.withoutFlags (juce::ModifierKeys::ctrlModifier);
    }

    // Two presses close enough in time and place for JUCE to count the second as a
    // double click.
    void doubleClick (juce::Point<float> p)
    {
        move (p);
        send (p, juce::ModifierKeys::leftButtonModifier);
        send (p, {}, 40);
        send (p, juce::ModifierKeys::leftButtonModifier, 40);
        send (p, {}, 40);
    }

    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        move (from);
        send (from, juce::ModifierKeys::leftButtonModifier);
        for (int step = 1; step <= 10; ++step)
            send (from + (to - from) * ((float) step / 10.0f), juce::ModifierKeys::leftButtonModifier);
        send (to, {});
    }

private:
    void press (juce::Point<float> p, juce::ModifierKeys buttonAndKeys)
    {
        move (p);
        send (p, buttonAndKeys);
        send (p, buttonAndKeys.withoutMouseButtons());
    }

    void send (juce::Point<float> p, juce::ModifierKeys mods, int millisecondsSinceLast = 5000)
    {
        time += millisecondsSinceLast;
        if (auto* peer = comp.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time);
    }

    juce::Component& comp;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// Renders a component (with its children) into a fresh ARGB image of its size.
inline juce::Image snapshot (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}
} // namespace vtest
