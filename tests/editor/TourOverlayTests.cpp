/*
 * Exercises the step-by-step tour overlay: where its 360×160 callout and three buttons land for
 * each target rectangle, how BACK, NEXT/DONE and clicks outside the callout move between steps,
 * its colours and painting, and the marker file that stops the tour launching itself again. Every
 * test starts from a fresh overlay with no steps, sized 1086×814 by the fixture, and calls
 * setSteps before start(). The tests then read the layout through the getters. The marker file is
 * removed before and after each test, so shouldAutoLaunch begins true and no test leaves it false
 * for the next.
 */
#include "EditorTestSupport.h"

#include "editor/TourOverlay.h"
#include "support/TestHome.h"

namespace
{
// Builds one step per rectangle, titled "Title 1", "Body 1", "Title 2" and so on. The braced
// initialiser evaluates left to right, so ++n runs before the body reads n and both name the same
// number.
std::vector<TourOverlay::Step> stepsWithTargets (std::initializer_list<juce::Rectangle<int>> targets)
{
    std::vector<TourOverlay::Step> steps;
    int n = 0;
    for (const auto& t : targets)
        steps.push_back ({ "Title " + juce::String (++n), "Body " + juce::String (n), t });
    return steps;
}

// Makes a left-button press at p with a click count of 1 and no drag, with c as both event and
// originating component. mouseDown can then be called directly without a window on the desktop.
juce::MouseEvent pressAt (juce::Component& c, juce::Point<int> p)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, now, p.toFloat(), now, 1, false };
}

class TourOverlayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TourOverlay::markerFile().deleteFile();
        // This size matches the first placement cases and the click test, whose callout is centred
        // at (363, 327).
        overlay.setBounds (0, 0, 1086, 814);
    }

    void TearDown() override { TourOverlay::markerFile().deleteFile(); }

    TourOverlay overlay;
};
} // namespace

