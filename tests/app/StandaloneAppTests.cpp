// Runs the real "Vellomar Tulo" program. No audio device is needed: without one the app
// still builds its processor, opens its window and stores its state when it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "support/TestHome.h"
#include "support/WindowManagerMessages.h"
#include "ParameterIds.h"

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

std::string appPath()
{
    if (const char* path = std::getenv ("VELLOMAR_APP"))
        return path;
    return VELLOMAR_APP_PATH;
}

bool startsWithIgnoringCase (const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size()
           && std::equal (prefix.begin(), prefix.end(), text.begin(), [] (char a, char b) { return std::tolower (a) == std::tolower (b); });
}

// Whether the app starts as for a user who has seen the tour (its marker written, so the
// tour stays hidden) or as on a first start, with the tour over the window.
enum class Tour
{
    seen,
    showing
};

// The tour's marker in a home: "seen" in Ostrell/Vellomar/tour_seen.flag in the XDG config
// folder, where the app looks for it.
std::filesystem::path tourMarker (const std::filesystem::path& home)
{
    return home / ".config" / "Ostrell" / "Vellomar" / "tour_seen.flag";
}

// The app in a child process with its own HOME and XDG folders (and "VL_PRESET" only when
// given); its output goes to a log file beside its home. Killed if a test leaves it running.
// The proxy settings of whoever runs the tests are not handed on, so the app's update check
// goes straight to the maker's site (a name that never resolves) unless a test sets some.
class AppProcess
{
public:
    AppProcess (const std::filesystem::path& homeFolder, const char* preset, const std::vector<std::string>& extraEnv = {},
                Tour tour = Tour::seen)
        : home (homeFolder)
    {
        std::filesystem::create_directories (home);
        if (tour == Tour::seen)
        {
            std::filesystem::create_directories (tourMarker (home).parent_path());
            juce::File (juce::String (tourMarker (home).string())).replaceWithText ("seen");
        }
        log = home.parent_path() / (home.filename().string() + ".log");

        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
        {
            const std::string entry (*e);
            const auto name = entry.substr (0, entry.find ('='));
            const bool proxy = name.size() >= 6 && startsWithIgnoringCase (name.substr (name.size() - 6), "_proxy");
            if (entry.rfind ("HOME=", 0) != 0 && entry.rfind ("XDG_", 0) != 0 && entry.rfind ("VL_PRESET=", 0) != 0 && ! proxy)
                env.push_back (entry);
        }
        env.push_back ("HOME=" + home.string());
        env.push_back ("XDG_CONFIG_HOME=" + (home / ".config").string());
        env.push_back ("XDG_DATA_HOME=" + (home / ".local/share").string());
        env.push_back ("XDG_CACHE_HOME=" + (home / ".cache").string());
        env.push_back ("XDG_STATE_HOME=" + (home / ".local/state").string());
        if (preset != nullptr)
            env.push_back (std::string ("VL_PRESET=") + preset);
        env.insert (env.end(), extraEnv.begin(), extraEnv.end());

        std::vector<char*> envp;
        for (auto& entry : env)
            envp.push_back (entry.data());
        envp.push_back (nullptr);

        auto path = appPath();
        char* argv[] = { path.data(), nullptr };
        const int logFd = ::open (log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

        pid = fork();
        if (pid == 0)
        {
            if (logFd >= 0)
            {
                dup2 (logFd, 1);
                dup2 (logFd, 2);
            }
            execve (path.c_str(), argv, envp.data());
            _exit (127);
        }

        if (logFd >= 0)
            ::close (logFd);
    }

    ~AppProcess()
    {
        if (pid > 0 && ! exitStatus)
        {
            kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
        }
    }

    bool isRunning()
    {
        poll();
        return pid > 0 && ! exitStatus;
    }

    // The raw wait status once the process has ended within the time given.
    std::optional<int> waitForExit (std::chrono::seconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (isRunning() && Clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        return exitStatus;
    }

    std::string output() const
    {
        return juce::File (log.string()).loadFileAsString().toStdString();
    }

    pid_t pid = -1;
    std::filesystem::path home, log;

private:
    void poll()
    {
        if (pid <= 0 || exitStatus)
            return;
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
            exitStatus = status;
    }

    std::optional<int> exitStatus;
};

// One connection to the X server for the whole run. Xvfb resets itself (dropping every atom
// and refusing connections for a moment) whenever its last client leaves, which would happen
// between two app runs if the test let go of its connection.
class Display
{
public:
    static Display& shared()
    {
        static Display instance;
        return instance;
    }

    ::Display* get() const { return display; }

    // The app's main window: a viewable top-level window of that process with the app's title.
    ::Window findAppWindow (pid_t pid) const
    {
        const Atom pidAtom = XInternAtom (display, "_NET_WM_PID", False);
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        ::Window found = 0;

        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
            return 0;

        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            XWindowAttributes attributes {};
            if (XGetWindowAttributes (display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                continue;
            if (windowPid (children[i], pidAtom) == (long) pid && windowName (children[i]) == "Vellomar Tulo")
                found = children[i];
        }

        if (children != nullptr)
            XFree (children);
        return found;
    }

    // What a window manager sends when the user clicks the window's close box.
    void askToClose (::Window window) const
    {
        vtest::askToClose (display, window);
    }

private:
    Display()
    {
        const auto deadline = Clock::now() + std::chrono::seconds (10);
        while ((display = XOpenDisplay (nullptr)) == nullptr && Clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (100));

        // JUCE only looks up the window-manager atoms when it starts, and takes those that do
        // not exist yet as "none". A bare Xvfb has no window manager to have made them, so
        // they are made here, before any app starts, as a window manager would have.
        if (display != nullptr)
        {
            XInternAtom (display, "WM_PROTOCOLS", False);
            XInternAtom (display, "WM_DELETE_WINDOW", False);
            XSync (display, False);
        }
    }

    ~Display()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    long windowPid (::Window window, Atom pidAtom) const
    {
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

    std::string windowName (::Window window) const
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

    ::Display* display = nullptr;
};

// Starts the app, lets it run a few seconds (or until `whileOpen` returns), closes its
// window and waits for it to quit.
void runAppAndClose (const std::filesystem::path& home, const char* preset, const std::vector<std::string>& extraEnv = {},
                     const std::function<void (AppProcess&)>& whileOpen = nullptr, Tour tour = Tour::seen)
{
    auto& display = Display::shared();
    ASSERT_NE (display.get(), nullptr) << "no X display; run this test under Xvfb";

    AppProcess app (home, preset, extraEnv, tour);
    ASSERT_GT (app.pid, 0);

    ::Window window = 0;
    const auto deadline = Clock::now() + std::chrono::seconds (60);
    while (window == 0 && app.isRunning() && Clock::now() < deadline)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        window = display.findAppWindow (app.pid);
    }
    ASSERT_NE (window, 0u) << "the app's window never appeared\n" << app.output();

    if (whileOpen)
    {
        whileOpen (app);
        if (testing::Test::HasFatalFailure())
            return;
    }
    else
    {
        std::this_thread::sleep_for (std::chrono::seconds (3));
    }
    ASSERT_TRUE (app.isRunning()) << "the app ended by itself\n" << app.output();

    display.askToClose (window);
    const auto status = app.waitForExit (std::chrono::seconds (60));
    ASSERT_TRUE (status.has_value()) << "the app did not quit when its window was closed\n" << app.output();
    EXPECT_TRUE (WIFEXITED (*status)) << "the app was ended by a signal\n" << app.output();
    EXPECT_EQ (WEXITSTATUS (*status), 0) << app.output();
}

// The parameter values in the plug-in state the app stored, by identifier.
std::map<std::string, double> storedState (const std::filesystem::path& home)
{
    const juce::File settingsFile (juce::String (home.string()) + "/.config/Vellomar Tulo.settings");
    EXPECT_TRUE (settingsFile.existsAsFile()) << settingsFile.getFullPathName();

    juce::PropertiesFile settings (settingsFile, juce::PropertiesFile::Options());
    const auto encoded = settings.getValue ("filterState");
    EXPECT_TRUE (encoded.isNotEmpty()) << "no plug-in state in the settings file";

    juce::MemoryBlock block;
    EXPECT_TRUE (block.fromBase64Encoding (encoded));
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

    std::map<std::string, double> values;
    if (xml == nullptr)
    {
        ADD_FAILURE() << "the stored state is not binary-wrapped XML";
        return values;
    }

    EXPECT_EQ (xml->getTagName(), "PARAMS");
    for (auto* child : xml->getChildIterator())
        values[child->getStringAttribute ("id").toStdString()] = child->getDoubleAttribute ("value");
    return values;
}

void expectState (const std::map<std::string, double>& expected, const std::map<std::string, double>& actual)
{
    EXPECT_EQ (actual.size(), 12u);
    for (const auto& [id, value] : expected)
    {
        ASSERT_EQ (actual.count (id), 1u) << id;
        EXPECT_NEAR (actual.at (id), value, 1.0e-5) << id;
    }
}

const std::map<std::string, double> defaults {
    { ParameterIds::plenk, 3.0 }, { ParameterIds::detune, 0.3 }, { ParameterIds::span, 0.6 }, { ParameterIds::valve, 0.0 }, { ParameterIds::width, 0.6 }, { ParameterIds::mix, 0.85 },
    { ParameterIds::drive, 0.0 }, { ParameterIds::drift, 0.0 }, { ParameterIds::freeze, 0.0 }, { ParameterIds::animate, 1.0 }, { ParameterIds::bypass, 0.0 }, { ParameterIds::studio, 0.0 },
};

const std::map<std::string, double> moltenWall {
    { ParameterIds::plenk, 6.0 }, { ParameterIds::detune, 0.35 }, { ParameterIds::span, 0.75 }, { ParameterIds::valve, 0.45 }, { ParameterIds::width, 0.9 }, { ParameterIds::mix, 0.9 },
    { ParameterIds::drive, 0.75 }, { ParameterIds::drift, 0.25 }, { ParameterIds::freeze, 0.0 }, { ParameterIds::animate, 1.0 }, { ParameterIds::bypass, 0.0 }, { ParameterIds::studio, 0.0 },
};

// A web proxy on the loopback interface that takes every request and never answers it, so
// a request through it stays under way until its client gives up or goes.
class SilentProxy
{
public:
    SilentProxy()
    {
        listening = listener.createListener (0, "127.0.0.1");
        if (listening)
            thread = std::thread ([this] { run(); });
    }

    ~SilentProxy()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }

    bool isListening() const { return listening; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string (listener.getBoundPort()); }

    // The first line of the first request, once one has come.
    std::string firstRequest()
    {
        const std::lock_guard<std::mutex> hold (lock);
        return requestLine;
    }

    // Whether that request's connection is still open: its client is still waiting.
    bool requestStillOpen()
    {
        const std::lock_guard<std::mutex> hold (lock);
        return ! requestLine.empty() && ! firstClosed;
    }

private:
    struct Client
    {
        std::unique_ptr<juce::StreamingSocket> socket;
        std::string received;
        bool closed = false;
    };

    void run()
    {
        std::vector<Client> clients;
        while (! stop)
        {
            if (listener.waitUntilReady (true, 20) == 1)
                if (auto* socket = listener.waitForNextConnection())
                    clients.push_back ({ std::unique_ptr<juce::StreamingSocket> (socket), {}, false });

            for (size_t i = 0; i < clients.size(); ++i)
            {
                auto& c = clients[i];
                if (c.closed || c.socket->waitUntilReady (true, 0) != 1)
                    continue;

                char buffer[1024];
                const int n = c.socket->read (buffer, (int) sizeof (buffer), false);
                const std::lock_guard<std::mutex> hold (lock);
                if (n <= 0)
                {
                    c.closed = true;
                    if (i == 0)
                        firstClosed = true;
                    continue;
                }
                c.received.append (buffer, (size_t) n);
                const auto end = c.received.find ("\r\n");
                if (i == 0 && requestLine.empty() && end != std::string::npos)
                    requestLine = c.received.substr (0, end);
            }
        }
    }

    juce::StreamingSocket listener;
    bool listening = false;
    std::atomic<bool> stop { false };
    std::thread thread;
    std::mutex lock;
    std::string requestLine;
    bool firstClosed = false;
};

TEST (StandaloneApp, StoresThePluginStateInItsSettingsFileWhenClosed)
{
    const auto home = vtest::testHome() / "plain";
    runAppAndClose (home, nullptr);
    if (HasFatalFailure())
        return;

    expectState (defaults, storedState (home));
}

// A user's first start: the tour covers the window and animates beneath it. Closing the
// window then still quits the app at once, stores its state and leaves the tour unseen.
TEST (StandaloneApp, QuitsWhenClosedWhileTheTourShowsOnTheFirstStart)
{
    const auto home = vtest::testHome() / "first-start";
    runAppAndClose (home, nullptr, {}, nullptr, Tour::showing);
    if (HasFatalFailure())
        return;

    expectState (defaults, storedState (home));
    EXPECT_FALSE (std::filesystem::exists (tourMarker (home))) << "closing the window during the tour marked it seen";
}

TEST (StandaloneApp, StartupPresetIsStoredAndTheStoredStateWinsOnTheNextStart)
{
    const auto home = vtest::testHome() / "preset";
    runAppAndClose (home, "7");
    if (HasFatalFailure())
        return;
    expectState (moltenWall, storedState (home));

    // Next start: the processor begins on "Double Plenk", then the app restores what it
    // stored, so the values it stores again are still those of "Molten Wall".
    runAppAndClose (home, "2");
    if (HasFatalFailure())
        return;
    expectState (moltenWall, storedState (home));
}
// Closing the window while the update check still waits on the network: the check runs on
// a thread of its own that nothing waits for, so the app quits as usual, stores its state
// and ends without a crash on the way out.
TEST (StandaloneApp, QuitsCleanlyWhileItsUpdateCheckWaitsOnTheNetwork)
{
    SilentProxy proxy;
    ASSERT_TRUE (proxy.isListening());

    const auto home = vtest::testHome() / "checking";
    runAppAndClose (home, nullptr, { "https_proxy=" + proxy.address(), "HTTPS_PROXY=" + proxy.address() }, [&] (AppProcess& app) {
        const auto deadline = Clock::now() + std::chrono::seconds (30);
        while (proxy.firstRequest().empty() && app.isRunning() && Clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));

        ASSERT_EQ (proxy.firstRequest().rfind ("CONNECT www.ostrell.example:443 ", 0), 0u)
            << "the update check never asked for the version file: \"" << proxy.firstRequest() << "\"\n"
            << app.output();
        ASSERT_TRUE (proxy.requestStillOpen()) << "the check gave up before the window was closed";
    });
    if (HasFatalFailure())
        return;

    expectState (defaults, storedState (home));
}
} // namespace
