/*
 * Runs a guided tour as an always-on-top child that dims the editor, frames each step's target and
 * shows a callout with skip, back and next buttons. The steps vector and the index are shared by
 * every method: setSteps fills them, start shows the overlay from step 0, next and prev move the
 * index, and each move calls layoutCallout then repaint. layoutCallout places the callout and its
 * buttons from the current step's target and the overlay's size, and resized calls it again.
 * finish writes the marker file and hides the overlay, and shouldAutoLaunch checks that same file.
 */
#include "editor/TourOverlay.h"

namespace
{
const juce::Colour accentColour (0xFFD82CFF);
const juce::Colour calloutFill (0xFF101521);
const juce::Colour bodyColour (0xFFE5E8F0);
const juce::Colour counterColour (0xFF9BA3B7);

constexpr int calloutWidth = 360;
constexpr int calloutHeight = 160;

// The folder is created on every call so the marker can be written; a failed creation is ignored,
// like a failed write.
juce::File seenFlagFile()
{
    auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                      .getChildFile ("Ostrell")
                      .getChildFile ("Vellomar");
    (void) folder.createDirectory();
    return folder.getChildFile ("tour_seen.flag");
}
} // namespace

TourOverlay::TourOverlay()
{
    // While visible the overlay takes every click on the editor, so nothing beneath it
    // can be changed by accident during the tour.
    setInterceptsMouseClicks (true, true);
    setAlwaysOnTop (true);

    for (auto* b : { &backButton, &nextButton, &skipButton })
    {
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xFF1A1F2E));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xFF2A3144));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xFFFFFFFF));
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (0xFFFFFFFF));
    }

    backButton.onClick = [this] { prev(); };
    nextButton.onClick = [this]
    {
        // With one step the first page is already the last, so the button finishes at once.
        if (onLastStep())
            finish();
        else
            next();
    };
    skipButton.onClick = [this] { finish(); };

    addAndMakeVisible (backButton);
    addAndMakeVisible (nextButton);
    addAndMakeVisible (skipButton);
}

TourOverlay::~TourOverlay() = default;

void TourOverlay::setSteps (std::vector<Step> newSteps)
{
    steps = std::move (newSteps);
    // Neither layout nor repaint happens here; start does both.
    index = 0;
}

void TourOverlay::start()
{
    // An empty tour is never shown, and paint and layoutCallout also return early on empty steps.
    if (steps.empty())
    {
        setVisible (false);
        return;
    }

    index = 0;
    setVisible (true);
    toFront (true);
    layoutCallout();
    repaint();
}

void TourOverlay::next()
{
    // At the last step this does nothing; only the next button's handler turns that step into
    // finish.
    if (index + 1 < (int) steps.size())
    {
        ++index;
        layoutCallout();
        repaint();
    }
}

void TourOverlay::prev()
{
    if (index >= 1)
    {
        --index;
        layoutCallout();
        repaint();
    }
}

void TourOverlay::finish()
{
    markSeen();
    setVisible (false);

    // The parent repaints the area the overlay had dimmed.
    if (auto* parent = getParentComponent())
        parent->repaint();
}

juce::File TourOverlay::markerFile()
{
    return seenFlagFile();
}

void TourOverlay::markSeen()
{
    // Only the file's existence matters; a failed write just means the tour comes back.
    (void) seenFlagFile().replaceWithText ("seen", false, false, "\r\n");
}

bool TourOverlay::shouldAutoLaunch()
{
    return ! seenFlagFile().existsAsFile();
}

void TourOverlay::layoutCallout()
{
    if (steps.empty() || index >= (int) steps.size())
        return;

    const int bw = getWidth();
    const int bh = getHeight();
    const auto target = steps[(size_t) index].target;
    int x, y;

    if (target.getWidth() > 0 && target.getHeight() > 0)
    {
        // Example: bw 800 and a target at x 700, width 60, give c 730 and x 550, which is clamped
        // to 420 so the 360-wide callout keeps 20 pixels to the right edge.
        const int c = target.getX() + target.getWidth() / 2;

        x = c - 180;
        if (x < 20)
            x = 20;
        else if (x > bw - 380)
            x = bw - 380;

        // Below the target; near the bottom it moves up over the target's lower part.
        y = target.getBottom() + 16;
        // y is clamped to bh - 180, which is the 160-pixel height plus a 20-pixel margin.
        if (y < 20)
            y = 20;
        else if (y > bh - 180)
            y = bh - 180;
    }
    else
    {
        // Without a target the callout is centred, using half its width (180) and half its height
        // (80).
        x = bw / 2 - 180;
        y = bh / 2 - 80;
    }

    callout = { x, y, calloutWidth, calloutHeight };

    // The buttons sit in a row 120 pixels down; next ends at x + 348, 12 pixels inside the right
    // edge.
    skipButton.setBounds (x + 12, y + 120, 86, 28);
    backButton.setBounds (x + 170, y + 120, 86, 28);
    nextButton.setBounds (x + 262, y + 120, 86, 28);

    // These two lines keep the buttons in step with the index after every move.
    backButton.setEnabled (index > 0);
    nextButton.setButtonText (onLastStep() ? "DONE" : "NEXT");
}

