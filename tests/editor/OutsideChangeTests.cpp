// A host, a restored state or a loaded preset changes the skin or the animation while the
// window is open: the window catches up on the message thread.
#include "MenuTestSupport.h"

#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"

#include <thread>

namespace
{
using Bounds = juce::Rectangle<int>;

// Builds saved state from a separate processor with both switches set, so a test can restore it
// into another processor.
juce::MemoryBlock stateWith (float studio, float animate)
{
    VellomarAudioProcessor source;
    source.apvts.getParameter (ParameterIds::studio)->setValueNotifyingHost (studio);
    source.apvts.getParameter (ParameterIds::animate)->setValueNotifyingHost (animate);
    juce::MemoryBlock state;
    source.getStateInformation (state);
    return state;
}
} // namespace

TEST (OutsideChange, RestoredStateBringsItsSkinAndAnimationToTheOpenWindow)
{
    VellomarAudioProcessor processor;
    VellomarAudioProcessorEditor editor (processor);
    auto* plenk = editor.getKnobs()[0];
    // The first knob's lab-skin bounds differ from its studio bounds below, so the bounds show
    // which skin laid the knobs out.
    ASSERT_EQ (plenk->getBounds(), Bounds (452, 154, 178, 178)) << "lab skin";
    ASSERT_TRUE (editor.isAnimationRunning());

    const auto studioStill = stateWith (1.0f, 0.0f);
    processor.setStateInformation (studioStill.getData(), (int) studioStill.getSize());
    // The window is not expected to follow the restore at once: pumpUntil runs the message loop
    // until the condition holds, and the test expects it to return true.
    EXPECT_TRUE (vtest::pumpUntil ([&] { return plenk->studioLook; }));
    EXPECT_EQ (plenk->getBounds(), Bounds (453, 133, 171, 171)) << "knobs on the studio skin's places";
    EXPECT_TRUE (vtest::pumpUntil ([&] { return ! editor.isAnimationRunning(); }));

    const auto labAnimated = stateWith (0.0f, 1.0f);
    processor.setStateInformation (labAnimated.getData(), (int) labAnimated.getSize());
    EXPECT_TRUE (vtest::pumpUntil ([&] { return ! plenk->studioLook && editor.isAnimationRunning(); }));
    EXPECT_EQ (plenk->getBounds(), Bounds (452, 154, 178, 178));
}

TEST (OutsideChange, HostAutomationFromAnotherThreadReachesTheWindow)
{
    VellomarAudioProcessor processor;
    VellomarAudioProcessorEditor editor (processor);
    auto* plenk = editor.getKnobs()[0];

    // The parameter is set on another thread, and that thread is joined before pumping, so the
    // change can reach the window only through the message loop.
    std::thread host ([&] { processor.apvts.getParameter (ParameterIds::studio)->setValueNotifyingHost (1.0f); });
    host.join();

    EXPECT_TRUE (vtest::pumpUntil ([&] { return plenk->studioLook; }));
    EXPECT_EQ (plenk->getBounds(), Bounds (453, 133, 171, 171));
}
