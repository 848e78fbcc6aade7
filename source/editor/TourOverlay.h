#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The guided tour: covers the whole editor, dims it, frames the element the current step
// is about and shows a callout with a title, a text, a step counter and skip/back/next
// buttons. It also keeps the marker file whose presence means the tour was once finished
// or skipped, so it does not start by itself again.
class TourOverlay : public juce::Component
{
public:
    struct Step
    {
        juce::String title;
        juce::String body;
        // In the overlay's (and so the editor's) pixels; an empty rectangle means no target.
        juce::Rectangle<int> target;
    };

    TourOverlay();
    ~TourOverlay() override;

    void setSteps (std::vector<Step> newSteps);

    void start();
    void next();
    void prev();
    void finish();

    static void markSeen();
    static bool shouldAutoLaunch();

    void layoutCallout();

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Read-only views for the editor and its tests.
    const std::vector<Step>& getSteps() const noexcept { return steps; }
    int getIndex() const noexcept { return index; }
    juce::Rectangle<int> getCallout() const noexcept { return callout; }
    juce::TextButton& getBackButton() noexcept { return backButton; }
    juce::TextButton& getNextButton() noexcept { return nextButton; }
    juce::TextButton& getSkipButton() noexcept { return skipButton; }

    // What the overlay paints the same whatever lies beneath it: the inside of the callout,
    // away from its rounded corners and its outline (empty while hidden).
    juce::RectangleList<int> opaqueArea() const;

    // The marker file; its folder is created on every call.
    static juce::File markerFile();

private:
    bool onLastStep() const noexcept { return index + 1 >= (int) steps.size(); }

    std::vector<Step> steps;
    int index = 0;
    juce::TextButton backButton { "BACK" };
    juce::TextButton nextButton { "NEXT" };
    juce::TextButton skipButton { "SKIP TOUR" };
    juce::Rectangle<int> callout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TourOverlay)
};
