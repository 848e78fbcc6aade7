/*
 * Helpers that drive the processor the way a host does. Parameter writes go through setValue and
 * then the listeners. Preparing sets the bus layout and play configuration before prepareToPlay. A
 * whole buffer is rendered in blocks that are cut where scheduled changes fall, and the output is
 * scanned for samples that are non-finite, subnormal or out of range. AudioThread starts its
 * worker in the constructor and processes noise blocks under the callback lock until stop clears
 * the running flag and joins. Its counters are atomics that the test thread reads while pumping
 * messages.
 */
#include "HostSupport.h"

#include "support/MessagePump.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace htest
{
juce::RangedAudioParameter& parameter (VellomarAudioProcessor& processor, const char* id)
{
    // An unknown id gives null here; throwing turns a misspelt id into a test error instead of a
    // null dereference.
    auto* p = processor.apvts.getParameter (id);
    if (p == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *p;
}

void hostWrite (juce::AudioProcessorParameter& p, float normalised)
{
    p.setValue (normalised);
    // Listeners get the number as written, not what the parameter stored, so a value the parameter
    // adjusts or refuses still reaches them unchanged.
    p.sendValueChangedMessageToListeners (normalised);
}

void hostWrite (VellomarAudioProcessor& processor, const char* id, float normalised)
{
    hostWrite (parameter (processor, id), normalised);
}

bool prepare (juce::AudioProcessor& processor, int channels, double sampleRate, int blockSize)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    // A refused layout returns before the play configuration is touched, so callers can assert on
    // the result.
    if (! processor.setBusesLayout ({ { set }, { set } }))
        return false;

    processor.setPlayConfigDetails (channels, channels, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    return true;
}

void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float amplitude, int start, int length)
{
    // A negative length means up to the end: in a 100-sample buffer from start 30, 70 samples are
    // filled.
    if (length < 0)
        length = buffer.getNumSamples() - start;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        auto* data = buffer.getWritePointer (c);
        for (int i = start; i < start + length; ++i)
            data[i] = amplitude * (random.nextFloat() * 2.0f - 1.0f);
    }
}

juce::AudioBuffer<float> render (VellomarAudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                 int blockSize, const std::vector<Change>& changes)
{
    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;
    const int total = output.getNumSamples();
    const int channels = output.getNumChannels();
    size_t next = 0;

    for (int start = 0; start < total;)
    {
        // Every change due at or before this block's first sample is written before the block
        // runs, including those at sample 0.
        while (next < changes.size() && changes[next].sample <= start)
        {
            hostWrite (processor, changes[next].id, changes[next].normalised);
            ++next;
        }

        int length = std::min (blockSize, total - start);
        // Shortens the block so that it ends exactly where the next change falls. With blocks of
        // 64, a change at 100 and start at 64, the length is min(64, 36) = 36, and the change is
        // written before the block at 100.
        if (next < changes.size())
            length = std::min (length, changes[next].sample - start);

        // A view of the host's buffer from this block's first sample: no copy, no memory.
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), channels, start, length);
        processor.processBlock (block, midi);
        start += length;
    }

    return output;
}

bool isClean (float sample) noexcept
{
    // Subnormals count as unclean alongside NaN and infinities.
    return std::isfinite (sample) && std::fpclassify (sample) != FP_SUBNORMAL;
}

testing::AssertionResult cleanAndBounded (const juce::AudioBuffer<float>& buffer, float bound, int start, int length)
{
    if (length < 0)
        length = buffer.getNumSamples() - start;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        const auto* data = buffer.getReadPointer (c);
        for (int i = start; i < start + length; ++i)
        {
            if (! isClean (data[i]))
                return testing::AssertionFailure() << "channel " << c << " sample " << i << " is " << data[i];
            if (std::abs (data[i]) > bound)
                return testing::AssertionFailure() << "channel " << c << " sample " << i << " is " << data[i]
                                                   << ", beyond +-" << bound;
        }
    }
    return testing::AssertionSuccess();
}

double rms (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    double sum = 0.0;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = start; i < start + length; ++i)
            sum += (double) buffer.getSample (c, i) * (double) buffer.getSample (c, i);
    // The max with 1 keeps an empty stretch or buffer from dividing by zero; it then gives 0.
    return std::sqrt (sum / std::max (1, length * buffer.getNumChannels()));
}

int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Buffers of different shape are reported as differing at sample 0.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return 0;

    int first = -1;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (c, i) != b.getSample (c, i))
            {
                // The break stops each channel at its own first mismatch, and the minimum over all
                // channels is kept.
                if (first < 0 || i < first)
                    first = i;
                break;
            }
    return first;
}

//==============================================================================
AudioThread::AudioThread (juce::AudioProcessor& p, int channels, int blockSize, std::function<void (int)> before)
    : processor (p), buffer (channels, blockSize), beforeBlock (std::move (before))
{
    thread = std::thread ([this] { run(); });
}

AudioThread::~AudioThread()
{
    // Joining here ends the worker before the members it uses are destroyed.
    stop();
}

void AudioThread::stop()
{
    running = false;
    if (thread.joinable())
        thread.join();
}

bool AudioThread::waitForBlocks (int count, int timeoutMilliseconds)
{
    // The target is counted from now, so blocks processed before the call do not count.
    const int target = blocks() + count;
    return vtest::pumpUntil ([this, target] { return blocks() >= target; }, timeoutMilliseconds);
}

std::string AudioThread::firstBadSample() const
{
    std::ostringstream text;
    text << "first in block " << firstBadBlock.load() << ": " << firstBadValue.load();
    return text.str();
}

void AudioThread::run()
{
    juce::Random random (1234);
    juce::MidiBuffer midi;

    // The flag is checked only between blocks, so stop waits for the block in progress to finish.
    for (int block = 0; running.load(); ++block)
    {
        if (beforeBlock)
            beforeBlock (block);

        fillNoise (buffer, random, 0.8f);
        {
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }

        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const float s = buffer.getSample (c, i);
                // A bypassed block passes the input through, so 1 bounds both.
                if (! isClean (s) || std::abs (s) > 1.0f)
                {
                    // The post-increment returns the old count, so only the first bad sample's
                    // value and block are recorded.
                    if (bad++ == 0)
                    {
                        firstBadValue = s;
                        firstBadBlock = block;
                    }
                }
            }

        // Counted after the scan, so waitForBlocks only sees blocks whose samples have already
        // been checked.
        ++processed;
    }
}
} // namespace htest
