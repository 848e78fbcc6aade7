#include "engine/WallEngine.h"

#include "engine/ShifterBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vl
{
namespace
{
// Per-layer constants, in stacking order: layer 0 sounds first, layer 7 last.
constexpr float kLayerSemitone[] = { 0.0f, -12.0f, 0.0f, -24.0f, 12.0f, 0.0f, -12.0f, 24.0f };
constexpr float kLayerPan[] = { 0.0f, -0.85f, 0.85f, -0.45f, 0.45f, -0.65f, 0.65f, 0.2f };
constexpr float kLayerDetune[] = { 0.15f, -1.0f, 0.7f, -0.5f, 0.85f, -0.35f, 0.55f, -0.75f };
constexpr float kLayerSpread[] = { 0.0f, 0.5f, 0.75f, 1.0f, 0.3f, 0.6f, 0.85f, 0.45f };
constexpr double kLayerGrainMs[] = { 80.0, 94.0, 108.0, 122.0, 136.0, 150.0, 164.0, 178.0 };
constexpr float kLayerLfoRate[] = { 0.6f, 0.68f, 0.76f, 0.84f, 0.92f, 1.0f, 1.08f, 1.16f };

constexpr int kLayers = WallEngine::numLayers;

// Samples per chunk of the block-processing passes (the stack scratch is sized by it).
constexpr int kChunk = 64;

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// Ramp times in seconds. Kept in double: JUCE floors sampleRate × time in double, and a
// float 0.02 would give one sample less at 44100 Hz.
constexpr double kRampSeconds = 0.02;
constexpr double kValveRampSeconds = 0.12;
constexpr double kFreezeRampSeconds = 0.05;

constexpr double kMaxSpreadMs = 180.0;
constexpr double kFreezeSeconds = 1.4;
constexpr double kMinGrainSamples = 256.0;
constexpr int kMinFreezeSamples = 2048;

// A target equal to the present one within float tolerance changes nothing, so a host that
// resends the same value every block never restarts a running ramp. (JUCE 7's smoother
// only ignores an exactly equal target; the tolerance is applied here.)
bool sameTarget (float a, float b) noexcept
{
    const float diff = std::fabs (a - b);
    return diff <= std::numeric_limits<float>::min()
        || diff <= std::numeric_limits<float>::epsilon() * std::max (std::fabs (a), std::fabs (b));
}

void setTarget (juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& s, float value) noexcept
{
    if (! sameTarget (value, s.getTargetValue()))
        s.setTargetValue (value);
}

// The engine's door: the limits within which each control is taken. The parameters' ranges
// (plenk 1 to 8, freeze 0 or 1, the others 0 to 1) lie inside them, so nothing the
// processor hands in is changed; beyond them:
// - plenk 0 to 8: at 8 every layer sounds at full gain and at 0 none does, so no stack
//   changes;
// - width -8 to 8: every panned layer sits at a hard side from a width of 5 on;
// - drive 0 to 8: a drive of 0.0001 or less is no drive at all;
// - freeze 0 to 1: any value below 0 records and plays nothing, as 0 does;
// - detune, span, valve, mix and drift -8 to 8, eight times their ranges. Span, detune and
//   drift set the pitch ratios, which stay below 2^17 so every shifter's delay stays
//   finite; valve sets the spread delay, at most eight line lengths, so a read position
//   wraps into the line in at most nine steps. Far beyond, a ratio overflows to infinity
//   and a delay to not-a-number, or a read position moves so far that adding a line
//   length no longer changes it and the wrap never ends.
struct Limits
{
    float low, high;
};

constexpr Limits kPlenkLimits { 0.0f, 8.0f };
constexpr Limits kWideLimits { -8.0f, 8.0f };
constexpr Limits kDriveLimits { 0.0f, 8.0f };
constexpr Limits kFreezeLimits { 0.0f, 1.0f };

// Infinities go to the nearer limit; a value that is not a number keeps the present target.
void setTargetAtDoor (juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& s, float value, Limits limits) noexcept
{
    if (! std::isnan (value))
        setTarget (s, std::clamp (value, limits.low, limits.high));
}

// An input sample as the engine reads it: not finite or beyond the largest input, it is 0.
inline float usableSample (float x) noexcept
{
    return std::fabs (x) <= WallEngine::largestInput ? x : 0.0f;
}

// Remembers the exact bits of a control value, so that whatever is derived from it is
// recomputed only when it changes. Comparing bits (not values) keeps -0, +0 and NaN apart,
// so a cached result is always the one a fresh computation would give.
class ValueKey
{
public:
    bool changed (float v) noexcept
    {
        std::uint32_t b;
        std::memcpy (&b, &v, sizeof b);
        if (valid && b == bits)
            return false;
        bits = b;
        valid = true;
        return true;
    }

private:
    std::uint32_t bits = 0;
    bool valid = false;
};

float softClip (float y) noexcept
{
    if (y > 0.7f)
        return 0.7f + 0.3f * std::tanh ((y - 0.7f) / 0.3f);
    if (y < -0.7f)
        return -0.7f + 0.3f * std::tanh ((y + 0.7f) / 0.3f);
    return y;
}

// One tap of the freeze loop, linear between an index and the next (0 after the last).
float readLoop (const float* loop, int size, float pos) noexcept
{
    int i = static_cast<int> (pos);
    const float frac = pos - static_cast<float> (i);
    if (i >= size)
        i -= size;
    int j = i + 1;
    if (j >= size)
        j = 0;
    return loop[i] + frac * (loop[j] - loop[i]);
}
} // namespace

void WallEngine::prepare (double newSampleRate, int, int)
{
    if (! isUsableSampleRate (newSampleRate))
    {
        // Unprepared: with no lines, process() leaves every block alone.
        for (auto& s : shifters)
        {
            std::vector<float>().swap (s.buf);
            s.size = 0;
            s.writePos = 0;
            s.delay = 0.0f;
        }
        std::vector<float>().swap (inputDelay);
        std::vector<float>().swap (freezeL);
        std::vector<float>().swap (freezeR);
        inputDelaySize = inputDelayWrite = 0;
        freezeSize = freezeWrite = 0;
        outputLevel.store (0.0f);
        return;
    }

    sampleRate = newSampleRate;

    for (int k = 0; k < kLayers; ++k)
    {
        auto& s = shifters[static_cast<size_t> (k)];
        const float grain = static_cast<float> (std::max (sampleRate * kLayerGrainMs[k] / 1000.0, kMinGrainSamples));
        const int lineSize = 2 * static_cast<int> (std::ceil (grain)) + 8;
        s.grainLen = grain;
        s.buf.assign (static_cast<size_t> (lineSize), 0.0f);
        s.size = lineSize;
        s.writePos = 0;
        s.delay = 0.0f;
    }

    auto snap = [this] (auto& smoother, double rampSeconds, float value) {
        smoother.reset (sampleRate, rampSeconds);
        smoother.setCurrentAndTargetValue (value);
    };
    snap (plenkSmooth, kRampSeconds, 1.0f);
    snap (detuneSmooth, kRampSeconds, 0.0f);
    snap (spanSmooth, kRampSeconds, 0.0f);
    snap (valveSmooth, kValveRampSeconds, 0.0f);
    snap (widthSmooth, kRampSeconds, 0.5f);
    snap (mixSmooth, kRampSeconds, 1.0f);
    snap (driveSmooth, kRampSeconds, 0.0f);
    snap (driftSmooth, kRampSeconds, 0.0f);
    snap (freezeSmooth, kFreezeRampSeconds, 0.0f);

    maxSpreadSamples = sampleRate * kMaxSpreadMs / 1000.0;
    inputDelaySize = static_cast<int> (std::ceil (maxSpreadSamples)) + 8;
    inputDelay.assign (static_cast<size_t> (inputDelaySize), 0.0f);
    inputDelayWrite = 0;

    freezeSize = std::max (static_cast<int> (sampleRate * kFreezeSeconds), kMinFreezeSamples);
    freezeL.assign (static_cast<size_t> (freezeSize), 0.0f);
    freezeR.assign (static_cast<size_t> (freezeSize), 0.0f);
    freezeWrite = 0;
    freezeRead = 0.0f;
    frozenLatched = false;

    for (int k = 0; k < kLayers; ++k)
        lfoPhase[static_cast<size_t> (k)] = static_cast<float> (k) / 8.0f;

    outputLevel.store (0.0f);
    dcPrevInL = dcPrevInR = 0.0f;
    dcPrevOutL = dcPrevOutR = 0.0f;
}

void WallEngine::setParameters (float plenk, float detune, float span, float valve, float width,
                                float mix, float drive, float drift, float freeze) noexcept
{
    setTargetAtDoor (plenkSmooth, plenk, kPlenkLimits);
    setTargetAtDoor (detuneSmooth, detune, kWideLimits);
    setTargetAtDoor (spanSmooth, span, kWideLimits);
    setTargetAtDoor (valveSmooth, valve, kWideLimits);
    setTargetAtDoor (widthSmooth, width, kWideLimits);
    setTargetAtDoor (mixSmooth, mix, kWideLimits);
    setTargetAtDoor (driveSmooth, drive, kDriveLimits);
    setTargetAtDoor (driftSmooth, drift, kWideLimits);
    setTargetAtDoor (freezeSmooth, freeze, kFreezeLimits);
}

// What a block keeps from one chunk to the next, step by step: what was last derived from
// each control. Everything derived from a control alone is worked out again only when that
// control's smoothed value changes: while a smoother is not ramping, these stay as they are.
struct WallEngine::PitchCache
{
    ValueKey spanKey, detuneKey;
    lane::Floats semiSpan {}, detuneCents {};
    lane::Floats steadyRatio {}; // the ratios without drift
    bool steadyRatioValid = false;
};

struct WallEngine::LayerCache
{
    ValueKey valveKey, plenkKey, widthKey;
    lane::Floats spreadDelay {}, gain {}, panL {}, panR {};
    float norm = 0.0f;
};

struct WallEngine::ChainCache
{
    ValueKey mixKey;
    float mixDry = 0.0f, mixWet = 0.0f;
    double energy = 0.0; // the wet signal's, for the meter
};

// One chunk of the block, and the scratch its steps hand on to each other. It lives on the
// stack and is left uninitialised: every step writes what a later one reads.
struct WallEngine::Chunk
{
    float* left;
    float* right; // nullptr on a mono buffer
    int len;

    enum { cPlenk, cDetune, cSpan, cValve, cWidth, cMix, cDrive, cDrift, cFreeze, numControls };
    alignas (16) float controls[numControls][kChunk];
    alignas (16) float ratios[kChunk][kLayers];
    alignas (16) float wobble[kChunk][kLayers];
    bool drifting[kChunk];
    float wetL[kChunk], wetR[kChunk];
};

// One sample that is not a number (or infinite, or absurdly large) would spread through the
// lines and filters and silence the effect for good; it is read as 0, so the effect goes on
// as if the input had been silent there. Both later reads of the input (the spread line and
// the dry path) see the value written back here, and the output overwrites it anyway.
forcedinline void WallEngine::readInput (Chunk& c) noexcept
{
    for (int n = 0; n < c.len; ++n)
        c.left[n] = usableSample (c.left[n]);
    if (c.right != nullptr)
        for (int n = 0; n < c.len; ++n)
            c.right[n] = usableSample (c.right[n]);
}

// The smoothers are independent, so each runs through the chunk alone.
forcedinline void WallEngine::advanceControls (Chunk& c) noexcept
{
    auto advance = [len = c.len] (auto& smoother, float* out) {
        for (int n = 0; n < len; ++n)
            out[n] = smoother.getNextValue();
    };
    advance (plenkSmooth, c.controls[Chunk::cPlenk]);
    advance (detuneSmooth, c.controls[Chunk::cDetune]);
    advance (spanSmooth, c.controls[Chunk::cSpan]);
    advance (valveSmooth, c.controls[Chunk::cValve]);
    advance (widthSmooth, c.controls[Chunk::cWidth]);
    advance (mixSmooth, c.controls[Chunk::cMix]);
    advance (driveSmooth, c.controls[Chunk::cDrive]);
    advance (driftSmooth, c.controls[Chunk::cDrift]);
    advance (freezeSmooth, c.controls[Chunk::cFreeze]);
}

// The drift oscillators: a sample's layers use the phases from before its own step.
forcedinline void WallEngine::runDriftOscillators (Chunk& c) noexcept
{
    const float inc = static_cast<float> (0.15 / sampleRate);
    float lfoStep[kLayers], phase[kLayers];
    for (int k = 0; k < kLayers; ++k)
    {
        lfoStep[k] = inc * kLayerLfoRate[k];
        phase[k] = lfoPhase[static_cast<size_t> (k)];
    }

    for (int n = 0; n < c.len; ++n)
    {
        // With no drift the drift term is a signed zero, which cannot change a ratio.
        c.drifting[n] = c.controls[Chunk::cDrift][n] * 22.0f != 0.0f;
        if (c.drifting[n])
            for (int k = 0; k < kLayers; ++k)
                c.wobble[n][k] = std::sin (kTwoPi * phase[k]);

        for (int k = 0; k < kLayers; ++k)
        {
            phase[k] += lfoStep[k];
            if (phase[k] >= 1.0f)
                phase[k] -= 1.0f;
        }
    }

    for (int k = 0; k < kLayers; ++k)
        lfoPhase[static_cast<size_t> (k)] = phase[k];
}

// The pitch ratios: the exponents first, then the base-2 exponentials in one run.
forcedinline void WallEngine::computePitchRatios (PitchCache& cache, Chunk& c) noexcept
{
    for (int n = 0; n < c.len; ++n)
    {
        const float span = c.controls[Chunk::cSpan][n];
        const float detune = c.controls[Chunk::cDetune][n];
        if (cache.spanKey.changed (span))
        {
            cache.semiSpan = lane::fromLanes ([span] (int k) { return kLayerSemitone[k] * span; });
            cache.steadyRatioValid = false;
        }
        if (cache.detuneKey.changed (detune))
        {
            cache.detuneCents = lane::fromLanes ([detune] (int k) { return 28.0f * (detune * kLayerDetune[k]); });
            cache.steadyRatioValid = false;
        }

        if (c.drifting[n])
        {
            const float driftDepth = c.controls[Chunk::cDrift][n] * 22.0f;
            const lane::Floats cents = cache.detuneCents + driftDepth * lane::load8 (c.wobble[n]);
            lane::store8 ((cache.semiSpan + cents / 100.0f) / 12.0f, c.ratios[n]);
        }
        else
        {
            if (! cache.steadyRatioValid)
            {
                const lane::Floats octaves = (cache.semiSpan + cache.detuneCents / 100.0f) / 12.0f;
                cache.steadyRatio = lane::fromLanes ([&octaves] (int k) { return std::exp2 (octaves[k]); });
                cache.steadyRatioValid = true;
            }
            lane::store8 (cache.steadyRatio, c.ratios[n]);
        }
    }
    for (int n = 0; n < c.len; ++n)
        if (c.drifting[n])
            for (int k = 0; k < kLayers; ++k)
                c.ratios[n][k] = std::exp2 (c.ratios[n][k]);
}

// The layers: spread line, grain shifters, stacking and panning, up to the wet pair.
forcedinline void WallEngine::renderLayers (ShifterBank& bank, LayerCache& cache, Chunk& c) noexcept
{
    float* const spreadLine = inputDelay.data();
    const int spreadSize = inputDelaySize;
    const float spreadSizeF = static_cast<float> (spreadSize);
    const float spreadScale = static_cast<float> (maxSpreadSamples);
    int spreadWrite = inputDelayWrite;

    for (int n = 0; n < c.len; ++n)
    {
        const float dryL = c.left[n];
        const float dryR = c.right != nullptr ? c.right[n] : dryL;
        spreadLine[spreadWrite] = (dryL + dryR) * 0.5f;

        const float valve = c.controls[Chunk::cValve][n];
        if (cache.valveKey.changed (valve))
        {
            const float maxDelay = valve * spreadScale;
            cache.spreadDelay = lane::fromLanes ([maxDelay] (int k) { return kLayerSpread[k] * maxDelay; });
        }

        const float plenk = c.controls[Chunk::cPlenk][n];
        if (cache.plenkKey.changed (plenk))
        {
            cache.gain = lane::fromLanes ([plenk] (int k) { return std::clamp (plenk - static_cast<float> (k), 0.0f, 1.0f); });
            float sumG = 0.0f;
            for (int k = 0; k < kLayers; ++k)
                if (cache.gain[k] > 0.0f)
                    sumG += cache.gain[k];
            cache.norm = sumG > 0.0f ? 1.0f / std::sqrt (sumG) : 0.0f;
        }

        const float width = c.controls[Chunk::cWidth][n];
        if (cache.widthKey.changed (width))
        {
            auto angle = [width] (int k) {
                const float pos = width * kLayerPan[k];
                return pos < -1.0f ? 0.0f : (std::min (pos, 1.0f) + 1.0f) * 0.5f * kHalfPi;
            };
            cache.panL = lane::fromLanes ([&angle] (int k) { return std::cos (angle (k)); });
            cache.panR = lane::fromLanes ([&angle] (int k) { return std::sin (angle (k)); });
        }

        // Each layer reads the spread line at its own delay; a delay of 0 reads the
        // sample just written.
        lane::Floats readPos = static_cast<float> (spreadWrite) - cache.spreadDelay;
        readPos = lane::select (readPos < 0.0f, readPos + spreadSizeF, readPos);
        while (lane::any (readPos < 0.0f)) // only with valve far beyond its range
            readPos = lane::select (readPos < 0.0f, readPos + spreadSizeF, readPos);
        if (lane::any (readPos >= 2.0f * spreadSizeF)) // only with valve far below its range
            readPos = lane::fromLanes ([&readPos, spreadSizeF] (int k) {
                // Taken modulo the line length, exactly, so the index lies in the line.
                return readPos[k] >= 2.0f * spreadSizeF ? std::fmod (readPos[k], spreadSizeF) : readPos[k];
            });

        const lane::Ints whole = lane::truncate (readPos);
        const lane::Floats fr = readPos - lane::toFloats (whole);
        const lane::Ints i0 = lane::select (whole >= spreadSize, whole - spreadSize, whole);
        lane::Floats here, after;
        if (lane::any (i0 + 3 >= spreadSize))
        {
            // Near the end of the line the next sample is the line's first.
            const lane::Ints i1 = lane::select (i0 + 1 >= spreadSize, lane::Ints {}, i0 + 1);
            here = lane::fromLanes ([&] (int k) { return spreadLine[i0[k]]; });
            after = lane::fromLanes ([&] (int k) { return spreadLine[i1[k]]; });
        }
        else
        {
            lane::Float4 unused2, unused3;
            lane::transpose (lane::load4 (spreadLine + i0[0]), lane::load4 (spreadLine + i0[1]),
                             lane::load4 (spreadLine + i0[2]), lane::load4 (spreadLine + i0[3]),
                             here.lo, after.lo, unused2, unused3);
            lane::transpose (lane::load4 (spreadLine + i0[4]), lane::load4 (spreadLine + i0[5]),
                             lane::load4 (spreadLine + i0[6]), lane::load4 (spreadLine + i0[7]),
                             here.hi, after.hi, unused2, unused3);
        }
        const lane::Floats layerIn = here + fr * (after - here);

        // Every shifter runs on every sample, sounding or not, so its line stays current.
        const lane::Floats layerOut = bank.process (layerIn, lane::load8 (c.ratios[n]));
        const lane::Floats toLeft = cache.gain * layerOut * cache.panL;
        const lane::Floats toRight = cache.gain * layerOut * cache.panR;

        float sumL = 0.0f, sumR = 0.0f;
        for (int k = 0; k < kLayers; ++k)
        {
            if (cache.gain[k] > 0.0f)
            {
                sumL += toLeft[k];
                sumR += toRight[k];
            }
        }

        c.wetL[n] = sumL * cache.norm;
        c.wetR[n] = sumR * cache.norm;

        if (++spreadWrite >= spreadSize)
            spreadWrite = 0;
    }

    inputDelayWrite = spreadWrite;
}

// Per channel: drive, freeze, mix, DC blocker, soft clip and the meter's energy.
forcedinline void WallEngine::runChannelChain (ChainCache& cache, Chunk& c) noexcept
{
    float* const loopL = freezeL.data();
    float* const loopR = freezeR.data();
    const float fs = static_cast<float> (freezeSize);
    float dcInL = dcPrevInL, dcInR = dcPrevInR, dcOutL = dcPrevOutL, dcOutR = dcPrevOutR;
    double energy = cache.energy;

    for (int n = 0; n < c.len; ++n)
    {
        const float drive = c.controls[Chunk::cDrive][n];
        const float freeze = c.controls[Chunk::cFreeze][n];
        const float mix = c.controls[Chunk::cMix][n];
        float wetL = c.wetL[n];
        float wetR = c.wetR[n];

        if (drive > 0.0001f)
        {
            const float q = 1.0f + 3.0f * drive;
            wetL = wetL + drive * (std::tanh (q * wetL) - wetL);
            wetR = wetR + drive * (std::tanh (q * wetR) - wetR);
        }

        if (freeze < 0.5f)
        {
            loopL[freezeWrite] = wetL;
            loopR[freezeWrite] = wetR;
            if (++freezeWrite >= freezeSize)
                freezeWrite = 0;
            frozenLatched = false;
        }
        else if (! frozenLatched)
        {
            // Playback always starts at the top of the loop.
            freezeRead = 0.0f;
            frozenLatched = true;
        }

        if (freeze > 0.0001f)
        {
            const float p = freezeRead;
            float p2 = p + fs / 2.0f;
            if (p2 >= fs)
                p2 -= fs;

            const float w1 = 1.0f - std::fabs (2.0f * p / fs - 1.0f);
            const float w2 = 1.0f - std::fabs (2.0f * p2 / fs - 1.0f);

            const float frozenL = readLoop (loopL, freezeSize, p) * w1 + readLoop (loopL, freezeSize, p2) * w2;
            const float frozenR = readLoop (loopR, freezeSize, p) * w1 + readLoop (loopR, freezeSize, p2) * w2;

            wetL = (1.0f - freeze) * wetL + freeze * frozenL;
            wetR = (1.0f - freeze) * wetR + freeze * frozenR;

            float next = p + 1.0f;
            if (next >= fs)
                next -= fs;
            freezeRead = next;
        }

        if (cache.mixKey.changed (mix))
        {
            const float a = mix * kHalfPi;
            cache.mixDry = std::cos (a);
            cache.mixWet = std::sin (a);
        }

        const float dryL = c.left[n];
        const float dryR = c.right != nullptr ? c.right[n] : dryL;
        const float outL = dryL * cache.mixDry + wetL * cache.mixWet;
        const float outR = dryR * cache.mixDry + wetR * cache.mixWet;

        const float yL = outL - dcInL + 0.9995f * dcOutL;
        const float yR = outR - dcInR + 0.9995f * dcOutR;
        dcInL = outL;
        dcInR = outR;
        dcOutL = yL;
        dcOutR = yR;

        c.left[n] = softClip (yL);
        if (c.right != nullptr)
            c.right[n] = softClip (yR);

        // The meter counts the right wet value on a mono buffer too.
        energy += static_cast<double> (wetL * wetL + wetR * wetR);
    }

    dcPrevInL = dcInL;
    dcPrevInR = dcInR;
    dcPrevOutL = dcOutL;
    dcPrevOutR = dcOutR;
    cache.energy = energy;
}

// The meter moves a quarter of the way towards this block's level.
forcedinline void WallEngine::moveMeter (double energy, int numSamples) noexcept
{
    const double rms = std::sqrt (energy / static_cast<double> (std::max (numSamples, 1)));
    const float level = std::clamp (static_cast<float> (rms) * 1.6f, 0.0f, 1.0f);
    const float old = outputLevel.load();
    outputLevel.store (old + (level - old) * 0.25f);
}

void WallEngine::process (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();
    if (numChannels <= 0 || numSamples <= 0)
        return;

    // Never prepared: there are no lines to run.
    if (inputDelaySize <= 0 || freezeSize <= 0 || shifters[0].size <= 0)
        return;

    float* const left = buffer.getWritePointer (0);
    float* const right = numChannels > 1 ? buffer.getWritePointer (1) : nullptr;

    ShifterBank bank;
    bank.load (shifters);
    PitchCache pitch;
    LayerCache layers;
    ChainCache chain;

    // The block is rendered in chunks, each in steps: input, controls, drift oscillators,
    // pitch ratios, layers, then the per-channel chain. Every sample still sees exactly the
    // operations, values and order it would in a single per-sample loop (no step feeds an
    // earlier one within a sample); grouping the library calls apart from the vector work
    // keeps each step tight. The steps are forced inline and each keeps a small cache of
    // its own, so the compiler holds them in registers as it would locals of one long
    // function (one structure for all of them cost about one percent more instructions).
    Chunk chunk;
    for (int start = 0; start < numSamples; start += kChunk)
    {
        chunk.left = left + start;
        chunk.right = right != nullptr ? right + start : nullptr;
        chunk.len = std::min (kChunk, numSamples - start);

        readInput (chunk);
        advanceControls (chunk);
        runDriftOscillators (chunk);
        computePitchRatios (pitch, chunk);
        renderLayers (bank, layers, chunk);
        runChannelChain (chain, chunk);
    }

    bank.store (shifters);
    moveMeter (chain.energy, numSamples);
}
} // namespace vl
