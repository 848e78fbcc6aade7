#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "EngineTestSupport.h"

namespace
{
using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

// Samples a smoother takes to reach a new target once it has been set.
int rampLength (Smoother& s)
{
    int steps = 0;
    while (s.isSmoothing())
    {
        s.getNextValue();
        ++steps;
    }
    return steps;
}

struct Sizes
{
    double rate;
    std::array<int, 8> lines;
    float firstGrain, lastGrain;
    int spread;
    int ramp, valveRamp, freezeRamp;
    int freeze;
};

void PrintTo (const Sizes& s, std::ostream* os) { *os << s.rate << " Hz"; }

class WallEngineSizes : public testing::TestWithParam<Sizes>
{
};

TEST_P (WallEngineSizes, FollowTheSampleRate)
{
    const auto& want = GetParam();
    vl::WallEngine engine;
    engine.prepare (want.rate, 512, 2);

    for (size_t k = 0; k < 8; ++k)
    {
        EXPECT_EQ (engine.shifters[k].size, want.lines[k]) << "layer " << k;
        EXPECT_EQ (engine.shifters[k].buf.size(), static_cast<size_t> (want.lines[k])) << "layer " << k;
    }
    EXPECT_EQ (engine.shifters[0].grainLen, want.firstGrain);
    EXPECT_EQ (engine.shifters[7].grainLen, want.lastGrain);
    EXPECT_EQ (engine.inputDelaySize, want.spread);
    EXPECT_EQ (engine.inputDelay.size(), static_cast<size_t> (want.spread));
    EXPECT_EQ (engine.freezeSize, want.freeze);
    EXPECT_EQ (engine.freezeL.size(), static_cast<size_t> (want.freeze));
    EXPECT_EQ (engine.freezeR.size(), static_cast<size_t> (want.freeze));

    // Every control moved at once, so each smoother shows its own ramp length.
    engine.setParameters (5, 1, 1, 1, 1, 0, 1, 1, 1);
    Smoother* twenty[] = { &engine.plenkSmooth, &engine.detuneSmooth, &engine.spanSmooth, &engine.widthSmooth,
                           &engine.mixSmooth, &engine.driveSmooth, &engine.driftSmooth };
    for (auto* s : twenty)
        EXPECT_EQ (rampLength (*s), want.ramp);
    EXPECT_EQ (rampLength (engine.valveSmooth), want.valveRamp);
    EXPECT_EQ (rampLength (engine.freezeSmooth), want.freezeRamp);
}

INSTANTIATE_TEST_SUITE_P (
    Engine, WallEngineSizes,
    testing::Values (
        // 44100 × 1.4 falls just short of 61740 in double; its integer part is taken.
        Sizes { 44100.0, { 7064, 8300, 9534, 10770, 12004, 13238, 14474, 15708 }, 3528.0f,
                static_cast<float> (44100.0 * 178.0 / 1000.0), 7946, 882, 5292, 2205, 61739 },
        Sizes { 48000.0, { 7688, 9032, 10376, 11720, 13064, 14408, 15752, 17096 }, 3840.0f, 8544.0f,
                8648, 960, 5760, 2400, 67200 },
        // Very low rates: grains never below 256 samples, the loop never below 2048.
        Sizes { 1000.0, { 520, 520, 520, 520, 520, 520, 520, 520 }, 256.0f, 256.0f, 188, 20, 120, 50, 2048 }),
    [] (const testing::TestParamInfo<Sizes>& p) { return std::to_string (static_cast<int> (p.param.rate)) + "Hz"; });

TEST (WallEnginePrepare, SnapsControlsToTheirStartValues)
{
    vl::WallEngine engine;
    engine.prepare (44100.0, 512, 2);
    const Smoother* s[] = { &engine.plenkSmooth, &engine.detuneSmooth, &engine.spanSmooth, &engine.valveSmooth,
                            &engine.widthSmooth, &engine.mixSmooth, &engine.driveSmooth, &engine.driftSmooth,
                            &engine.freezeSmooth };
    const float start[] = { 1, 0, 0, 0, 0.5f, 1, 0, 0, 0 };
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_FALSE (s[i]->isSmoothing()) << i;
        EXPECT_EQ (s[i]->getCurrentValue(), start[i]) << i;
        EXPECT_EQ (s[i]->getTargetValue(), start[i]) << i;
    }
}

