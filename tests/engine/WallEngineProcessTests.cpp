#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineTestSupport.h"

namespace
{
using vtest::Controls;

constexpr float halfPi = 1.5707964f;

// The fixed tail every sample goes through after the mix: DC blocker, then soft clip.
struct Tail
{
    float prevIn, prevOut;

    float run (float out)
    {
        const float y = out - prevIn + 0.9995f * prevOut;
        prevIn = out;
        prevOut = y;
        if (y > 0.7f)
            return 0.7f + 0.3f * std::tanh ((y - 0.7f) / 0.3f);
        if (y < -0.7f)
            return -0.7f + 0.3f * std::tanh ((y + 0.7f) / 0.3f);
        return y;
    }
};

// Controls under which every layer's ratio is exactly 1 (its shifter passes through) and
// every spread delay is 0, so each layer is the mono sum itself, only gained and panned.
Controls plainLayers (float plenk, float width)
{
    Controls c;
    c.plenk = plenk; c.width = width; c.valve = 0; c.span = 0; c.detune = 0; c.drift = 0;
    c.drive = 0; c.freeze = 0; c.mix = 1;
    return c;
}

juce::AudioBuffer<float> noiseBlock (int channels, int samples, std::uint32_t seed, float amplitude)
{
    juce::AudioBuffer<float> b (channels, samples);
    vtest::Noise noise (seed);
    noise.fill (b, amplitude);
    return b;
}

TEST (WallEngineProcess, EmptyBuffersChangeNothing)
{
    vl::WallEngine engine;
    engine.prepare (48000.0, 512, 2);
    vtest::Noise noise (2);
    vtest::settle (engine, plainLayers (3, 1), 2, &noise);
    const float meter = engine.outputLevel.load();
    ASSERT_GT (meter, 0.0f);
    const int write = engine.inputDelayWrite;

    for (auto [channels, samples] : { std::pair { 0, 0 }, std::pair { 2, 0 }, std::pair { 0, 64 }, std::pair { 1, 0 } })
    {
        juce::AudioBuffer<float> empty (channels, samples);
        engine.process (empty);
        EXPECT_EQ (engine.outputLevel.load(), meter) << channels << "x" << samples;
        EXPECT_EQ (engine.inputDelayWrite, write) << channels << "x" << samples;
    }
}

TEST (WallEngineProcess, AnUnpreparedEngineLeavesTheBufferAlone)
{
    vl::WallEngine engine;
    auto buffer = noiseBlock (2, 256, 4, 0.5f);
    const auto before = noiseBlock (2, 256, 4, 0.5f);
    engine.process (buffer);
    for (int ch = 0; ch < 2; ++ch)
        for (int n = 0; n < 256; ++n)
            ASSERT_EQ (buffer.getSample (ch, n), before.getSample (ch, n));
    EXPECT_EQ (engine.outputLevel.load(), 0.0f);
}

// With every ratio 1 and no spread, the wet pair is the mono sum times the stacked gains
// and pan weights over 1 / sqrt(sum of gains): layers below the count at full gain, the
// one at the count's fraction partly, the rest silent.
struct Stack { float plenk; float width; };

void PrintTo (const Stack& s, std::ostream* os) { *os << "plenk " << s.plenk << ", width " << s.width; }

class WallEngineStacking : public testing::TestWithParam<Stack>
{
};

TEST_P (WallEngineStacking, GainsAndNormalisationFollowTheLayerCount)
{
    const auto p = GetParam();
    const float pans[] = { 0, -0.85f, 0.85f, -0.45f, 0.45f, -0.65f, 0.65f, 0.2f };

    vl::WallEngine engine;
    engine.prepare (44100.0, 512, 2);
    vtest::settle (engine, plainLayers (p.plenk, p.width));

    float sumG = 0, gl[8] {}, gr[8] {}, g[8] {};
    for (int k = 0; k < 8; ++k)
    {
        g[k] = std::min (std::max (p.plenk - static_cast<float> (k), 0.0f), 1.0f);
        const float pos = p.width * pans[k];
        const float angle = pos < -1.0f ? 0.0f : (std::min (pos, 1.0f) + 1.0f) * 0.5f * halfPi;
        gl[k] = std::cos (angle);
        gr[k] = std::sin (angle);
        if (g[k] > 0)
            sumG += g[k];
    }
    const float norm = sumG > 0 ? 1.0f / std::sqrt (sumG) : 0.0f;

    auto buffer = noiseBlock (2, 1024, 8, 0.4f);
    const auto input = noiseBlock (2, 1024, 8, 0.4f);
    Tail left { engine.dcPrevInL, engine.dcPrevOutL }, right { engine.dcPrevInR, engine.dcPrevOutR };
    plainLayers (p.plenk, p.width).applyTo (engine);
    engine.process (buffer);

    const float dryGain = std::cos (halfPi), wetGain = std::sin (halfPi);
    for (int n = 0; n < 1024; ++n)
    {
        const float dryL = input.getSample (0, n), dryR = input.getSample (1, n);
        const float x = (dryL + dryR) * 0.5f;
        float sumL = 0, sumR = 0;
        for (int k = 0; k < 8; ++k)
            if (g[k] > 0)
            {
                sumL += g[k] * x * gl[k];
                sumR += g[k] * x * gr[k];
            }
        const float wetL = sumL * norm, wetR = sumR * norm;
        ASSERT_EQ (buffer.getSample (0, n), left.run (dryL * dryGain + wetL * wetGain)) << "sample " << n;
        ASSERT_EQ (buffer.getSample (1, n), right.run (dryR * dryGain + wetR * wetGain)) << "sample " << n;
    }
}

INSTANTIATE_TEST_SUITE_P (Engine, WallEngineStacking,
                          testing::Values (Stack { 1.0f, 0.5f },   // layer 0 alone, centred
                                           Stack { 3.5f, 0.0f },   // three full, one half, all centred
                                           Stack { 3.5f, 1.0f },   // same, spread across the field
                                           Stack { 8.0f, 1.0f },   // the full wall
                                           Stack { 6.25f, 1.6f },  // outer layers pinned hard left/right
                                           Stack { 0.0f, 1.0f })); // nothing sounds: wet silent

// Mix 0 is the dry signal, but still through the DC blocker and the clip: a constant offset
// decays and peaks beyond ±0.7 are bent back.
TEST (WallEngineProcess, MixZeroIsDryThroughTheDcBlockerAndClip)
{
    vl::WallEngine engine;
    engine.prepare (48000.0, 512, 2);
    Controls c = plainLayers (8, 1);
    c.mix = 0;
    c.span = 1; c.detune = 0.7f; c.drift = 0.5f; c.valve = 0.4f; c.drive = 0.5f; // the wet path is busy
    vtest::settle (engine, c);

    juce::AudioBuffer<float> buffer (2, 48000);
    for (int n = 0; n < 48000; ++n)
    {
        buffer.setSample (0, n, 0.5f);                          // a constant offset
        buffer.setSample (1, n, n % 100 == 0 ? 0.95f : 0.0f);   // sparse peaks
    }
    const auto input = buffer;
    Tail left { engine.dcPrevInL, engine.dcPrevOutL }, right { engine.dcPrevInR, engine.dcPrevOutR };
    c.applyTo (engine);
    engine.process (buffer);

    const float dryGain = std::cos (0.0f * halfPi), wetGain = std::sin (0.0f * halfPi);
    ASSERT_EQ (dryGain, 1.0f);
    for (int n = 0; n < 48000; ++n)
    {
        ASSERT_EQ (buffer.getSample (0, n), left.run (input.getSample (0, n) * dryGain + 0.0f * wetGain));
        ASSERT_EQ (buffer.getSample (1, n), right.run (input.getSample (1, n) * dryGain + 0.0f * wetGain));
    }
    EXPECT_EQ (buffer.getSample (0, 0), 0.5f);
    EXPECT_LT (std::fabs (buffer.getSample (0, 47999)), 1.0e-6f); // the offset has decayed
    EXPECT_GT (buffer.getSample (1, 0), 0.7f);
    EXPECT_LT (buffer.getSample (1, 0), 0.95f); // the peak is bent, not passed
}

// A mono buffer feeds the spread line with its one channel; its output is the left
// channel of a stereo buffer carrying the same signal on both sides, meter included.
TEST (WallEngineProcess, MonoMatchesTheLeftOfADuplicatedStereoSignal)
{
    Controls c;
    c.plenk = 6.5f; c.detune = 0.6f; c.span = 0.8f; c.valve = 0.5f; c.width = 1.0f;
    c.mix = 0.8f; c.drive = 0.4f; c.drift = 0.3f;

    vl::WallEngine mono, stereo;
    mono.prepare (48000.0, 512, 1);
    stereo.prepare (48000.0, 512, 2);
    vtest::Noise noise (21);
    for (int block = 0; block < 40; ++block)
    {
        if (block == 20)
            c.freeze = 1;
        juce::AudioBuffer<float> m (1, 480), s (2, 480);
        noise.fill (m, 0.5f);
        s.copyFrom (0, 0, m, 0, 0, 480);
        s.copyFrom (1, 0, m, 0, 0, 480);
        c.applyTo (mono);
        c.applyTo (stereo);
        mono.process (m);
        stereo.process (s);
        for (int n = 0; n < 480; ++n)
            ASSERT_EQ (vtest::bitsOf (m.getSample (0, n)), vtest::bitsOf (s.getSample (0, n))) << block << ":" << n;
        ASSERT_EQ (mono.outputLevel.load(), stereo.outputLevel.load()) << block;
    }
}

// Channels beyond the second are neither read nor written.
TEST (WallEngineProcess, ChannelsBeyondTheSecondPassUntouched)
{
    Controls c;
    c.plenk = 8; c.span = 1; c.detune = 0.5f; c.valve = 0.6f; c.width = 1; c.drive = 0.5f; c.drift = 0.3f;

    vl::WallEngine four, two;
    four.prepare (44100.0, 512, 4);
    two.prepare (44100.0, 512, 2);
    for (int block = 0; block < 20; ++block)
    {
        auto wide = noiseBlock (4, 300, 100 + static_cast<std::uint32_t> (block), 0.5f);
        const auto original = wide;
        juce::AudioBuffer<float> narrow (2, 300);
        narrow.copyFrom (0, 0, wide, 0, 0, 300);
        narrow.copyFrom (1, 0, wide, 1, 0, 300);
        c.applyTo (four);
        c.applyTo (two);
        four.process (wide);
        two.process (narrow);
        for (int n = 0; n < 300; ++n)
        {
            ASSERT_EQ (wide.getSample (0, n), narrow.getSample (0, n));
            ASSERT_EQ (wide.getSample (1, n), narrow.getSample (1, n));
            ASSERT_EQ (wide.getSample (2, n), original.getSample (2, n));
            ASSERT_EQ (wide.getSample (3, n), original.getSample (3, n));
        }
    }
}

// However hot the input and the settings, the soft clip keeps every sample within ±1.
TEST (WallEngineProcess, OutputNeverLeavesPlusMinusOne)
{
    Controls hot;
    hot.plenk = 8; hot.span = 1; hot.detune = 1; hot.valve = 1; hot.width = 1; hot.mix = 0.6f;
    hot.drive = 1; hot.drift = 1;
    Controls dry = hot;
    dry.mix = 0;

    for (const auto& c : { hot, dry })
    {
        vl::WallEngine engine;
        engine.prepare (44100.0, 512, 2);
        vtest::Noise noise (31);
        float peak = 0;
        for (int block = 0; block < 200; ++block)
        {
            Controls now = c;
            now.freeze = block >= 100 ? 1.0f : 0.0f;
            juce::AudioBuffer<float> b (2, 441);
            noise.fill (b, 20.0f);
            now.applyTo (engine);
            engine.process (b);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 441; ++n)
                    peak = std::max (peak, std::fabs (b.getSample (ch, n)));
        }
        EXPECT_LE (peak, 1.0f);
        EXPECT_GT (peak, 0.95f); // the input really was driven into the clip
    }
}

