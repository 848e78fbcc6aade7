#pragma once

// What the host-grade tests share: a host's way of writing parameters and of cutting the
// audio into blocks, a sample scanner and an audio thread.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PluginProcessor.h"
#include "support/Parameters.h"

namespace htest
{
juce::RangedAudioParameter& parameter (VellomarAudioProcessor& processor, const char* id);

// Writes a normalised value the way JUCE's plug-in wrappers pass a host's automation on:
// the parameter's setValue, then its listeners (the parameter tree among them), without
// telling the host about its own change.
void hostWrite (juce::AudioProcessorParameter& parameter, float normalised);
void hostWrite (VellomarAudioProcessor& processor, const char* id, float normalised);

// Prepares the way a host does: bus layout, play configuration, then prepareToPlay.
// Returns false when the processor refuses the layout.
bool prepare (juce::AudioProcessor& processor, int channels, double sampleRate, int blockSize);

// Full-scale (or scaled) uniform noise from the given generator, on every channel.
void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float amplitude = 1.0f, int start = 0,
                int length = -1);

// A parameter change that a host hands over at a given sample of the stream.
struct Change
{
    int sample;
    const char* id;
    float normalised;
};

// Runs the whole input through the processor in blocks of blockSize, cutting a block where
// a change falls, as a host with sample-accurate automation does, and returns the output.
// The changes must be in sample order.
juce::AudioBuffer<float> render (VellomarAudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                 int blockSize, const std::vector<Change>& changes = {});

// Every sample finite, not subnormal and within +-bound.
testing::AssertionResult cleanAndBounded (const juce::AudioBuffer<float>& buffer, float bound, int start = 0,
                                          int length = -1);

bool isClean (float sample) noexcept;

// Root mean square over all channels of a stretch.
double rms (const juce::AudioBuffer<float>& buffer, int start, int length);

// First sample at which two buffers differ, or -1 when they are identical.
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

// An audio device's callback on a thread of its own: noise in, a block at a time, under the
// processor's callback lock as JUCE's processor player does it, until stopped. Counts the
// blocks and every sample that is not clean or out of bounds. An optional action runs on
// the audio thread before each block.
class AudioThread
{
public:
    AudioThread (juce::AudioProcessor& processor, int channels, int blockSize,
                 std::function<void (int block)> beforeBlock = {});
    ~AudioThread();

    void stop();

    // Waits (pumping messages) until at least this many more blocks have been processed.
    bool waitForBlocks (int count, int timeoutMilliseconds = 20000);

    int blocks() const noexcept { return processed.load(); }
    int badSamples() const noexcept { return bad.load(); }
    std::string firstBadSample() const;

private:
    void run();

    juce::AudioProcessor& processor;
    juce::AudioBuffer<float> buffer;
    std::function<void (int)> beforeBlock;
    std::atomic<bool> running { true };
    std::atomic<int> processed { 0 }, bad { 0 };
    std::atomic<float> firstBadValue { 0.0f };
    std::atomic<int> firstBadBlock { -1 };
    std::thread thread;
};
} // namespace htest
