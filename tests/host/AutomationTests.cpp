#include "HostSupport.h"
#include "ParameterIds.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

// Automation as a demanding host sends it: all twelve parameters at once, every 32 samples,
// with the extreme normalised values a validator likes to try, and programs switched
// between blocks.
namespace
{
// Normalised values at the edges of what a host may send, and a random one.
float extremeOrRandom (juce::Random& random)
{
    static const float edges[] = { 0.0f, 1.0f, FLT_TRUE_MIN, FLT_MIN, 1.0e-6f, 1.0f - 1.0e-6f, std::nextafter (1.0f, 0.0f) };
    constexpr int numEdges = (int) (sizeof (edges) / sizeof (edges[0]));
    const int pick = random.nextInt (numEdges + 1);
    return pick < numEdges ? edges[pick] : random.nextFloat();
}

// The plain value the parameter must hold after a host sent this normalised value: inside
// its range and on its grid; 0 or 1 for a switch.
testing::AssertionResult holds (juce::RangedAudioParameter& p, float normalised, float raw)
{
    const auto& range = p.getNormalisableRange();
    const float expected = p.convertFrom0to1 (normalised);
    if (! (raw >= range.start && raw <= range.end))
        return testing::AssertionFailure() << p.paramID << " holds " << raw << " outside its range after " << normalised;
    if (raw != expected)
        return testing::AssertionFailure() << p.paramID << " holds " << raw << " instead of " << expected << " after "
                                           << normalised;
    if (dynamic_cast<juce::AudioParameterBool*> (&p) != nullptr && raw != 0.0f && raw != 1.0f)
        return testing::AssertionFailure() << p.paramID << " holds " << raw << ", neither off nor on";
    return testing::AssertionSuccess();
}

struct AutomationSetup
{
    double rate;
    int hostBlock; // the host's buffer, cut every 32 samples for the automation
    int channels;
};

class AllTwelveEvery32Samples : public testing::TestWithParam<AutomationSetup>
{
};

TEST_P (AllTwelveEvery32Samples, KeepOutputCleanAndEveryValueInItsRange)
{
    const auto setup = GetParam();
    constexpr int step = 32;

    VellomarAudioProcessor processor;
    ASSERT_TRUE (htest::prepare (processor, setup.channels, setup.rate, setup.hostBlock));

    std::vector<juce::RangedAudioParameter*> params;
    for (const char* id : vtest::parameterIds)
        params.push_back (&htest::parameter (processor, id));

    juce::Random random (32);
    juce::AudioBuffer<float> buffer (setup.channels, setup.hostBlock);
    juce::MidiBuffer midi;
    const int hostBlocks = (int) (1.5 * setup.rate) / setup.hostBlock;
    int failures = 0;

    for (int block = 0; block < hostBlocks && failures < 5; ++block)
    {
        htest::fillNoise (buffer, random);

        for (int start = 0; start < setup.hostBlock; start += step)
        {
            for (auto* p : params)
            {
                const float value = extremeOrRandom (random);
                htest::hostWrite (*p, value);
                const auto result = holds (*p, value, processor.apvts.getRawParameterValue (p->paramID)->load());
                if (! result)
                {
                    ++failures;
                    ADD_FAILURE() << result.message();
                }
            }

            const int length = juce::jmin (step, setup.hostBlock - start);
            juce::AudioBuffer<float> slice (buffer.getArrayOfWritePointers(), setup.channels, start, length);
            processor.processBlock (slice, midi);
        }

        const auto clean = htest::cleanAndBounded (buffer, 1.0f);
        if (! clean)
        {
            ++failures;
            ADD_FAILURE() << "host block " << block << ": " << clean.message();
        }
    }
}

std::string setupName (const testing::TestParamInfo<AutomationSetup>& info)
{
    return std::to_string ((int) info.param.rate) + "Hz_" + std::to_string (info.param.hostBlock) + "samples_"
         + (info.param.channels == 1 ? "mono" : "stereo");
}

INSTANTIATE_TEST_SUITE_P (Host, AllTwelveEvery32Samples,
                          testing::Values (AutomationSetup { 48000.0, 512, 2 }, AutomationSetup { 44100.0, 480, 1 },
                                           AutomationSetup { 96000.0, 4096, 2 }, AutomationSetup { 22050.0, 32, 2 }),
                          setupName);

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

juce::String stateText (const juce::MemoryBlock& state)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    return xml != nullptr ? xml->toString() : juce::String ("(no document)");
}

// What the parameter tree tells its listeners, each change as the identifier and the value.
struct TreeListener : public juce::AudioProcessorValueTreeState::Listener
{
    void parameterChanged (const juce::String& id, float value) override { heard.push_back ({ id, value }); }
    std::vector<std::pair<juce::String, float>> heard;
};