// Drive at or below 0.0001 leaves the wet signal untouched; just above it, it does not.
TEST (WallEngineProcess, DriveBelowTheThresholdIsBypassed)
{
    auto render = [] (float drive) {
        Controls c;
        c.plenk = 4; c.span = 1; c.detune = 0.5f; c.valve = 0.3f; c.width = 1; c.drift = 0.2f;
        c.drive = drive;
        vl::WallEngine engine;
        engine.prepare (48000.0, 512, 2);
        c.applyTo (engine);
        auto b = noiseBlock (2, 9600, 41, 0.7f);
        engine.process (b);
        return b;
    };
    const auto off = render (0.0f), atThreshold = render (0.0001f), above = render (0.0002f);
    bool aboveDiffers = false;
    for (int ch = 0; ch < 2; ++ch)
        for (int n = 0; n < 9600; ++n)
        {
            ASSERT_EQ (atThreshold.getSample (ch, n), off.getSample (ch, n));
            aboveDiffers = aboveDiffers || above.getSample (ch, n) != off.getSample (ch, n);
        }
    EXPECT_TRUE (aboveDiffers);
}

// The meter moves a quarter of the way to the block's level, 1.6 × the wet RMS over both
// channels, and saturates at 1 once that RMS reaches 0.625.
TEST (WallEngineProcess, MeterMovesAQuarterStepAndSaturates)
{
    vl::WallEngine engine;
    engine.prepare (48000.0, 512, 2);
    vtest::settle (engine, plainLayers (1, 0));  // wet = mono sum × cos(π/4) on both sides
    engine.outputLevel.store (0.0f);

    auto blockLevel = [] (const juce::AudioBuffer<float>& in) {
        const float c = std::cos (0.5f * halfPi);
        double energy = 0;
        for (int n = 0; n < in.getNumSamples(); ++n)
        {
            const float x = (in.getSample (0, n) + in.getSample (1, n)) * 0.5f;
            const float wl = 1.0f * x * c * 1.0f, wr = 1.0f * x * std::sin (0.5f * halfPi) * 1.0f;
            energy += static_cast<double> (wl * wl + wr * wr);
        }
        const float level = static_cast<float> (std::sqrt (energy / in.getNumSamples())) * 1.6f;
        return std::min (std::max (level, 0.0f), 1.0f);
    };

    float expected = 0.0f;
    for (int block = 0; block < 6; ++block)
    {
        auto b = noiseBlock (2, 256, 50 + static_cast<std::uint32_t> (block), 0.3f);
        const float level = blockLevel (b);
        ASSERT_LT (level, 1.0f);
        plainLayers (1, 0).applyTo (engine);
        engine.process (b);
        expected = expected + (level - expected) * 0.25f;
        ASSERT_EQ (engine.outputLevel.load(), expected) << "block " << block;
    }

    // A constant 0.7 on both channels gives wet = 0.7 × cos(π/4) per side, an RMS of 0.7
    // over both, past the 0.625 at which the level reaches 1 (1.12 before the limit): level
    // 1. The meter then closes 25 % of the remaining gap per block.
    engine.outputLevel.store (0.0f);
    float want = 0.0f;
    for (const float step : { 0.25f, 0.4375f, 0.578125f })
    {
        juce::AudioBuffer<float> loud (2, 512);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (loud.getWritePointer (ch), 0.7f, 512);
        plainLayers (1, 0).applyTo (engine);
        engine.process (loud);
        want = want + (1.0f - want) * 0.25f;
        ASSERT_EQ (want, step);
        EXPECT_EQ (engine.outputLevel.load(), step);
    }
}

