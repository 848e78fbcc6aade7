#include "EditorHostSupport.h"
#include "ParameterIds.h"

#include <cfloat>
#include <cmath>

// The window's side of a switch a host wrote half-way: "studio" and "animate" read as off
// or on by the same one-half rule as everywhere else, before and after the window opens,
// and a later state restore sets them to what the state holds.
namespace
{
using htest::EditorHostTest;

struct InBetween
{
    float normalised;
    bool on;
};

const InBetween inBetweenValues[] = {
    { 0.417f, false }, { 0.583f, true }, { 0.001f, false }, { 0.499f, false },
    { 0.5f, true }, // JUCE snaps a half up
    { 0.999f, true },  { FLT_MIN, false }, { std::nextafter (1.0f, 0.0f), true },
};

bool editorReads (VellomarAudioProcessorEditor& editor, const char* id)
{
    return juce::String (id) == ParameterIds::studio ? editor.studioMode() : editor.animateOn();
}

juce::MemoryBlock stateWith (const char* id, bool on)
{
    VellomarAudioProcessor source;
    source.apvts.getParameter (id)->setValueNotifyingHost (on ? 1.0f : 0.0f);
    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}

TEST_F (EditorHostTest, SwitchWrittenHalfWayReadsByTheHalfRuleInTheWindow)
{
    for (const char* id : { ParameterIds::studio, ParameterIds::animate })
        for (const auto& v : inBetweenValues)
        {
            SCOPED_TRACE (testing::Message() << id << " written as " << v.normalised);

            // Written before the window opens: the new window starts on that side.
            {
                VellomarAudioProcessor processor;
                htest::hostWrite (processor, id, v.on ? 0.0f : 1.0f);
                htest::hostWrite (processor, id, v.normalised);
                htest::OpenEditor editor (processor);
                ASSERT_NE (editor.get(), nullptr);
                EXPECT_EQ (editorReads (*editor.get(), id), v.on);
                if (juce::String (id) == ParameterIds::animate)
                    EXPECT_EQ (editor->isAnimationRunning(), v.on);
                else
                    for (auto* knob : editor->getKnobs())
                        EXPECT_EQ (knob->studioLook, v.on);
            }

            // Written while the window is open: its queries answer at once.
            {
                VellomarAudioProcessor processor;
                htest::hostWrite (processor, id, v.on ? 0.0f : 1.0f);
                htest::OpenEditor editor (processor);
                ASSERT_NE (editor.get(), nullptr);
                htest::hostWrite (processor, id, v.normalised);
                EXPECT_EQ (editorReads (*editor.get(), id), v.on);
            }
        }
}

// A frame painted with "studio" written half-way is the frame of the side it reads as.
TEST_F (EditorHostTest, SkinWrittenHalfWayPaintsLikeOffOrOn)
{
    const auto frameWith = [] (float normalised)
    {
        VellomarAudioProcessor processor;
        htest::hostWrite (processor, ParameterIds::animate, 0.0f); // a still picture: the clock stays at 0
        htest::hostWrite (processor, ParameterIds::studio, normalised);
        htest::OpenEditor editor (processor);
        return vtest::snapshot (*editor.get());
    };

    const auto lab = frameWith (0.0f), studio = frameWith (1.0f);
    ASSERT_FALSE (vtest::sameImages (lab, studio)) << "the two skins should look different";

    for (const auto& v : { inBetweenValues[0], inBetweenValues[1] })
    {
        SCOPED_TRACE (v.normalised);
        EXPECT_TRUE (vtest::sameImages (frameWith (v.normalised), v.on ? studio : lab));
    }
}

// With the window open, a state restored after a half-way write sets the switch to what the
// state holds, whichever side the half-way value was on.
TEST_F (EditorHostTest, StateRestoreSetsTheWindowsSwitchToWhatTheStateHolds)
{
    for (const char* id : { ParameterIds::studio, ParameterIds::animate })
        for (const bool stored : { false, true })
        {
            const auto state = stateWith (id, stored);
            for (const auto& v : inBetweenValues)
            {
                SCOPED_TRACE (testing::Message() << id << " written as " << v.normalised << ", state holds " << stored);
                VellomarAudioProcessor processor;
                htest::OpenEditor editor (processor);
                ASSERT_NE (editor.get(), nullptr);

                htest::hostWrite (processor, id, v.normalised);
                processor.setStateInformation (state.getData(), (int) state.getSize());
                vtest::dispatchPendingMessages();

                EXPECT_EQ (editorReads (*editor.get(), id), stored);
                EXPECT_EQ (processor.apvts.getParameter (id)->getValue(), stored ? 1.0f : 0.0f)
                    << "the host reads back a value the state does not hold";
            }
        }
}
} // namespace