// A host (or any other caller) that writes something that is not a finite number leaves
// the parameter as it was: the host reads back what it read before, the tree's listeners
// hear of no change, and the state and a preset saved afterwards are byte for byte those
// saved before.
TEST (HostAutomation, NonFiniteWritesLeaveEveryParameterAsItWas)
{
    const float nonFinite[] = { std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::signaling_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity() };

    VellomarAudioProcessor processor;
    ASSERT_TRUE (htest::prepare (processor, 2, 48000.0, 256));

    // Every parameter away from its default; the switches mostly half-way, which they keep
    // as written.
    juce::Random random (14);
    for (const char* id : vtest::parameterIds)
        htest::hostWrite (processor, id, random.nextFloat());

    TreeListener listener;
    for (const char* id : vtest::parameterIds)
        processor.apvts.addParameterListener (id, &listener);

    const auto stateBefore = stateOf (processor);
    const auto presets = VellomarAudioProcessor::userPresetsFolder();
    ASSERT_TRUE (processor.saveUserPreset ("Before"));

    for (const char* id : vtest::parameterIds)
    {
        auto& p = htest::parameter (processor, id);
        const float value = p.getValue();
        const float raw = processor.apvts.getRawParameterValue (id)->load();

        for (const float bad : nonFinite)
            for (const bool notifying : { false, true })
            {
                SCOPED_TRACE (testing::Message() << id << " written " << bad
                                                 << (notifying ? " with setValueNotifyingHost" : " as a host does"));
                if (notifying)
                    p.setValueNotifyingHost (bad);
                else
                    htest::hostWrite (p, bad);

                EXPECT_EQ (p.getValue(), value) << "the host reads back another value";
                EXPECT_EQ (processor.apvts.getRawParameterValue (id)->load(), raw);
                EXPECT_EQ (p.getText (p.getValue(), 100), p.getText (value, 100));
            }
    }

    for (const char* id : vtest::parameterIds)
        processor.apvts.removeParameterListener (id, &listener);
    EXPECT_TRUE (listener.heard.empty()) << listener.heard.size() << " changes heard, the first of "
                                         << listener.heard.front().first << " to " << listener.heard.front().second;

    const auto stateAfter = stateOf (processor);
    EXPECT_TRUE (stateAfter == stateBefore) << stateText (stateAfter);

    ASSERT_TRUE (processor.saveUserPreset ("After"));
    EXPECT_EQ (presets.getChildFile ("After.xml").loadFileAsString(), presets.getChildFile ("Before.xml").loadFileAsString());
    presets.getChildFile ("Before.xml").deleteFile();
    presets.getChildFile ("After.xml").deleteFile();

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    for (int block = 0; block < 40; ++block)
    {
        htest::fillNoise (buffer, random);
        processor.processBlock (buffer, midi);
        ASSERT_TRUE (htest::cleanAndBounded (buffer, 1.0f)) << "block " << block;
    }
}

// A host switches programs between blocks of any length, now and then to numbers outside
// the table, while its automation keeps running.
TEST (HostAutomation, ProgramsSwitchedBetweenBlocks)
{
    VellomarAudioProcessor processor;
    ASSERT_TRUE (htest::prepare (processor, 2, 48000.0, 1024));

    juce::Random random (11);
    juce::AudioBuffer<float> buffer (2, 1024);
    juce::MidiBuffer midi;
    int expectedProgram = 0;

    for (int block = 0; block < 400; ++block)
    {
        const int program = random.nextInt ({ -2, 13 });
        processor.setCurrentProgram (program);
        if (program >= 0 && program < processor.getNumPrograms())
            expectedProgram = program;

        ASSERT_EQ (processor.getCurrentProgram(), expectedProgram) << "block " << block;
        ASSERT_EQ (processor.currentPresetName(), processor.getProgramName (expectedProgram)) << "block " << block;

        // A program never touches the switches a host automates apart from freeze.
        htest::hostWrite (processor, ParameterIds::bypass, random.nextInt (8) == 0 ? 1.0f : 0.0f);
        htest::hostWrite (processor, ParameterIds::detune, random.nextFloat());

        const int length = 1 + random.nextInt (1024);
        juce::AudioBuffer<float> slice (buffer.getArrayOfWritePointers(), 2, 0, length);
        htest::fillNoise (slice, random);
        processor.processBlock (slice, midi);
        ASSERT_TRUE (htest::cleanAndBounded (slice, 1.0f)) << "block " << block << ", program " << program;
    }
}
} // namespace