// The same audio with the same control changes gives the same output however it is cut
// into blocks (the meter alone depends on the block size).
TEST (WallEngineProcess, BlockSizeDoesNotChangeTheOutput)
{
    const int total = 2 * 28672; // 28672 is a multiple of every block size below
    const auto input = noiseBlock (2, total, 61, 0.6f);
    Controls first;
    first.plenk = 7.5f; first.span = 1; first.detune = 0.4f; first.valve = 0.8f; first.width = 0.9f;
    first.mix = 0.9f; first.drive = 0.3f; first.drift = 0.5f;
    Controls second = first;
    second.plenk = 2.5f; second.freeze = 1; second.valve = 0.2f;

    auto render = [&] (int blockSize) {
        vl::WallEngine engine;
        engine.prepare (44100.0, blockSize, 2);
        juce::AudioBuffer<float> out (2, total);
        for (int start = 0; start < total; start += blockSize)
        {
            juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, blockSize);
            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, input, ch, start, blockSize);
            (start < 28672 ? first : second).applyTo (engine);
            engine.process (block);
        }
        return out;
    };

    const auto reference = render (4096);
    for (const int size : { 1, 7, 64, 512 })
    {
        const auto other = render (size);
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < total; ++n)
                ASSERT_EQ (vtest::bitsOf (other.getSample (ch, n)), vtest::bitsOf (reference.getSample (ch, n)))
                    << "block size " << size << ", channel " << ch << ", sample " << n;
    }
}
} // namespace
