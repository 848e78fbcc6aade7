#pragma once

// A deliberately plain, sample-by-sample model of the wall engine: every control value,
// gain, pan angle and ratio is worked out afresh on every sample, in the order the effect
// is defined, with its own linear smoother. The production engine hoists work out of its
// loop; the tests require its output to match this model bit for bit.

#include <array>
#include <vector>

namespace vtest
{
class ReferenceSmoother
{
public:
    void reset (double sampleRate, double rampSeconds, float value);
    void setTarget (float value);
    float next();

private:
    float current = 0.0f, target = 0.0f, step = 0.0f;
    int rampLength = 0, remaining = 0;
};

class ReferenceShifter
{
public:
    std::vector<float> buf;
    int size = 0;
    int writePos = 0;
    float grainLen = 2048.0f;
    float delay = 0.0f;
    float ratio = 1.0f;

    float processSample (float x);
};

class ReferenceWallEngine
{
public:
    void prepare (double sampleRate);
    void setParameters (float plenk, float detune, float span, float valve, float width,
                        float mix, float drive, float drift, float freeze);

    // A mono block passes right = nullptr, as the engine does for a one-channel buffer.
    void process (float* left, float* right, int numSamples);

    float outputLevel = 0.0f;

    // Exposed so tests can compare internal state after a run.
    std::array<ReferenceShifter, 8> shifters;
    std::array<float, 8> lfoPhase {};
    std::array<ReferenceSmoother, 9> smoothers;
    float dcPrevInL = 0, dcPrevInR = 0, dcPrevOutL = 0, dcPrevOutR = 0;
    double sampleRate = 44100.0;
    std::vector<float> inputDelay;
    int inputDelaySize = 0, inputDelayWrite = 0;
    double maxSpreadSamples = 0.0;
    std::vector<float> freezeL, freezeR;
    int freezeSize = 0, freezeWrite = 0;
    float freezeRead = 0.0f;
    bool frozenLatched = false;
};
} // namespace vtest
