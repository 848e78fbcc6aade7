// The audio thread's rules, checked by clang's RealtimeSanitizer (built with
// -DVELLOMAR_RTSAN=ON): the block operation runs inside a function marked nonblocking, the
// way a host's audio callback is real-time, and any allocation, lock or blocking system call
// anywhere beneath it ends the program with a report. The processor is driven through every
// factory preset, rate, channel layout and block size a host may use, with the switches
// flipped and the controls moved between blocks as a host's message thread would.
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <vector>

#include "ParameterIds.h"
#include "PluginProcessor.h"

namespace
{
// The effect analysis would have every function processBlock reaches carry the attribute
// too; JUCE's do not, and the sanitizer checks them at run time instead.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wfunction-effects"

// A host's audio callback.
void render (VellomarAudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) [[clang::nonblocking]]
{
    processor.processBlock (buffer, midi);
}

// The same callback with the slips a change to the audio path could bring in. They exist to
// show that the sanitizer is watching: each must end the program. The allocation sits in a
// helper without the attribute, as it would deep inside the processor, to show that the
// check covers everything the callback reaches and not only its own body.
[[gnu::noinline]] void mixInScratch (juce::AudioBuffer<float>& buffer)
{
    std::vector<float> scratch ((size_t) buffer.getNumSamples());
    buffer.addFrom (0, 0, scratch.data(), buffer.getNumSamples());
}

void renderAndAllocate (VellomarAudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) [[clang::nonblocking]]
{
    processor.processBlock (buffer, midi);
    mixInScratch (buffer);
}

std::mutex sharedWithTheEditor;

void renderAndLock (VellomarAudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) [[clang::nonblocking]]
{
    const std::lock_guard<std::mutex> hold (sharedWithTheEditor);
    processor.processBlock (buffer, midi);
}

#pragma clang diagnostic pop

// The parameter tree runs a timer and parameters post change messages, so the test thread is
// JUCE's message thread.
class JuceEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        unsetenv ("VL_PRESET");
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

[[maybe_unused]] testing::Environment* const juceEnvironment = testing::AddGlobalTestEnvironment (new JuceEnvironment);

void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
}

void setNormalised (VellomarAudioProcessor& processor, const char* id, float value)
{
    if (auto* parameter = processor.apvts.getParameter (id))
        parameter->setValueNotifyingHost (value);
}

std::unique_ptr<VellomarAudioProcessor> preparedProcessor (int channels, double rate, int blockSize)
{
    auto processor = std::make_unique<VellomarAudioProcessor>();
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    EXPECT_TRUE (processor->setBusesLayout ({ { set }, { set } }));
    processor->setPlayConfigDetails (channels, channels, rate, blockSize);
    processor->prepareToPlay (rate, blockSize);
    return processor;
}

struct Setup
{
    double rate;
    int channels;
};

const Setup setups[] = { { 44100.0, 2 }, { 48000.0, 2 }, { 96000.0, 2 }, { 48000.0, 1 } };

// Block sizes around the one announced in prepare (512), a single sample and one larger
// than announced, as some hosts send.
const int blockSizes[] = { 1, 64, 480, 512, 2048 };

TEST (RealtimeSanitizer, EveryFactoryPresetRendersWithoutAnUnsafeCall)
{
    for (const auto& setup : setups)
        for (int program = 0; program < 11; ++program)
        {
            SCOPED_TRACE (testing::Message() << setup.rate << " Hz, " << setup.channels << " channel(s), program " << program);
            auto processor = preparedProcessor (setup.channels, setup.rate, 512);
            processor->setCurrentProgram (program);

            juce::MidiBuffer midi;
            midi.ensureSize (256);
            juce::Random random (program);

            for (const int blockSize : blockSizes)
            {
                juce::AudioBuffer<float> buffer (setup.channels, blockSize);
                for (int block = 0; block < 4; ++block)
                {
                    fillWithNoise (buffer, random);
                    midi.clear();
                    midi.addEvent (juce::MidiMessage::noteOn (1, 60 + block, (juce::uint8) 100), 0);
                    render (*processor, buffer, midi);
                }
            }
        }
}

TEST (RealtimeSanitizer, SwitchesAndSweepsBetweenBlocksRenderWithoutAnUnsafeCall)
{
    const char* floats[] = { ParameterIds::plenk, ParameterIds::detune, ParameterIds::span, ParameterIds::valve, ParameterIds::width, ParameterIds::mix, ParameterIds::drive, ParameterIds::drift };

    for (const auto& setup : setups)
    {
        SCOPED_TRACE (testing::Message() << setup.rate << " Hz, " << setup.channels << " channel(s)");
        auto processor = preparedProcessor (setup.channels, setup.rate, 256);
        juce::AudioBuffer<float> buffer (setup.channels, 256);
        juce::MidiBuffer midi;
        juce::Random random (7);

        // Two seconds of blocks: every control runs over its range at its own pace, freeze
        // and bypass flip, and the host pokes a value that is not a number into the tree.
        const int blocks = (int) (2.0 * setup.rate / 256.0);
        for (int block = 0; block < blocks; ++block)
        {
            const float position = (float) block / (float) blocks;
            for (int k = 0; k < 8; ++k)
            {
                const float phase = std::fmod (position * (float) (k + 2), 1.0f);
                setNormalised (*processor, floats[k], phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f);
            }
            setNormalised (*processor, ParameterIds::freeze, (block / 40) % 2 == 1 ? 1.0f : 0.0f);
            setNormalised (*processor, ParameterIds::bypass, block % 97 == 50 ? 1.0f : 0.0f);
            if (block % 61 == 30)
                processor->apvts.getRawParameterValue (ParameterIds::mix)->store (std::nanf (""));

            fillWithNoise (buffer, random);
            render (*processor, buffer, midi);
        }

        // Then a silent tail: the denormal guard and the decaying lines at work.
        for (int block = 0; block < 200; ++block)
        {
            buffer.clear();
            render (*processor, buffer, midi);
        }
    }
}

TEST (RealtimeSanitizer, RestartingTheDeviceThenRenderingMakesNoUnsafeCall)
{
    // A device restart (release, prepare at another rate) happens outside the callback; the
    // first blocks after it must still be clean.
    auto processor = preparedProcessor (2, 44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    juce::Random random (3);

    for (const double rate : { 96000.0, 22050.0, 48000.0 })
    {
        processor->releaseResources();
        processor->prepareToPlay (rate, 512);
        for (int block = 0; block < 8; ++block)
        {
            fillWithNoise (buffer, random);
            render (*processor, buffer, midi);
        }
    }
}

// The job's own proof that it works: without these, a sanitizer that silently checked
// nothing would pass every case above.
TEST (RealtimeSanitizerDeathTest, AnAllocationOnTheAudioThreadIsCaught)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    auto processor = preparedProcessor (2, 48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    buffer.clear();

    EXPECT_DEATH (renderAndAllocate (*processor, buffer, midi),
                  "real-time unsafe function `(malloc|calloc|posix_memalign)`");
}

TEST (RealtimeSanitizerDeathTest, ALockOnTheAudioThreadIsCaught)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    auto processor = preparedProcessor (2, 48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    buffer.clear();

    EXPECT_DEATH (renderAndLock (*processor, buffer, midi),
                  "real-time unsafe function `pthread_mutex_lock`");
}
} // namespace
