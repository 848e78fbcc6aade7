#pragma once

#include <string>

#include <sys/types.h>

#include <X11/Xlib.h>

namespace e2e
{
// The test's own connection to the virtual display, used to find the app's main window and
// close it the way a window manager does when the user clicks its close box.
class AppWindow
{
public:
    AppWindow();
    ~AppWindow();

    AppWindow (const AppWindow&) = delete;
    AppWindow& operator= (const AppWindow&) = delete;

    bool hasDisplay() const { return display != nullptr; }

    // A viewable top-level window of that process with the given title, or 0.
    ::Window find (pid_t pid, const std::string& title) const;

    void askToClose (::Window window) const;

private:
    long windowPid (::Window window) const;
    std::string windowName (::Window window) const;

    ::Display* display = nullptr;
};
} // namespace e2e