TEST_F (TourOverlayTest, CalloutPlacement)
{
    // bw and bh give the overlay size; x and y give the expected top-left of the 360×160 callout.
    struct Case
    {
        const char* name;
        int bw, bh;
        juce::Rectangle<int> target;
        int x, y;
    };

    // The expected values follow one pattern. With no target, the callout is centred: (1086−360)/2
    // = 363, and odd sizes round down (1085 gives 362). Otherwise it sits 16 below the target and
    // is centred on it: 452+89−180 = 361 and 154+178+16 = 348. A target whose centre is under 200
    // puts the callout at x = 20 instead. The result is then limited to width−380 on the right
    // (1086 gives 706, 300 gives −80), to height−180 at the bottom (634), and to 20 at the top.
    const Case cases[] = {
        { "no target: centred", 1086, 814, {}, 363, 327 },
        { "zero-height target counts as none", 1086, 814, { 400, 300, 50, 0 }, 363, 327 },
        { "below the target, centred on it", 1086, 814, { 452, 154, 178, 178 }, 361, 348 },
        { "centre left of 200", 1086, 814, { 100, 100, 60, 40 }, 20, 156 },
        { "centre near the right edge", 1086, 814, { 1000, 100, 60, 40 }, 706, 156 },
        { "target near the bottom: moved up over it", 1086, 814, { 387, 731, 266, 34 }, 340, 634 },
        { "target above the window", 1086, 814, { 500, -100, 60, 40 }, 350, 20 },
        { "narrow window: the right bound wins", 300, 400, { 150, 50, 100, 20 }, -80, 86 },
        { "narrow window, left of 200: raised", 300, 400, { 0, 50, 100, 20 }, 20, 86 },
        { "odd size, no target", 1085, 813, {}, 362, 326 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        overlay.setBounds (0, 0, c.bw, c.bh);
        overlay.setSteps (stepsWithTargets ({ c.target }));
        overlay.start();

        // The buttons sit on one row 120 below the callout's top. SKIP is 12 in from the left, and
        // NEXT ends at 262+86 = 348, 12 in from the right.
        EXPECT_EQ (overlay.getCallout(), juce::Rectangle<int> (c.x, c.y, 360, 160));
        EXPECT_EQ (overlay.getSkipButton().getBounds(), juce::Rectangle<int> (c.x + 12, c.y + 120, 86, 28));
        EXPECT_EQ (overlay.getBackButton().getBounds(), juce::Rectangle<int> (c.x + 170, c.y + 120, 86, 28));
        EXPECT_EQ (overlay.getNextButton().getBounds(), juce::Rectangle<int> (c.x + 262, c.y + 120, 86, 28));
    }
}

TEST_F (TourOverlayTest, NavigationAndButtonStates)
{
    // Before start() the overlay is hidden and has no callout.
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (overlay.getCallout().isEmpty());

    overlay.setSteps (stepsWithTargets ({ {}, { 100, 100, 50, 50 }, { 600, 200, 50, 50 } }));
    overlay.start();
    ASSERT_TRUE (overlay.isVisible());

    struct Expect
    {
        int index;
        bool backEnabled;
        const char* nextText;
    };
    auto check = [&] (Expect e)
    {
        EXPECT_EQ (overlay.getIndex(), e.index);
        EXPECT_EQ (overlay.getBackButton().isEnabled(), e.backEnabled);
        EXPECT_EQ (overlay.getNextButton().getButtonText(), e.nextText);
        EXPECT_EQ (overlay.getSkipButton().getButtonText(), "SKIP TOUR");
        EXPECT_EQ (overlay.getBackButton().getButtonText(), "BACK");
    };

    check ({ 0, false, "NEXT" });
    // prev and next are clamped to the step range rather than wrapping or finishing.
    overlay.prev(); // nothing before the first step
    check ({ 0, false, "NEXT" });
    overlay.next();
    check ({ 1, true, "NEXT" });
    // The second step's target centre is 125, under 200, so the callout moves to the left margin.
    EXPECT_EQ (overlay.getCallout().getX(), 20);
    overlay.next();
    // The last step relabels NEXT as DONE; calling next() there changes nothing and leaves the
    // overlay shown.
    check ({ 2, true, "DONE" });
    overlay.next(); // nothing after the last step
    check ({ 2, true, "DONE" });
    EXPECT_TRUE (overlay.isVisible());
    overlay.prev();
    check ({ 1, true, "NEXT" });

    // start() always begins again from the first step.
    overlay.start();
    check ({ 0, false, "NEXT" });

    // setSteps resets the index without laying out.
    overlay.next();
    // Called while on step 1; the index drops back to 0 without a start().
    overlay.setSteps (stepsWithTargets ({ {}, {} }));
    EXPECT_EQ (overlay.getIndex(), 0);
}

TEST_F (TourOverlayTest, ButtonsAreDarkWithWhiteTextAndTheOverlayTakesEveryClick)
{
    // Always on top and taking clicks for itself and its children, so nothing under the overlay
    // gets a click while the tour runs.
    EXPECT_TRUE (overlay.isAlwaysOnTop());
    bool self = false, children = false;
    overlay.getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
    EXPECT_TRUE (children);

    struct Case
    {
        juce::TextButton* button;
        const char* text;
    };
    const Case cases[] = { { &overlay.getSkipButton(), "SKIP TOUR" },
                           { &overlay.getBackButton(), "BACK" },
                           { &overlay.getNextButton(), "NEXT" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (c.button->getButtonText(), c.text);
        EXPECT_EQ (c.button->getParentComponent(), &overlay);
        EXPECT_TRUE (c.button->isVisible());
        // Each of the three buttons must carry these exact colours for both the off and on states.
        EXPECT_EQ (c.button->findColour (juce::TextButton::buttonColourId), juce::Colour (0xFF1A1F2E));
        EXPECT_EQ (c.button->findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xFF2A3144));
        EXPECT_EQ (c.button->findColour (juce::TextButton::textColourOnId), juce::Colour (0xFFFFFFFF));
        EXPECT_EQ (c.button->findColour (juce::TextButton::textColourOffId), juce::Colour (0xFFFFFFFF));
    }
}

TEST_F (TourOverlayTest, StartWithoutStepsHides)
{
    // start() with no steps hides the overlay even if it was visible, and leaves the callout
    // empty.
    overlay.setVisible (true);
    overlay.start();
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (overlay.getCallout().isEmpty());

    // Nothing to paint either.
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    overlay.paint (g);
    // The image was cleared to transparent, so alpha 0 shows paint drew nothing.
    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 0);
}