// A second prepare, even at the same rate, throws away everything the engine has heard.
TEST (WallEnginePrepare, PrepareAgainResetsAllState)
{
    vl::WallEngine engine;
    engine.prepare (48000.0, 512, 2);
    vtest::Controls busy;
    busy.plenk = 8; busy.detune = 1; busy.span = 1; busy.valve = 0.7f; busy.drift = 1; busy.freeze = 1;
    vtest::Noise noise (1);
    vtest::settle (engine, busy, 2, &noise);
    juce::AudioBuffer<float> more (2, 777);
    noise.fill (more, 0.5f);
    engine.process (more);
    ASSERT_GT (engine.outputLevel.load(), 0.0f);
    const float keptRatio = engine.shifters[3].ratio;

    engine.prepare (48000.0, 64, 1);

    EXPECT_EQ (engine.outputLevel.load(), 0.0f);
    for (size_t k = 0; k < 8; ++k)
    {
        const auto& s = engine.shifters[k];
        EXPECT_EQ (s.writePos, 0);
        EXPECT_EQ (s.delay, 0.0f);
        EXPECT_EQ (std::count (s.buf.begin(), s.buf.end(), 0.0f), static_cast<long> (s.buf.size()));
        EXPECT_EQ (engine.lfoPhase[k], static_cast<float> (k) / 8.0f);
    }
    EXPECT_EQ (engine.shifters[3].ratio, keptRatio); // the ratio is the only shifter field kept
    EXPECT_EQ (engine.inputDelayWrite, 0);
    EXPECT_EQ (std::count (engine.inputDelay.begin(), engine.inputDelay.end(), 0.0f),
               static_cast<long> (engine.inputDelay.size()));
    EXPECT_EQ (engine.freezeWrite, 0);
    EXPECT_EQ (engine.freezeRead, 0.0f);
    EXPECT_FALSE (engine.frozenLatched);
    EXPECT_EQ (std::count (engine.freezeL.begin(), engine.freezeL.end(), 0.0f), static_cast<long> (engine.freezeSize));
    EXPECT_EQ (engine.dcPrevInL, 0.0f);
    EXPECT_EQ (engine.dcPrevInR, 0.0f);
    EXPECT_EQ (engine.dcPrevOutL, 0.0f);
    EXPECT_EQ (engine.dcPrevOutR, 0.0f);
    EXPECT_EQ (engine.plenkSmooth.getTargetValue(), 1.0f);
    EXPECT_FALSE (engine.freezeSmooth.isSmoothing());
}

// Hosts resend every parameter each block. The same value (to float tolerance) must leave a
// running ramp alone; a new value restarts only its own smoother, from where it stands.
TEST (WallEngineSetParameters, SameValueKeepsTheRampAndANewOneRestartsOnlyItsOwn)
{
    vl::WallEngine engine;
    engine.prepare (44100.0, 512, 2);
    vtest::Controls c;
    c.plenk = 5.0f;
    c.width = 0.5f;
    c.applyTo (engine);

    for (int n = 0; n < 100; ++n)
        engine.plenkSmooth.getNextValue(), engine.widthSmooth.getNextValue();

    // Resent unchanged, and once nudged by one float step (within tolerance).
    c.applyTo (engine);
    vtest::Controls nudged = c;
    nudged.plenk = std::nextafter (5.0f, 6.0f);
    nudged.width = 0.9f;
    nudged.applyTo (engine);

    EXPECT_EQ (engine.plenkSmooth.getTargetValue(), 5.0f);
    int plenkSteps = 0;
    while (engine.plenkSmooth.isSmoothing())
    {
        engine.plenkSmooth.getNextValue();
        ++plenkSteps;
    }
    EXPECT_EQ (plenkSteps, 882 - 100);
    EXPECT_EQ (engine.plenkSmooth.getCurrentValue(), 5.0f);

    // Width restarted from 0.5 (its value never moved) and takes a full ramp.
    EXPECT_EQ (rampLength (engine.widthSmooth), 882);
    EXPECT_EQ (engine.widthSmooth.getCurrentValue(), 0.9f);
}

