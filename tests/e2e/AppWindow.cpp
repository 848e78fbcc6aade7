#include "AppWindow.h"

#include "support/WindowManagerMessages.h"

#include <chrono>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace e2e
{
AppWindow::AppWindow()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while ((display = XOpenDisplay (nullptr)) == nullptr && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (100));

    // JUCE looks the window-manager atoms up once, when it starts, and takes any that do not
    // exist yet as "none". A bare Xvfb has no window manager to have made them, so they are
    // made here, before the app starts, or the app would never see a close request.
    if (display != nullptr)
    {
        XInternAtom (display, "WM_PROTOCOLS", False);
        XInternAtom (display, "WM_DELETE_WINDOW", False);
        XSync (display, False);
    }
}

AppWindow::~AppWindow()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

::Window AppWindow::find (pid_t pid, const std::string& title) const
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;

    if (display == nullptr || XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return 0;

    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes (display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        if (windowPid (children[i]) == (long) pid && windowName (children[i]) == title)
            found = children[i];
    }

    if (children != nullptr)
        XFree (children);
    return found;
}

void AppWindow::askToClose (::Window window) const
{
    vtest::askToClose (display, window);
}

long AppWindow::windowPid (::Window window) const
{
    const Atom pidAtom = XInternAtom (display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    long result = -1;
    if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &remaining, &data) == Success
        && data != nullptr)
    {
        if (type == XA_CARDINAL && format == 32 && items == 1)
            result = *reinterpret_cast<long*> (data);
        XFree (data);
    }
    return result;
}

std::string AppWindow::windowName (::Window window) const
{
    XTextProperty property {};
    std::string name;
    if (XGetWMName (display, window, &property) != 0 && property.value != nullptr)
    {
        name.assign (reinterpret_cast<const char*> (property.value), property.nitems);
        XFree (property.value);
    }
    return name;
}
} // namespace e2e