TEST_F (TourOverlayTest, ClicksOutsideTheCalloutAdvanceButNeverFinish)
{
    overlay.setSteps (stepsWithTargets ({ {}, {}, {} }));
    overlay.start();
    const auto callout = overlay.getCallout();

    struct Case
    {
        const char* name;
        juce::Point<int> at;
        int indexAfter;
    };
    // Rectangle edges are exclusive. getRight() and getBottom() are the first points outside the
    // callout, so they advance, while the bottom-right pixel inside does not. The last two presses
    // land on step 2 and must neither wrap nor finish.
    const Case cases[] = {
        { "inside, top-left corner", callout.getPosition(), 0 },
        { "inside, text area", callout.getPosition() + juce::Point<int> (100, 50), 0 },
        { "inside, last column and row", callout.getBottomRight() - juce::Point<int> (1, 1), 0 },
        { "just right of the callout", { callout.getRight(), callout.getY() + 10 }, 1 },
        { "just below the callout", { callout.getX() + 10, callout.getBottom() }, 2 },
        { "on the last step", { 5, 5 }, 2 },
        { "on the last step again", { 1000, 700 }, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        overlay.mouseDown (pressAt (overlay, c.at));
        EXPECT_EQ (overlay.getIndex(), c.indexAfter);
        EXPECT_TRUE (overlay.isVisible());
    }
    // Advancing by clicking outside never writes the marker, even on the last step.
    EXPECT_FALSE (TourOverlay::markerFile().exists());
}

TEST_F (TourOverlayTest, ButtonsTakeTheirClicksThroughTheMouse)
{
    juce::Component parent;
    parent.setBounds (0, 0, 1086, 814);
    parent.addChildComponent (overlay);
    overlay.setSteps (stepsWithTargets ({ {}, { 100, 100, 50, 50 }, {} }));
    overlay.start();

    // Clicks go through the host at parent coordinates, so hit-testing decides which component
    // receives each one.
    vtest::DesktopHost host (parent);
    auto clickOn = [&] (juce::Button& b) { host.click (b.getBounds().getCentre().toFloat()); };

    clickOn (overlay.getNextButton());
    EXPECT_EQ (overlay.getIndex(), 1);
    clickOn (overlay.getNextButton());
    EXPECT_EQ (overlay.getIndex(), 2);
    clickOn (overlay.getBackButton());
    EXPECT_EQ (overlay.getIndex(), 1);
    clickOn (overlay.getNextButton());
    // Step 1 → 2 by mouse; DONE is now showing, but the marker is still absent because only
    // clicking it finishes.
    ASSERT_EQ (overlay.getNextButton().getButtonText(), "DONE");
    EXPECT_FALSE (TourOverlay::markerFile().exists());

    // A click on the dimmed area reaches the overlay, not what lies beneath.
    overlay.start();
    // (5, 5) is outside the callout, which is centred for step 0, so the click advances the
    // overlay to step 1.
    host.click ({ 5.0f, 5.0f });
    EXPECT_EQ (overlay.getIndex(), 1);

    // "DONE" on the last step and "SKIP TOUR" on any step both finish the tour.
    for (const bool skip : { false, true })
    {
        SCOPED_TRACE (skip ? "skip" : "done");
        TourOverlay::markerFile().deleteFile();
        // With the marker deleted, auto-launch is back on before each pass.
        ASSERT_TRUE (TourOverlay::shouldAutoLaunch());
        overlay.start();
        if (! skip)
            while (overlay.getIndex() < 2)
                overlay.next();

        // SKIP TOUR is clicked on step 0 and DONE on step 2. Either one hides the overlay and
        // writes the marker, turning auto-launch off.
        clickOn (skip ? overlay.getSkipButton() : overlay.getNextButton());
        EXPECT_FALSE (overlay.isVisible());
        EXPECT_FALSE (TourOverlay::shouldAutoLaunch());
    }

    // Detaches the fixture-owned overlay before the local parent is destroyed.
    parent.removeChildComponent (&overlay);
}

TEST_F (TourOverlayTest, MarkerFileLivesInTheApplicationDataFolder)
{
    const auto marker = TourOverlay::markerFile();
    const auto expected = juce::File (juce::String (vtest::testHome().string()))
                              .getChildFile (".config/Ostrell/Vellomar/tour_seen.flag");
    // The path is built under the test home, so this also checks that the tests are redirected
    // away from the user's real folder.
    ASSERT_EQ (marker.getFullPathName(), expected.getFullPathName()) << "the tests must not touch the real home";

    // Asking creates the folder, but not the file.
    EXPECT_TRUE (TourOverlay::shouldAutoLaunch());
    EXPECT_TRUE (marker.getParentDirectory().isDirectory());
    EXPECT_FALSE (marker.exists());

    overlay.setSteps (stepsWithTargets ({ {} }));
    overlay.start();
    // finish() writes exactly the four bytes "seen" and hides the overlay; deleting the file turns
    // auto-launch back on.
    overlay.finish();
    EXPECT_FALSE (overlay.isVisible());

    juce::MemoryBlock content;
    ASSERT_TRUE (marker.loadFileAsData (content));
    EXPECT_EQ (content.toString(), "seen");
    EXPECT_EQ (content.getSize(), 4u);
    EXPECT_FALSE (TourOverlay::shouldAutoLaunch());

    marker.deleteFile();
    EXPECT_TRUE (TourOverlay::shouldAutoLaunch());
}

TEST_F (TourOverlayTest, ResizeMovesTheCalloutButNotTheFrame)
{
    const juce::Rectangle<int> target (900, 600, 100, 100);
    overlay.setSteps (stepsWithTargets ({ target }));
    overlay.start();
    // The target centre is 950, so x = 950−180 = 770, capped at 1086−380 = 706; y = 700+16 = 716,
    // capped at 814−180 = 634.
    EXPECT_EQ (overlay.getCallout().getPosition(), juce::Point<int> (706, 634));

    overlay.setBounds (0, 0, 800, 600);
    // After the resize, x is capped at 800−380 = 420 and y at 600−180 = 420. The stored target is
    // unchanged, so only the callout follows the window.
    EXPECT_EQ (overlay.getCallout().getPosition(), juce::Point<int> (420, 420));
    EXPECT_EQ (overlay.getSteps().front().target, target);
}

TEST_F (TourOverlayTest, PaintDimsFramesTheTargetAndDrawsTheCallout)
{
    // Target centre 140 is under 200, giving x = 20, and 100+40+16 gives y = 156, as noted below.
    overlay.setBounds (0, 0, 600, 500);
    const juce::Rectangle<int> target (100, 100, 80, 40);
    overlay.setSteps (stepsWithTargets ({ target }));
    overlay.start();
    const auto callout = overlay.getCallout(); // (20, 156, 360, 160)

    // Over a white background: the dimming is black at alpha 0.62, the target included.
    juce::Image image (juce::Image::RGB, 600, 500, false);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        overlay.paint (g);
    }
    const auto dimmed = juce::Colours::white.overlaidWith (juce::Colours::black.withAlpha (0.62f));
    const juce::Colour accent (0xFFD82CFF);

    EXPECT_TRUE (etest::near (image.getPixelAt (580, 20), dimmed)) << "away from everything";
    EXPECT_TRUE (etest::near (image.getPixelAt (140, 120), dimmed)) << "inside the target";

    // The frame: the target grown by 8, a 2-pixel opaque accent line on its left edge at
    // x = 92 (the faint glow rings lie outside it).
    EXPECT_TRUE (etest::near (image.getPixelAt (92, 120), accent, 30)) << "frame";
    // x = 60 lies beyond the outermost glow ring, which reaches out to 82, so only the dimming
    // shows there.
    EXPECT_TRUE (etest::near (image.getPixelAt (60, 120), dimmed)) << "well outside the frame";

    // The glow rings fade towards the frame: the outermost (grown by 9 more, its line over
    // x = 82..84) at alpha 0.30, the innermost (grown by 1.5, over x = 89.5..91.5) at 0.05.
    // Pixels 82 and 90 each lie under one ring only.
    EXPECT_TRUE (etest::near (image.getPixelAt (82, 120), dimmed.overlaidWith (accent.withAlpha (0.30f)))) << "outer ring";
    EXPECT_TRUE (etest::near (image.getPixelAt (90, 120), dimmed.overlaidWith (accent.withAlpha (0.05f)))) << "inner ring";

    // The callout's fill, clear of text and buttons.
    EXPECT_TRUE (etest::near (image.getPixelAt (callout.getRight() - 20, callout.getY() + 120 - 6), juce::Colour (0xFF101521)));
}
