/*
 * Serves as a plain per-sample model of the wall engine for the tests. Nine smoothed controls
 * drive eight grain pitch shifters, each fed from one shared mono input delay line at its own
 * spread. The voices are panned and summed with power normalisation, then optionally driven,
 * blended with a freeze loop, mixed equal-power with the dry input, DC-blocked and soft-clipped.
 * prepare must run before setParameters or process, because it sizes every buffer, resets the
 * smoothers and sets the LFO phases that process then advances.
 */
#include "ReferenceWallEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vtest
{
namespace
{
// Per-voice tables, indexed by shifter k from 0 to 7; the semitone entries are scaled by span
// before they become a pitch ratio.
const float semitone[8] = { 0, -12, 0, -24, 12, 0, -12, 24 };
const float pan[8] = { 0, -0.85f, 0.85f, -0.45f, 0.45f, -0.65f, 0.65f, 0.2f };
const float detuneFactor[8] = { 0.15f, -1.0f, 0.7f, -0.5f, 0.85f, -0.35f, 0.55f, -0.75f };
const float spread[8] = { 0, 0.5f, 0.75f, 1.0f, 0.3f, 0.6f, 0.85f, 0.45f };
const double grainMs[8] = { 80, 94, 108, 122, 136, 150, 164, 178 };
const float lfoRate[8] = { 0.6f, 0.68f, 0.76f, 0.84f, 0.92f, 1.0f, 1.08f, 1.16f };

// Folds any index, negative included, into the line: with n = 10, i = -1 gives (-1 + 10) % 10 = 9.
// The line must not be empty.
float wrapIndexRead (const std::vector<float>& line, int i)
{
    const int n = static_cast<int> (line.size());
    return line[static_cast<size_t> (((i % n) + n) % n)];
}
} // namespace

void ReferenceSmoother::reset (double sampleRate, double rampSeconds, float value)
{
    // The ramp length is floored to whole samples, so 0.02 s at 44100 Hz gives 882.
    rampLength = static_cast<int> (std::floor (sampleRate * rampSeconds));
    current = target = value;
    remaining = 0;
}

void ReferenceSmoother::setTarget (float value)
{
    // A target equal to the old one within float epsilon, relative to the larger magnitude, is
    // ignored, so a ramp already running is not restarted.
    const float diff = std::fabs (value - target);
    if (diff <= std::numeric_limits<float>::min()
        || diff <= std::numeric_limits<float>::epsilon() * std::max (std::fabs (value), std::fabs (target)))
        return;

    target = value;
    if (rampLength <= 0)
    {
        current = value;
        remaining = 0;
        return;
    }
    remaining = rampLength;
    // The step is taken from current, not the old target, so a retarget in mid-ramp carries on
    // from where the value is.
    step = (target - current) / static_cast<float> (remaining);
}

float ReferenceSmoother::next()
{
    if (remaining <= 0)
        return target;
    --remaining;
    // The last step lands exactly on target instead of adding step once more, so accumulated
    // rounding cannot leave current off by a little.
    if (remaining > 0)
        current += step;
    else
        current = target;
    return current;
}

float ReferenceShifter::processSample (float x)
{
    // Writing before reading lets a tap at delay 0 see this call's input.
    buf[static_cast<size_t> (writePos)] = x;

    // Inside the unison band the delay is left untouched, so the taps resume from it when the
    // ratio leaves the band.
    if (std::fabs (1.0f - ratio) < 0.0001f)
    {
        writePos = (writePos + 1) % size;
        return x;
    }

    const float L = grainLen;
    const float d = delay;
    // The second tap runs half a grain behind the first. For d in [0, L) the two triangle weights
    // are 2d/L and 1 − 2d/L, which always sum to 1.
    float d2 = d + L / 2.0f;
    if (d2 >= L)
        d2 -= L;

    auto tap = [&] (float t) {
        float p = static_cast<float> (writePos) - t;
        while (p < 0.0f)
            p += static_cast<float> (size);
        // i is the whole part of the read position and f its fraction. The read uses the four
        // samples around i with Catmull-Rom coefficients, so f = 0 returns b, the stored sample,
        // exactly.
        const int i = static_cast<int> (std::trunc (p)) % size;
        const float f = p - std::trunc (p);
        const float a = wrapIndexRead (buf, i - 1);
        const float b = wrapIndexRead (buf, i);
        const float c = wrapIndexRead (buf, i + 1);
        const float e = wrapIndexRead (buf, i + 2);
        const float c1 = 0.5f * (c - a);
        const float c2 = a - 2.5f * b + 2.0f * c - 0.5f * e;
        const float c3 = 0.5f * (e - a) + 1.5f * (b - c);
        return ((c3 * f + c2) * f + c1) * f + b;
    };
    auto window = [&] (float t) { return 1.0f - std::fabs (2.0f * t / L - 1.0f); };

    const float out = tap (d) * window (d) + tap (d2) * window (d2);

    // The delay moves by 1 − ratio per call: +0.5 at ratio 0.5 and −1 at ratio 2. It is folded
    // back into the grain by a single add or subtract of L.
    delay = d + (1.0f - ratio);
    if (delay >= L)
        delay -= L;
    else if (delay < 0.0f)
        delay += L;

    writePos = (writePos + 1) % size;
    return out;
}

void ReferenceWallEngine::prepare (double rate)
{
    sampleRate = rate;
    for (int k = 0; k < 8; ++k)
    {
        auto& s = shifters[static_cast<size_t> (k)];
        // Grain length in samples, at least 256; at 44100 Hz voice 0 gets 3528.
        s.grainLen = static_cast<float> (std::max (rate * grainMs[k] / 1000.0, 256.0));
        // The line holds two grains plus eight samples, leaving room for the interpolation
        // neighbours.
        s.size = 2 * static_cast<int> (std::ceil (s.grainLen)) + 8;
        s.buf.assign (static_cast<size_t> (s.size), 0.0f);
        s.writePos = 0;
        s.delay = 0.0f;
    }

    // Ramp times in seconds, in setParameters' order: plenk, detune, span, valve, width, mix,
    // drive, drift, freeze.
    const double ramps[9] = { 0.02, 0.02, 0.02, 0.12, 0.02, 0.02, 0.02, 0.02, 0.05 };
    // These starting values equal the defaults of the test helper's Controls.
    const float starts[9] = { 1, 0, 0, 0, 0.5f, 1, 0, 0, 0 };
    for (int i = 0; i < 9; ++i)
        smoothers[static_cast<size_t> (i)].reset (rate, ramps[i], starts[i]);

    maxSpreadSamples = rate * 180.0 / 1000.0;
    inputDelaySize = static_cast<int> (std::ceil (maxSpreadSamples)) + 8;
    inputDelay.assign (static_cast<size_t> (inputDelaySize), 0.0f);
    inputDelayWrite = 0;

    // The freeze loop is 1.4 seconds long, but never shorter than 2048 samples.
    freezeSize = std::max (static_cast<int> (rate * 1.4), 2048);
    freezeL.assign (static_cast<size_t> (freezeSize), 0.0f);
    freezeR.assign (static_cast<size_t> (freezeSize), 0.0f);
    freezeWrite = 0;
    freezeRead = 0.0f;
    frozenLatched = false;

    // The LFO phases start an eighth of a cycle apart, so the voices drift out of step.
    for (int k = 0; k < 8; ++k)
        lfoPhase[static_cast<size_t> (k)] = static_cast<float> (k) / 8.0f;

    outputLevel = 0.0f;
    dcPrevInL = dcPrevInR = dcPrevOutL = dcPrevOutR = 0.0f;
}

void ReferenceWallEngine::setParameters (float plenk, float detune, float span, float valve, float width,
                                         float mix, float drive, float drift, float freeze)
{
    // Each control is taken within the limits the engine can handle; not-a-number leaves
    // the control where it is, an infinity goes to the nearer limit.
    const float values[9] = { plenk, detune, span, valve, width, mix, drive, drift, freeze };
    const float lowest[9] = { 0, -8, -8, -8, -8, -8, 0, -8, 0 };
    const float highest[9] = { 8, 8, 8, 8, 8, 8, 8, 8, 1 };
    for (int i = 0; i < 9; ++i)
    {
        if (std::isnan (values[i]))
            continue;
        // An infinity compares past its limit and is clamped like any other out-of-range value.
        const float v = values[i] < lowest[i] ? lowest[i] : (values[i] > highest[i] ? highest[i] : values[i]);
        smoothers[static_cast<size_t> (i)].setTarget (v);
    }
}

void ReferenceWallEngine::process (float* left, float* right, int numSamples)
{
    if (numSamples <= 0)
        return;

    // Each LFO advances 0.15 × lfoRate cycles per second; voice 0 runs at 0.09 Hz.
    const float inc = static_cast<float> (0.15 / sampleRate);
    const float fs = static_cast<float> (freezeSize);
    const float halfPi = 1.5707964f;
    const float twoPi = 6.2831855f;
    double energy = 0.0;

    for (int n = 0; n < numSamples; ++n)
    {
        float c[9];
        for (int i = 0; i < 9; ++i)
            c[i] = smoothers[static_cast<size_t> (i)].next();
        const float plenk = c[0], detune = c[1], span = c[2], valve = c[3], width = c[4];
        const float mix = c[5], drive = c[6], drift = c[7], freeze = c[8];

        // A sample that is not finite, or beyond 1e20, is read as silence.
        auto usable = [] (float x) { return std::isfinite (x) && std::fabs (x) <= 1.0e20f ? x : 0.0f; };
        const float dryL = usable (left[n]);
        // Without a right channel the left input is used for both sides.
        const float dryR = right != nullptr ? usable (right[n]) : dryL;

        inputDelay[static_cast<size_t> (inputDelayWrite)] = (dryL + dryR) * 0.5f;
        const float driftDepth = drift * 22.0f;

        float sumL = 0, sumR = 0, sumG = 0;
        for (int k = 0; k < 8; ++k)
        {
            // Each voice reads the mono feed spread[k] × valve × 180 ms back, with linear
            // interpolation between neighbours.
            const float delay = spread[k] * (valve * static_cast<float> (maxSpreadSamples));
            float rp = static_cast<float> (inputDelayWrite) - delay;
            while (rp < 0.0f)
                rp += static_cast<float> (inputDelaySize);
            const int i = static_cast<int> (std::trunc (rp)) % inputDelaySize;
            const int j = (i + 1 == inputDelaySize) ? 0 : i + 1;
            const float fr = rp - std::trunc (rp);
            const float x = inputDelay[static_cast<size_t> (i)]
                          + fr * (inputDelay[static_cast<size_t> (j)] - inputDelay[static_cast<size_t> (i)]);

            // With detune and drift at 0 and span 1, voice 1 gets ratio 2^(−12/12) = 0.5, an
            // octave down.
            const float cents = 28.0f * (detune * detuneFactor[k]) + driftDepth * std::sin (twoPi * lfoPhase[static_cast<size_t> (k)]);
            const float ratio = std::exp2 ((semitone[k] * span + cents / 100.0f) / 12.0f);
            shifters[static_cast<size_t> (k)].ratio = ratio;
            const float y = shifters[static_cast<size_t> (k)].processSample (x);

            // g = clamp(plenk − k, 0, 1): plenk 2.5 gives voices 0 and 1 full weight, voice 2 half
            // and the rest none. Each shifter has already run by this point, so muted voices still
            // advance.
            float g = plenk - static_cast<float> (k);
            if (g > 1.0f)
                g = 1.0f;
            if (g < 0.0f)
                g = 0.0f;
            if (g <= 0.0f)
                continue;

            const float pos = width * pan[k];
            // Equal-power pan: pos −1 gives angle 0, all left, and +1 gives π/2, all right.
            const float angle = pos < -1.0f ? 0.0f : (std::min (pos, 1.0f) + 1.0f) * 0.5f * halfPi;
            sumL += g * y * std::cos (angle);
            sumR += g * y * std::sin (angle);
            sumG += g;
        }

        for (int k = 0; k < 8; ++k)
        {
            auto& ph = lfoPhase[static_cast<size_t> (k)];
            ph += inc * lfoRate[k];
            if (ph >= 1.0f)
                ph -= 1.0f;
        }

        // Dividing by the square root of the summed gains keeps the level steady as voices are
        // added.
        const float norm = sumG > 0.0f ? 1.0f / std::sqrt (sumG) : 0.0f;
        float wetL = sumL * norm;
        float wetR = sumR * norm;

        if (drive > 0.0001f)
        {
            const float q = 1.0f + 3.0f * drive;
            wetL = wetL + drive * (std::tanh (q * wetL) - wetL);
            wetR = wetR + drive * (std::tanh (q * wetR) - wetR);
        }

        // Below freeze 0.5 the wet signal is recorded into the loop. The first sample at or above
        // 0.5 rewinds the read position to 0 once, guarded by the latch.
        if (freeze < 0.5f)
        {
            freezeL[static_cast<size_t> (freezeWrite)] = wetL;
            freezeR[static_cast<size_t> (freezeWrite)] = wetR;
            freezeWrite = (freezeWrite + 1) % freezeSize;
            frozenLatched = false;
        }
        else if (! frozenLatched)
        {
            freezeRead = 0.0f;
            frozenLatched = true;
        }

        if (freeze > 0.0001f)
        {
            // Loop playback uses two linear taps half a loop apart with triangle weights,
            // crossfaded into the wet signal by the freeze amount.
            const float p = freezeRead;
            float p2 = p + fs / 2.0f;
            if (p2 >= fs)
                p2 -= fs;
            const float w1 = 1.0f - std::fabs (2.0f * p / fs - 1.0f);
            const float w2 = 1.0f - std::fabs (2.0f * p2 / fs - 1.0f);
            auto tap = [&] (const std::vector<float>& loop, float q) {
                const int i = static_cast<int> (std::trunc (q)) % freezeSize;
                const int j = (i + 1) % freezeSize;
                const float f = q - std::trunc (q);
                return loop[static_cast<size_t> (i)] + f * (loop[static_cast<size_t> (j)] - loop[static_cast<size_t> (i)]);
            };
            const float loopL = tap (freezeL, p) * w1 + tap (freezeL, p2) * w2;
            const float loopR = tap (freezeR, p) * w1 + tap (freezeR, p2) * w2;
            wetL = (1.0f - freeze) * wetL + freeze * loopL;
            wetR = (1.0f - freeze) * wetR + freeze * loopR;
            freezeRead = p + 1.0f;
            if (freezeRead >= fs)
                freezeRead -= fs;
        }

        // mix 0 gives only dry, mix 1 only wet, with cos/sin keeping the power even in between.
        const float a = mix * halfPi;
        const float outL = dryL * std::cos (a) + wetL * std::sin (a);
        const float outR = dryR * std::cos (a) + wetR * std::sin (a);

        auto dcBlock = [] (float out, float& prevIn, float& prevOut) {
            // First-order DC blocker with its pole at 0.9995.
            const float y = out - prevIn + 0.9995f * prevOut;
            prevIn = out;
            prevOut = y;
            return y;
        };
        auto clip = [] (float y) {
            // Above ±0.7 the tanh knee bends the signal toward ±1, so the output never reaches 1.
            if (y > 0.7f)
                return 0.7f + 0.3f * std::tanh ((y - 0.7f) / 0.3f);
            if (y < -0.7f)
                return -0.7f + 0.3f * std::tanh ((y + 0.7f) / 0.3f);
            return y;
        };
        const float yL = clip (dcBlock (outL, dcPrevInL, dcPrevOutL));
        const float yR = clip (dcBlock (outR, dcPrevInR, dcPrevOutR));

        left[n] = yL;
        if (right != nullptr)
            right[n] = yR;

        // The meter measures the wet signal before the dry mix, the DC blocker and the clipper.
        energy += static_cast<double> (wetL * wetL + wetR * wetR);
        inputDelayWrite = (inputDelayWrite + 1) % inputDelaySize;
    }

    // RMS × 1.6, clamped to [0, 1], then moved a quarter of the way toward the new level each
    // block.
    float level = static_cast<float> (std::sqrt (energy / std::max (numSamples, 1))) * 1.6f;
    level = std::min (std::max (level, 0.0f), 1.0f);
    outputLevel = outputLevel + (level - outputLevel) * 0.25f;
}
} // namespace vtest
