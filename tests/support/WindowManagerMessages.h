#pragma once

// What a window manager says to and creates for a window on the virtual display the GUI
// tests run on, which has no window manager of its own. Include after JUCE's headers: Xlib
// defines macros that clash with JUCE's names.
#include <X11/Xlib.h>

namespace vtest
{
// What a window manager sends when the user clicks a window's close box.
inline void askToClose (::Display* display, ::Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, window, False, NoEventMask, &event);
    XFlush (display);
}

// A desktop session's window manager creates the window-manager atoms that JUCE looks up
// (without creating them) before it sets its windows' properties; on a bare virtual display
// the first window would fail with a BadAtom error. Call before JUCE opens its connection
// and keep the returned connection open for the whole run: the server forgets its atoms
// when its last client goes. Null when there is no display.
inline ::Display* internWindowManagerAtoms()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return nullptr;

    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (display, name, False);

    XSync (display, False);
    return display;
}
} // namespace vtest
