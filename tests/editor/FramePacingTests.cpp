// The clock's pace: while frames cost more than the clock leaves for them, the clock waits
// for each frame and slows down, so the window system's events (a press on the panel, a
// close request) still reach the window between frames. The events here come through the
// virtual display's own connection, as from a user and a window manager, and the message
// loop runs as the app's does.
#include "EditorPaintFixture.h"
#include "EditorTestSupport.h"
#include "support/MessagePump.h"

#include "editor/FrameKeeper.h"

#include <X11/Xlib.h>

#include "support/WindowManagerMessages.h"

#include <cmath>

namespace
{
// The editor in a top-level window of its own that notes a close request, as the app's
// window does.
class HostWindow : public juce::Component
{
public:
    explicit HostWindow (juce::Component& content)
    {
        addAndMakeVisible (content);
        setSize (content.getWidth(), content.getHeight());
        addToDesktop (0);
        setVisible (true);
    }

    ~HostWindow() override { removeFromDesktop(); }

    void userTriedToCloseWindow() override { closeRequested = true; }

    bool closeRequested = false;
};

// A connection of the test's own to the display, which sends what a user's click and a
// window manager's close request would send.
class UserAndWindowManager
{
public:
    UserAndWindowManager() : display (XOpenDisplay (nullptr)) {}
    ~UserAndWindowManager()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isOpen() const { return display != nullptr; }

    void press (::Window window, juce::Point<int> p)
    {
        for (const int type : { ButtonPress, ButtonRelease })
        {
            XEvent event {};
            event.xbutton.type = type;
            event.xbutton.display = display;
            event.xbutton.window = window;
            event.xbutton.root = DefaultRootWindow (display);
            event.xbutton.x = p.x;
            event.xbutton.y = p.y;
            event.xbutton.button = Button1;
            event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            event.xbutton.same_screen = True;
            event.xbutton.time = CurrentTime;
            XSendEvent (display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        }
        XFlush (display);
    }

    void askToClose (::Window window)
    {
        vtest::askToClose (display, window);
    }

private:
    ::Display* display = nullptr;
};

class FramePacingTest : public etest::EditorPaintFixture<>
{
protected:
    void SetUp() override
    {
        EditorPaintFixture::SetUp();
        editor->getTour().setVisible (false);
    }
};

TEST_F (FramePacingTest, FramesCostingThreeTicksSlowTheClockAndLeaveTheWindowItsEvents)
{
    UserAndWindowManager user;
    ASSERT_TRUE (user.isOpen());

    HostWindow window (*editor);
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto nativeWindow = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();

    ASSERT_TRUE (editor->isAnimationRunning());
    ASSERT_EQ (editor->animationIntervalMs(), FrameKeeper::tickMilliseconds);

    // Every frame now costs three periods of the clock.
    editor->setFrameDelayForTesting (3 * FrameKeeper::tickMilliseconds);

    // The clock settles on its slower pace within a few frames.
    const int settled = editor->framesPaintedForTesting() + 8;
    ASSERT_TRUE (vtest::pumpUntil ([&] { return editor->framesPaintedForTesting() >= settled; }, 60000));
    const int slowed = editor->animationIntervalMs();
    EXPECT_GE (slowed, 3 * FrameKeeper::tickMilliseconds) << "the clock did not slow down";

    // Each tick asks for one frame and waits for it, and each advances the clock by a tick:
    // over a run of frames the clock moved as many ticks as frames were painted.
    const int framesBefore = editor->framesPaintedForTesting();
    const float timeBefore = editor->animTime;
    ASSERT_TRUE (vtest::pumpUntil ([&] { return editor->framesPaintedForTesting() >= framesBefore + 6; }, 60000));
    const int frames = editor->framesPaintedForTesting() - framesBefore;
    const int ticks = (int) std::lround ((editor->animTime - timeBefore) / FrameKeeper::tickSeconds);
    EXPECT_LE (std::abs (ticks - frames), 1) << ticks << " ticks for " << frames << " frames";

    // A press on the freeze button and a close request, as the display delivers them. Both
    // are handled before the window has painted more than a few further frames.
    const bool frozeBefore = editor->param (ParameterIds::freeze) > 0.5f;
    const auto freeze = editor->designToWindow (1098.0f, 923.0f, 109.0f, 128.0f).getCentre().toInt();
    const int framesAtEvents = editor->framesPaintedForTesting();
    user.press (nativeWindow, freeze);
    user.askToClose (nativeWindow);

    const bool handled = vtest::pumpUntil ([&] { return (editor->param (ParameterIds::freeze) > 0.5f) != frozeBefore && window.closeRequested; }, 60000);
    EXPECT_TRUE (handled) << "freeze " << (editor->param (ParameterIds::freeze) > 0.5f) << ", close requested " << window.closeRequested;
    EXPECT_LE (editor->framesPaintedForTesting() - framesAtEvents, 4) << "the events waited behind frames";

    // Cheaper frames again: the clock speeds up.
    editor->setFrameDelayForTesting (0);
    EXPECT_TRUE (vtest::pumpUntil ([&] { return editor->animationIntervalMs() < slowed - 2 * FrameKeeper::tickMilliseconds; }, 60000))
        << editor->animationIntervalMs() << " ms";

    window.removeChildComponent (editor.get());
}
} // namespace