juce::RectangleList<int> TourOverlay::opaqueArea() const
{
    juce::RectangleList<int> opaque;
    if (! isVisible() || steps.empty() || callout.isEmpty())
        return opaque;

    // The fill is opaque and rounded by 10 pixels; the outline reaches 0.75 pixels inside.
    opaque.add (callout.reduced (10, 2));
    opaque.add (callout.reduced (2, 10));
    // The callout can reach past the overlay when the overlay is narrower than 400 pixels.
    opaque.clipTo (getLocalBounds());
    return opaque;
}

void TourOverlay::resized()
{
    layoutCallout();
}

void TourOverlay::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();

    // A click on the callout's own background is swallowed; the buttons take their own clicks.
    if (callout.contains (p))
        return;

    // A click on the dimmed area moves on, but never ends the tour.
    next();
}

void TourOverlay::paint (juce::Graphics& g)
{
    if (steps.empty())
        return;

    const auto& step = steps[(size_t) index];

    g.fillAll (juce::Colours::black.withAlpha (0.62f));

    // The frame and the callout are drawn only where the paint reaches them: while the
    // window beneath moves, only its moving parts are repainted, and the overlay with them.
    const auto base = step.target.toFloat().expanded (8.0f);
    // The 12-pixel margin covers the outermost glow ring, which lies 9 pixels out, plus its
    // stroke.
    if (step.target.getWidth() >= 1 && step.target.getHeight() >= 1
        && g.clipRegionIntersects (base.expanded (12.0f).getSmallestIntegerContainer()))
    {

        // A soft glow: faint far out, fading towards the frame itself.
        static constexpr float grow[] = { 9.0f, 7.5f, 6.0f, 4.5f, 3.0f, 1.5f };
        static constexpr float alpha[] = { 0.30f, 0.25f, 0.20f, 0.15f, 0.10f, 0.05f };

        for (size_t i = 0; i < 6; ++i)
        {
            g.setColour (accentColour.withAlpha (alpha[i]));
            g.drawRoundedRectangle (base.expanded (grow[i]), 10.0f, 2.0f);
        }

        g.setColour (accentColour);
        g.drawRoundedRectangle (base, 10.0f, 2.0f);
    }

    if (! g.clipRegionIntersects (callout.expanded (2)))
        return;

    const auto box = callout.toFloat();
    g.setColour (calloutFill);
    g.fillRoundedRectangle (box, 10.0f);
    g.setColour (accentColour.withAlpha (0.7f));
    g.drawRoundedRectangle (box, 10.0f, 1.5f);

    // The text leaves a 14-pixel inset and 36 pixels for the buttons, giving a 22-pixel title and
    // up to six fitted body lines.
    auto textArea = callout.reduced (14);
    textArea.removeFromBottom (36);

    const auto titleArea = textArea.removeFromTop (22);
    g.setColour (accentColour);
    g.setFont (juce::Font (15.0f, juce::Font::bold));
    g.drawText (step.title, titleArea, juce::Justification::topLeft, false);

    g.setColour (bodyColour);
    g.setFont (juce::Font (12.5f, juce::Font::plain));
    g.drawFittedText (step.body, textArea, juce::Justification::topLeft, 6);

    g.setColour (counterColour);
    g.setFont (juce::Font (10.5f, juce::Font::plain));
    // The counter is one-based, so index 0 of five steps reads "Step 1 of 5".
    g.drawText ("Step " + juce::String (index + 1) + " of " + juce::String ((int) steps.size()),
                juce::Rectangle<int> (callout.getX() + 14, callout.getY() + calloutHeight - 14, 100, 12),
                juce::Justification::centredLeft, false);
}
