#include <gtest/gtest.h>

#include <cmath>

#include "ProcessorTestSupport.h"
#include "support/AllocationCounter.h"
#include "ParameterIds.h"

namespace
{
const double sampleRates[] = { 44100.0, 48000.0, 96000.0 };

// The block operation runs on the audio thread: it may take no memory, whatever the rate,
// the block size (also one larger than announced) or the state of the switches.
TEST (AudioThread, ProcessBlockAllocatesNothing)
{
    constexpr int preparedBlockSize = 512;

    for (const double rate : sampleRates)
    {
        VellomarAudioProcessor processor;
        processor.setCurrentProgram (10); // every layer, drive and the freeze loop at work
        processor.prepareToPlay (rate, preparedBlockSize);

        for (const int blockSize : { 1, 64, 480, 4096 })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, " << blockSize << " samples");

            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            midi.ensureSize (64);
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 0);
            juce::Random random (11);

            for (const bool bypass : { false, true, false })
            {
                processor.apvts.getRawParameterValue (ParameterIds::bypass)->store (bypass ? 1.0f : 0.0f);
                vtest::fillWithNoise (buffer, random);

                std::int64_t allocations = 0;
                {
                    vtest::AllocationCounter counter;
                    for (int i = 0; i < 4; ++i)
                        processor.processBlock (buffer, midi);
                    allocations = counter.count();
                }
                EXPECT_EQ (allocations, 0) << (bypass ? "bypassed" : "processing");
            }
        }
    }
}

bool isClean (float x)
{
    return std::isfinite (x) && std::fpclassify (x) != FP_SUBNORMAL;
}

// Sweeps every control over its range while full-scale noise plays, then lets the wall die
// away in silence: no sample may be NaN, infinite or subnormal. The silent tail is long
// enough for the DC blocker's decay to pass through the subnormal range, so it also shows
// whether the block flushes denormals.
TEST (AudioThread, SweepWithFullScaleNoiseGivesOnlyCleanSamples)
{
    struct Setup
    {
        double rate;
        int channels;
    };
    const Setup setups[] = { { 44100.0, 2 }, { 48000.0, 2 }, { 96000.0, 2 }, { 48000.0, 1 } };

    for (const auto& setup : setups)
    {
        SCOPED_TRACE (testing::Message() << setup.rate << " Hz, " << setup.channels << " channel(s)");

        VellomarAudioProcessor processor;
        if (setup.channels == 1)
        {
            ASSERT_TRUE (processor.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
        }

        constexpr int blockSize = 480;
        processor.prepareToPlay (setup.rate, blockSize);

        juce::AudioBuffer<float> buffer (setup.channels, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (5);

        const char* floats[] = { ParameterIds::plenk, ParameterIds::detune, ParameterIds::span, ParameterIds::valve, ParameterIds::width, ParameterIds::mix, ParameterIds::drive, ParameterIds::drift };
        const int sweepBlocks = (int) (4.0 * setup.rate / blockSize);
        int dirty = 0;

        const auto check = [&] (const char* phase, int block)
        {
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < blockSize; ++i)
                    if (! isClean (buffer.getSample (c, i)) && dirty++ < 5)
                        ADD_FAILURE() << phase << " block " << block << " channel " << c << " sample " << i << ": "
                                      << buffer.getSample (c, i);
        };

        for (int block = 0; block < sweepBlocks; ++block)
        {
            const float position = (float) block / (float) sweepBlocks;
            for (int k = 0; k < 8; ++k)
            {
                // Each control runs up and down at its own pace and lands on both ends.
                const float phase = std::fmod (position * (float) (k + 2), 1.0f);
                const float value = phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f;
                auto* parameter = processor.apvts.getParameter (floats[k]);
                parameter->setValueNotifyingHost (value);
            }
            // Freeze toggles every half second, and is off for the last part of the sweep.
            const bool freeze = position < 0.9f && ((block * blockSize) / (int) (setup.rate / 2)) % 2 == 1;
            processor.apvts.getParameter (ParameterIds::freeze)->setValueNotifyingHost (freeze ? 1.0f : 0.0f);

            vtest::fillWithNoise (buffer, random);
            processor.processBlock (buffer, midi);
            check ("sweep", block);
        }

        const int tailBlocks = (int) (6.0 * setup.rate / blockSize);
        for (int block = 0; block < tailBlocks; ++block)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
            check ("silent tail", block);
        }

        EXPECT_EQ (dirty, 0);
    }
}
} // namespace
