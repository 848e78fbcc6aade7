#include "HostSupport.h"
#include "ParameterIds.h"

#include <memory>


// A host opens the plug-in, prepares it, runs it, releases it and prepares it again, for
// any device and as often as the user changes settings; some hosts prepare twice in a row.
namespace
{
struct DeviceSetup
{
    double rate;
    int blockSize;
    int channels;
};

juce::AudioBuffer<float> noise (int channels, int samples, int seed)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    juce::Random random (seed);
    htest::fillNoise (buffer, random);
    return buffer;
}

// Freeze goes on part-way, so the loop's state is part of what has to start afresh.
std::vector<htest::Change> freezeHalfWay (int samples)
{
    return { { samples / 2, ParameterIds::freeze, 1.0f } };
}

// A factory program with freeze released, so that the stream can switch it on itself.
void startOn (VellomarAudioProcessor& processor, int program)
{
    processor.setCurrentProgram (program);
    processor.apvts.getParameter (ParameterIds::freeze)->setValueNotifyingHost (0.0f);
}

// What a processor that was just opened gives for the same stream at the same settings.
juce::AudioBuffer<float> freshRender (const DeviceSetup& s, int program, const juce::AudioBuffer<float>& input)
{
    VellomarAudioProcessor fresh;
    startOn (fresh, program);
    EXPECT_TRUE (htest::prepare (fresh, s.channels, s.rate, s.blockSize));
    return htest::render (fresh, input, s.blockSize, freezeHalfWay (input.getNumSamples()));
}

TEST (HostLifecycle, OpenPrepareProcessReleaseReopenAndCloseManyTimes)
{
    const double rates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
    const int blocks[] = { 1, 7, 33, 64, 480, 512, 4096 };

    for (int round = 0; round < 24; ++round)
    {
        SCOPED_TRACE (testing::Message() << "round " << round);

        std::unique_ptr<juce::AudioProcessor> plugin (createPluginFilter());
        auto* processor = dynamic_cast<VellomarAudioProcessor*> (plugin.get());
        ASSERT_NE (processor, nullptr);
        processor->setCurrentProgram (round % 11);

        // Two sessions per opening: the device's settings change in between.
        for (int session = 0; session < 2; ++session)
        {
            const DeviceSetup s { rates[(round + 3 * session) % 6], blocks[(round + session) % 7], 1 + (round + session) % 2 };
            SCOPED_TRACE (testing::Message() << s.rate << " Hz, blocks of " << s.blockSize << ", " << s.channels << " ch");

            ASSERT_TRUE (htest::prepare (*processor, s.channels, s.rate, s.blockSize));
            const auto output = htest::render (*processor, noise (s.channels, (int) (s.rate * 0.1), round), s.blockSize);
            EXPECT_TRUE (htest::cleanAndBounded (output, 1.0f));
            EXPECT_GT (htest::rms (output, 0, output.getNumSamples()), 0.01);
            processor->releaseResources();
        }
    }
}

// After a release and a new prepare the plug-in must sound exactly like one just opened
// with the same parameters: nothing of the last session may ring on into the next.
TEST (HostLifecycle, ReopenedProcessorSoundsLikeAFreshOne)
{
    const DeviceSetup sessions[] = { { 48000.0, 512, 2 }, { 44100.0, 33, 2 }, { 96000.0, 4096, 1 },
                               { 22050.0, 7, 1 },   { 192000.0, 480, 2 }, { 48000.0, 512, 2 } };
    constexpr int program = 10; // every layer, drive and freeze at work

    VellomarAudioProcessor processor;
    startOn (processor, program);

    int seed = 1;
    for (const auto& s : sessions)
    {
        SCOPED_TRACE (testing::Message() << s.rate << " Hz, blocks of " << s.blockSize << ", " << s.channels << " ch");
        const auto input = noise (s.channels, (int) (s.rate * 0.25), seed++);

        // Each session ends frozen, with the loop holding the last one's sound; only the
        // parameter is released again, so that both start from the same values.
        processor.apvts.getParameter (ParameterIds::freeze)->setValueNotifyingHost (0.0f);
        const auto expected = freshRender (s, program, input);

        ASSERT_TRUE (htest::prepare (processor, s.channels, s.rate, s.blockSize));
        const auto output = htest::render (processor, input, s.blockSize, freezeHalfWay (input.getNumSamples()));
        EXPECT_EQ (htest::firstDifference (output, expected), -1);
        processor.releaseResources();
    }
}

TEST (HostLifecycle, PrepareTwiceWithoutReleaseStartsAfresh)
{
    const struct
    {
        DeviceSetup first, second;
    } cases[] = {
        { { 48000.0, 512, 2 }, { 48000.0, 512, 2 } }, // the same settings again
        { { 48000.0, 512, 2 }, { 96000.0, 128, 2 } },
        { { 192000.0, 4096, 2 }, { 22050.0, 64, 2 } },
        { { 44100.0, 480, 1 }, { 88200.0, 7, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.first.rate << " Hz then " << c.second.rate << " Hz");
        constexpr int program = 9;

        VellomarAudioProcessor processor;
        processor.setCurrentProgram (program); // frozen all through the first session
        ASSERT_TRUE (htest::prepare (processor, c.first.channels, c.first.rate, c.first.blockSize));
        htest::render (processor, noise (c.first.channels, (int) (c.first.rate * 0.2), 3), c.first.blockSize);

        processor.apvts.getParameter (ParameterIds::freeze)->setValueNotifyingHost (0.0f);
        const auto input = noise (c.second.channels, (int) (c.second.rate * 0.2), 4);

        VellomarAudioProcessor twin;
        startOn (twin, program);
        ASSERT_TRUE (htest::prepare (twin, c.second.channels, c.second.rate, c.second.blockSize));
        const auto expected = htest::render (twin, input, c.second.blockSize, freezeHalfWay (input.getNumSamples()));

        ASSERT_TRUE (htest::prepare (processor, c.second.channels, c.second.rate, c.second.blockSize));
        const auto output = htest::render (processor, input, c.second.blockSize, freezeHalfWay (input.getNumSamples()));
        EXPECT_EQ (htest::firstDifference (output, expected), -1);
        EXPECT_TRUE (htest::cleanAndBounded (output, 1.0f));
    }
}

// Some hosts send blocks of no samples, for instance to pass parameter changes on.
TEST (HostLifecycle, EmptyBlocksChangeNothing)
{
    const auto input = noise (2, 48000 / 4, 9);

    VellomarAudioProcessor plain, withEmpty;
    for (auto* p : { &plain, &withEmpty })
    {
        p->setCurrentProgram (8);
        ASSERT_TRUE (htest::prepare (*p, 2, 48000.0, 256));
    }
    const auto expected = htest::render (plain, input, 256);

    auto output = input;
    juce::MidiBuffer midi;
    for (int start = 0; start < output.getNumSamples(); start += 256)
    {
        juce::AudioBuffer<float> empty (output.getArrayOfWritePointers(), 2, start, 0);
        withEmpty.processBlock (empty, midi);

        const int length = juce::jmin (256, output.getNumSamples() - start);
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, length);
        withEmpty.processBlock (block, midi);
    }

    EXPECT_EQ (htest::firstDifference (output, expected), -1);
}
} // namespace
