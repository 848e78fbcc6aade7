#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineTestSupport.h"

namespace
{
using vtest::Controls;

Controls wall (float freeze, float mix)
{
    Controls c;
    c.plenk = 4; c.span = 1; c.detune = 0.3f; c.valve = 0.5f; c.width = 1; c.drive = 0.2f; c.drift = 0.2f;
    c.mix = mix;
    c.freeze = freeze;
    return c;
}

// Processes one sample at a time so the loop's indices can be followed sample by sample.
struct Stepper
{
    vl::WallEngine& engine;
    vtest::Noise noise { 77 };
    juce::AudioBuffer<float> one { 2, 1 };

    float step (const Controls& c, float amplitude = 0.5f)
    {
        noise.fill (one, amplitude);
        c.applyTo (engine);
        engine.process (one);
        return engine.freezeSmooth.getCurrentValue();
    }
};

// Switching freeze on: recording stops when the smoothed value reaches 0.5, 25 ms into its
// 50 ms ramp; playback, which began as soon as the value left 0, restarts at loop index 0 at
// that moment. Switching off: the loop keeps playing while the value falls, and recording
// resumes where it stopped as soon as the value is below 0.5.
TEST (WallEngineFreeze, LatchesAtHalfAndReplaysFromTheTopOfTheLoop)
{
    vl::WallEngine engine;
    engine.prepare (48000.0, 512, 2);
    vtest::Noise warm (5);
    vtest::settle (engine, wall (0, 1), 2, &warm);
    Stepper s { engine };

    int write = engine.freezeWrite;
    float read = engine.freezeRead;
    ASSERT_EQ (read, 0.0f);

    int latchedAt = -1;
    for (int m = 1; m <= 2400; ++m)
    {
        const float f = s.step (wall (1, 1));
        if (f < 0.5f)
        {
            write = (write + 1) % engine.freezeSize;
            ASSERT_FALSE (engine.frozenLatched) << m;
            read += 1.0f; // playing from the first sample with f above 0.0001
        }
        else if (latchedAt < 0)
        {
            latchedAt = m;
            ASSERT_TRUE (engine.frozenLatched);
            read = 1.0f; // restarted at 0, then advanced by this sample's playback
        }
        else
        {
            read += 1.0f;
        }
        ASSERT_EQ (engine.freezeWrite, write) << m;
        ASSERT_EQ (engine.freezeRead, read) << m;
    }
    EXPECT_NEAR (latchedAt, 1200, 1); // 25 ms at 48 kHz
    EXPECT_EQ (engine.freezeSmooth.getCurrentValue(), 1.0f);

    const int stoppedAt = engine.freezeWrite;
    bool resumed = false, playbackEnded = false;
    for (int m = 1; m <= 2400 + 10; ++m)
    {
        const float before = engine.freezeRead;
        const float f = s.step (wall (0, 1));
        if (f >= 0.5f)
        {
            ASSERT_TRUE (engine.frozenLatched);
            ASSERT_EQ (engine.freezeWrite, stoppedAt);
        }
        else
        {
            ASSERT_FALSE (engine.frozenLatched);
            if (! resumed)
            {
                ASSERT_EQ (engine.freezeWrite, (stoppedAt + 1) % engine.freezeSize) << m;
                resumed = true;
            }
        }
        if (f > 0.0001f)
            ASSERT_EQ (engine.freezeRead, before + 1.0f) << m;
        else
        {
            ASSERT_EQ (engine.freezeRead, before) << m;
            playbackEnded = true;
        }
    }
    EXPECT_TRUE (resumed);
    EXPECT_TRUE (playbackEnded);

    // Freezing again restarts playback from the top of the loop once more.
    for (int m = 0; m < 2400; ++m)
        s.step (wall (1, 1));
    EXPECT_TRUE (engine.frozenLatched);
    EXPECT_EQ (engine.freezeRead, static_cast<float> (2400 - latchedAt + 1));
}

// Fully frozen, the wet signal is the loop alone: two engines with the same history give
// the same wet output whatever their new input, and the loop is not overwritten. The dry
// path still carries the new input.
TEST (WallEngineFreeze, FullyFrozenWetIsTheLoopAlone)
{
    auto frozenEngine = [] (float mix) {
        auto e = std::make_unique<vl::WallEngine>();
        e->prepare (44100.0, 512, 2);
        vtest::Noise history (9);
        vtest::settle (*e, wall (0, mix), 2, &history);
        vtest::settle (*e, wall (1, mix), 2, &history); // 200 ms: well past the 50 ms ramp
        return e;
    };

    for (const float mix : { 1.0f, 0.5f })
    {
        SCOPED_TRACE (testing::Message() << "mix " << mix);
        auto a = frozenEngine (mix);
        auto b = frozenEngine (mix);
        const std::vector<float> loopBefore = a->freezeL;

        juce::AudioBuffer<float> silent (2, 4410), loud (2, 4410);
        silent.clear();
        vtest::Noise noise (12);
        noise.fill (loud, 0.8f);
        wall (1, mix).applyTo (*a);
        wall (1, mix).applyTo (*b);
        a->process (silent);
        b->process (loud);

        float largestGap = 0, droneLevel = 0;
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 4410; ++n)
            {
                largestGap = std::max (largestGap, std::fabs (silent.getSample (ch, n) - loud.getSample (ch, n)));
                droneLevel = std::max (droneLevel, std::fabs (silent.getSample (ch, n)));
            }

        EXPECT_GT (droneLevel, 0.01f); // silence in, the loop still sounds
        if (mix == 1.0f)
            EXPECT_LT (largestGap, 1.0e-6f); // only cos(π/2) of the dry signal, a few 1e-8, leaks
        else
            EXPECT_GT (largestGap, 0.1f);
        EXPECT_EQ (a->freezeL, loopBefore);
    }
}
} // namespace
