#include "HostSupport.h"
#include "ParameterIds.h"

#include <cfloat>
#include <cmath>

// A host may write an on/off parameter with any normalised value, 0.417 say. Such a value
// reads as off or on by one rule, raw value above one half, for every reader: the parameter
// itself, the audio block and the state. A later state restore sets the switch to what the
// state holds, as the host then sees it too.
namespace
{
struct InBetween
{
    float normalised;
    bool on;
};

const InBetween inBetweenValues[] = {
    { 0.417f, false }, { 0.583f, true }, { 0.001f, false }, { 0.499f, false }, { 0.5f, true }, // JUCE snaps a half up
    { 0.999f, true },  { FLT_MIN, false }, { std::nextafter (1.0f, 0.0f), true },
};

bool isOn (VellomarAudioProcessor& processor, const char* id)
{
    return processor.apvts.getRawParameterValue (id)->load() > 0.5f;
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

TEST (HostSwitches, InBetweenValuesReadAsOffOrOnByTheHalfRule)
{
    for (const char* id : vtest::switchIds)
        for (const auto& v : inBetweenValues)
        {
            SCOPED_TRACE (testing::Message() << id << " written as " << v.normalised);
            VellomarAudioProcessor processor;
            htest::hostWrite (processor, id, v.on ? 0.0f : 1.0f); // start from the other side
            htest::hostWrite (processor, id, v.normalised);

            EXPECT_EQ (processor.apvts.getRawParameterValue (id)->load(), v.on ? 1.0f : 0.0f);
            EXPECT_EQ (isOn (processor, id), v.on);
            auto* asBool = dynamic_cast<juce::AudioParameterBool*> (processor.apvts.getParameter (id));
            ASSERT_NE (asBool, nullptr);
            EXPECT_EQ (asBool->get(), v.on) << "JUCE's own reading disagrees";

            // The saved state holds the switch as the reading has it.
            VellomarAudioProcessor restored;
            const auto state = stateOf (processor);
            restored.setStateInformation (state.getData(), (int) state.getSize());
            EXPECT_EQ (isOn (restored, id), v.on);
        }
}

// Freeze or bypass written half-way sounds exactly like the same switch written 0 or 1.
class SwitchSound : public testing::TestWithParam<const char*>
{
protected:
    static constexpr double rate = 48000.0;
    static constexpr int blockSize = 256;

    // Noise, then near silence; the switch is written once the wall sounds.
    static juce::AudioBuffer<float> render (const char* id, float normalised)
    {
        const int total = (int) (0.6 * rate), loud = (int) (0.35 * rate);
        juce::AudioBuffer<float> input (2, total);
        input.clear();
        juce::Random random (99);
        htest::fillNoise (input, random, 1.0f, 0, loud);

        VellomarAudioProcessor processor;
        processor.setCurrentProgram (1);
        htest::prepare (processor, 2, rate, blockSize);
        return htest::render (processor, input, blockSize, { { (int) (0.25 * rate), id, normalised } });
    }
};

TEST_P (SwitchSound, InBetweenValueSoundsLikeOffOrOn)
{
    const char* id = GetParam();
    const auto off = render (id, 0.0f), on = render (id, 1.0f);
    ASSERT_NE (htest::firstDifference (off, on), -1) << id << " should change the sound";

    for (const auto& v : inBetweenValues)
    {
        SCOPED_TRACE (testing::Message() << id << " written as " << v.normalised);
        EXPECT_EQ (htest::firstDifference (render (id, v.normalised), v.on ? on : off), -1);
    }
}

INSTANTIATE_TEST_SUITE_P (Host, SwitchSound, testing::Values (ParameterIds::freeze, ParameterIds::bypass));

// After a host wrote an in-between value, restoring a state sets the switch to what the
// state holds: the raw value every reader uses, the value the host reads back, and the
// state saved next.
TEST (HostSwitches, StateRestoreAfterAnInBetweenValueSetsWhatTheStateHolds)
{
    for (const char* id : vtest::switchIds)
        for (const bool stored : { false, true })
        {
            VellomarAudioProcessor source;
            source.apvts.getParameter (id)->setValueNotifyingHost (stored ? 1.0f : 0.0f);
            const auto state = stateOf (source);

            for (const auto& v : inBetweenValues)
            {
                SCOPED_TRACE (testing::Message() << id << " written as " << v.normalised << ", state holds " << stored);
                VellomarAudioProcessor processor;
                htest::hostWrite (processor, id, v.normalised);
                processor.setStateInformation (state.getData(), (int) state.getSize());

                EXPECT_EQ (processor.apvts.getRawParameterValue (id)->load(), stored ? 1.0f : 0.0f);
                EXPECT_EQ (processor.apvts.getParameter (id)->getValue(), stored ? 1.0f : 0.0f)
                    << "the host reads back a value the state does not hold";
                EXPECT_EQ (stateOf (processor), state);
            }
        }
}
} // namespace
