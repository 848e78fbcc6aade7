// An input sample that is not a usable number (not a number, infinite, or absurdly large)
// is read as silence, so one bad sample cannot leave the lines, the filters and the meter
// holding not-a-number for good.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineTestSupport.h"
#include "ReferenceWallEngine.h"

namespace
{
using vtest::Controls;

Controls fullLoad()
{
    Controls c;
    c.plenk = 8; c.detune = 0.5f; c.span = 1; c.valve = 0.65f; c.width = 1;
    c.mix = 0.95f; c.drive = 0.3f; c.drift = 0.2f;
    return c;
}

struct BadSample
{
    const char* what;
    float value;
};

const BadSample badSamples[] = {
    { "not a number", std::numeric_limits<float>::quiet_NaN() },
    { "negative not a number", -std::numeric_limits<float>::quiet_NaN() },
    { "signalling not a number", std::numeric_limits<float>::signaling_NaN() },
    { "plus infinity", std::numeric_limits<float>::infinity() },
    { "minus infinity", -std::numeric_limits<float>::infinity() },
    { "the largest float", std::numeric_limits<float>::max() },
    { "just beyond the largest input", std::nextafter (vl::WallEngine::largestInput, 1.0e30f) },
    { "just below minus the largest input", -std::nextafter (vl::WallEngine::largestInput, 1.0e30f) },
};

// Where the bad value goes: block, channel (-1 for every channel) and sample.
struct Spot
{
    int block, channel, sample;
};

const Spot spots[] = { { 3, 0, 17 }, { 5, 1, 100 }, { 5, -1, 200 }, { 9, -1, 0 }, { 9, -1, 255 } };

// Renders the same noise through two engines; `bad` gets the bad value at the spots, `good`
// silence there. Every output sample and every meter reading must be the same.
void expectBadSamplesReadAsSilence (float badValue, int channels)
{
    vl::WallEngine bad, good;
    for (auto* e : { &bad, &good })
    {
        e->prepare (48000.0, 256, channels);
        vtest::Noise warm (4);
        vtest::settle (*e, fullLoad(), channels, &warm);
    }

    vtest::Noise noise (11);
    juce::AudioBuffer<float> a (channels, 256), b (channels, 256);

    for (int block = 0; block < 16; ++block)
    {
        // Freeze latches half-way through, so the loop replays what the bad samples passed.
        auto controls = fullLoad();
        controls.freeze = block >= 8 ? 1.0f : 0.0f;
        controls.applyTo (bad);
        controls.applyTo (good);

        noise.fill (a, 0.5f);
        b.makeCopyOf (a);
        for (const auto& spot : spots)
            if (spot.block == block)
                for (int ch = 0; ch < channels; ++ch)
                    if (spot.channel < 0 || spot.channel == ch)
                    {
                        a.setSample (ch, spot.sample, badValue);
                        b.setSample (ch, spot.sample, 0.0f);
                    }

        bad.process (a);
        good.process (b);

        for (int ch = 0; ch < channels; ++ch)
            for (int n = 0; n < 256; ++n)
                ASSERT_EQ (vtest::bitsOf (a.getSample (ch, n)), vtest::bitsOf (b.getSample (ch, n)))
                    << "block " << block << " channel " << ch << " sample " << n << ": " << a.getSample (ch, n);
        ASSERT_EQ (vtest::bitsOf (bad.outputLevel.load()), vtest::bitsOf (good.outputLevel.load())) << "block " << block;
    }

    EXPECT_GT (good.outputLevel.load(), 0.0f);
}

TEST (WallEngineInputSamples, BadSamplesReadAsSilenceStereo)
{
    for (const auto& s : badSamples)
    {
        SCOPED_TRACE (s.what);
        expectBadSamplesReadAsSilence (s.value, 2);
    }
}

TEST (WallEngineInputSamples, BadSamplesReadAsSilenceMono)
{
    for (const auto& s : badSamples)
    {
        SCOPED_TRACE (s.what);
        expectBadSamplesReadAsSilence (s.value, 1);
    }
}

// The rule is the reference model's too, so the two still agree bit for bit on input that
// holds bad samples.
TEST (WallEngineInputSamples, MatchesTheReferenceWithBadSamplesInTheInput)
{
    vl::WallEngine engine;
    vtest::ReferenceWallEngine reference;
    engine.prepare (44100.0, 512, 2);
    reference.prepare (44100.0);

    vtest::Noise noise (5);
    juce::AudioBuffer<float> buffer (2, 300);
    std::vector<float> refL (300), refR (300);

    for (int block = 0; block < 20; ++block)
    {
        fullLoad().applyTo (engine);
        fullLoad().applyTo (reference);
        noise.fill (buffer, 0.6f);
        const auto& bad = badSamples[static_cast<size_t> (block) % std::size (badSamples)];
        buffer.setSample (block % 2, (block * 37) % 300, bad.value);

        for (int n = 0; n < 300; ++n)
        {
            refL[static_cast<size_t> (n)] = buffer.getSample (0, n);
            refR[static_cast<size_t> (n)] = buffer.getSample (1, n);
        }

        engine.process (buffer);
        reference.process (refL.data(), refR.data(), 300);

        for (int n = 0; n < 300; ++n)
        {
            ASSERT_EQ (vtest::bitsOf (buffer.getSample (0, n)), vtest::bitsOf (refL[static_cast<size_t> (n)])) << block << " " << n;
            ASSERT_EQ (vtest::bitsOf (buffer.getSample (1, n)), vtest::bitsOf (refR[static_cast<size_t> (n)])) << block << " " << n;
        }
        ASSERT_EQ (vtest::bitsOf (engine.outputLevel.load()), vtest::bitsOf (reference.outputLevel));
    }
}

// The largest input still sounds (it is not read as silence), and with every control at the
// edge of what the engine takes nothing inside overflows: the output and the meter stay
// finite, during the loud stretch and after it.
TEST (WallEngineInputSamples, TheLargestInputSoundsWithoutOverflowAnywhere)
{
    const float big = vl::WallEngine::largestInput;

    Controls edge;
    edge.plenk = 8; edge.detune = 8; edge.span = 8; edge.valve = 8; edge.width = 8;
    edge.mix = 0.5f; edge.drive = 8; edge.drift = 8; edge.freeze = 0;

    Controls frozen = edge;
    frozen.freeze = 1;
    frozen.span = -8;
    frozen.valve = -8;
    frozen.detune = -8;
    frozen.mix = 1;

    for (const auto& c : { edge, frozen })
    {
        vl::WallEngine engine, silent;
        engine.prepare (48000.0, 512, 2);
        silent.prepare (48000.0, 512, 2);
        c.applyTo (engine);
        c.applyTo (silent);

        juce::AudioBuffer<float> buffer (2, 512), zeros (2, 512);
        vtest::Noise noise (8);
        bool differsFromSilence = false;

        for (int block = 0; block < 120; ++block)
        {
            // Half a second of full-scale square wave at the largest input, then noise.
            for (int n = 0; n < 512; ++n)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, n, block < 48 ? ((n / 7) % 2 == 0 ? big : -big) : noise.next (0.5f));
            zeros.clear();

            engine.process (buffer);
            silent.process (zeros);

            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 512; ++n)
                {
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, n))) << "block " << block << " sample " << n;
                    differsFromSilence = differsFromSilence || buffer.getSample (ch, n) != zeros.getSample (ch, n);
                }

            const float meter = engine.outputLevel.load();
            ASSERT_TRUE (meter >= 0.0f && meter <= 1.0f) << "block " << block << ": " << meter;
        }

        EXPECT_TRUE (differsFromSilence);
    }
}
} // namespace