// A rate the engine cannot run at (a host's or driver's mistake) leaves the engine
// unprepared, its lines released: blocks pass untouched and the meter reads 0, until a
// prepare with a usable rate, after which it works as ever.
TEST (WallEnginePrepare, UnusableRatesLeaveTheEngineUnprepared)
{
    const double unusable[] = { 0.0, -0.0, -44100.0, std::nan (""), HUGE_VAL, -HUGE_VAL, 0.5, 1.0e-300,
                                std::nextafter (vl::WallEngine::maxSampleRate, 1.0e9), 1.0e12 };

    for (const double rate : unusable)
        for (const bool wasPrepared : { false, true })
        {
            SCOPED_TRACE (std::to_string (rate) + (wasPrepared ? " after a prepare" : " first"));
            vl::WallEngine engine;
            if (wasPrepared)
            {
                engine.prepare (48000.0, 512, 2);
                vtest::Noise warm (1);
                vtest::settle (engine, vtest::Controls {}, 2, &warm);
                ASSERT_GT (engine.outputLevel.load(), 0.0f);
            }

            engine.prepare (rate, 512, 2);
            EXPECT_TRUE (engine.inputDelay.empty());
            EXPECT_TRUE (engine.freezeL.empty());
            EXPECT_TRUE (engine.shifters[7].buf.empty());
            EXPECT_EQ (engine.outputLevel.load(), 0.0f);

            juce::AudioBuffer<float> buffer (2, 256);
            vtest::Noise noise (2);
            noise.fill (buffer, 0.5f);
            const juce::AudioBuffer<float> input (buffer);
            vtest::Controls {}.applyTo (engine);
            engine.process (buffer);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 256; ++n)
                    ASSERT_EQ (buffer.getSample (ch, n), input.getSample (ch, n));
            EXPECT_EQ (engine.outputLevel.load(), 0.0f);

            engine.prepare (44100.0, 512, 2);
            EXPECT_EQ (engine.sampleRate, 44100.0);
            EXPECT_EQ (engine.inputDelaySize, 7946);
            engine.process (buffer);
            EXPECT_GT (engine.outputLevel.load(), 0.0f);
        }
}

// The ends of the usable range run: the slowest gives the smallest lines, the fastest the
// largest, and both render finite sound.
TEST (WallEnginePrepare, TheEndsOfTheUsableRangeRun)
{
    for (const double rate : { vl::WallEngine::minSampleRate, vl::WallEngine::maxSampleRate })
    {
        SCOPED_TRACE (rate);
        vl::WallEngine engine;
        engine.prepare (rate, 512, 2);
        ASSERT_EQ (engine.sampleRate, rate);
        EXPECT_EQ (engine.freezeSize, std::max (static_cast<int> (rate * 1.4), 2048));

        vtest::Controls c;
        c.plenk = 8; c.detune = 1; c.span = 1; c.valve = 1; c.drift = 1; c.drive = 1;
        c.applyTo (engine);
        juce::AudioBuffer<float> buffer (2, 4096);
        vtest::Noise noise (3);
        noise.fill (buffer, 0.5f);
        engine.process (buffer);
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 4096; ++n)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, n))) << n;
        EXPECT_GT (engine.outputLevel.load(), 0.0f);
    }
}
} // namespace
