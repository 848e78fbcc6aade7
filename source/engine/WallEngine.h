#pragma once

#include <array>
#include <atomic>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/GrainShifter.h"

namespace vl
{
class ShifterBank;

// The effect's whole signal processing: turns a mono or stereo block, in place, into a
// wall of up to eight pitch-shifted, time-spread, panned layers, with saturation, a
// freeze loop, an equal-power dry/wet mix, DC blocking, soft clipping and an output meter.
//
// prepare() is the only place memory is taken; setParameters() and process() allocate
// nothing and take no lock. outputLevel is the only member another thread may read.
class WallEngine
{
public:
    // Sample rates the engine can run at: from 1 Hz (below it the drift oscillators' step
    // overflows) to 1 MHz (above it the lines would take hundreds of megabytes, and the
    // loop length in samples would eventually overflow an int). Not a number is not usable.
    static constexpr double minSampleRate = 1.0;
    static constexpr double maxSampleRate = 1.0e6;
    static constexpr bool isUsableSampleRate (double rate) noexcept
    {
        return rate >= minSampleRate && rate <= maxSampleRate;
    }

    // Sizes and clears every line for the sample rate and snaps the controls to their
    // start values. The block size and channel count are not needed: any block length works.
    // A rate that is not usable leaves the engine unprepared, its lines released.
    void prepare (double sampleRate, int blockSize, int numChannels);

    // The controls for the coming block: plain parameter values. Each is taken as a finite
    // number within limits the engine can handle (see WallEngine.cpp; the parameters'
    // ranges lie inside them), and a value that is not a number leaves its control where it
    // is. Each one ramps in (20 ms, valve 120 ms, freeze 50 ms); handing the same value
    // again leaves a running ramp alone.
    void setParameters (float plenk, float detune, float span, float valve, float width,
                        float mix, float drive, float drift, float freeze) noexcept;

    // Renders one block in place: channel 0 is left, channel 1 (if any) right, further
    // channels are left untouched. Does nothing on an engine that was never prepared.
    // An input sample that is not finite, or beyond +-largestInput, is read as 0.
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    // Far beyond any signal (some 400 dB over full scale), yet small enough that no sum,
    // square or filter state inside the engine can overflow to infinity and then turn into
    // not-a-number for good.
    static constexpr float largestInput = 1.0e20f;

    static constexpr int numLayers = 8;

    std::array<GrainShifter, numLayers> shifters {};
    std::array<float, numLayers> lfoPhase {};

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> plenkSmooth, detuneSmooth, spanSmooth,
        valveSmooth, widthSmooth, mixSmooth, driveSmooth, driftSmooth, freezeSmooth;

    // Output meter, 0 to 1: a smoothed, scaled RMS of the wet signal, moved once per block.
    std::atomic<float> outputLevel { 0.0f };

    float dcPrevInL = 0.0f, dcPrevInR = 0.0f;
    float dcPrevOutL = 0.0f, dcPrevOutR = 0.0f;

    double sampleRate = 44100.0;

    std::vector<float> inputDelay;
    int inputDelaySize = 0;
    int inputDelayWrite = 0;
    double maxSpreadSamples = 0.0;

    std::vector<float> freezeL, freezeR;
    int freezeSize = 0;
    int freezeWrite = 0;
    float freezeRead = 0.0f;
    bool frozenLatched = false; // set when the smoothed freeze first reaches 0.5, cleared below it

private:
    // process() renders a block in chunks, each in steps (WallEngine.cpp). A chunk's
    // scratch, and what the steps keep from one chunk to the next within a block.
    struct Chunk;
    struct PitchCache;
    struct LayerCache;
    struct ChainCache;

    static void readInput (Chunk&) noexcept;
    void advanceControls (Chunk&) noexcept;
    void runDriftOscillators (Chunk&) noexcept;
    static void computePitchRatios (PitchCache&, Chunk&) noexcept;
    void renderLayers (ShifterBank&, LayerCache&, Chunk&) noexcept;
    void runChannelChain (ChainCache&, Chunk&) noexcept;
    void moveMeter (double energy, int numSamples) noexcept;
};
} // namespace vl
