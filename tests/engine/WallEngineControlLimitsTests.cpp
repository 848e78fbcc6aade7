// Every control is taken at the engine's door as a finite number within the limits the
// engine can handle: values far outside (a host's or a damaged state's 1e30, an infinity)
// used to crash the engine or hang it in the spread line's wrap loop.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineTestSupport.h"

namespace
{
using vtest::Controls;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
using Field = float Controls::*;

struct Control
{
    const char* name;
    Field field;
    Smoother vl::WallEngine::*smoother;
    float low, high;         // the door's limits
    std::vector<float> kept; // values that must reach the smoother unchanged
};

// The parameters' whole ranges (and more) pass unchanged; only what lies beyond the
// limits is moved.
const std::vector<Control> controls {
    { "plenk", &Controls::plenk, &vl::WallEngine::plenkSmooth, 0, 8, { 1, 1.01f, 3.5f, 7.99f, 8, 0, 0.5f } },
    { "detune", &Controls::detune, &vl::WallEngine::detuneSmooth, -8, 8, { 0, 0.001f, 0.3f, 1, -1, 8, -8 } },
    { "span", &Controls::span, &vl::WallEngine::spanSmooth, -8, 8, { 0, 0.001f, 0.6f, 1, -1, 8, -8 } },
    { "valve", &Controls::valve, &vl::WallEngine::valveSmooth, -8, 8, { 0, 0.001f, 0.88f, 1, -3, 8, -8 } },
    { "width", &Controls::width, &vl::WallEngine::widthSmooth, -8, 8, { 0, 0.6f, 1, 1.4f, 5, -5, 8, -8 } },
    { "mix", &Controls::mix, &vl::WallEngine::mixSmooth, -8, 8, { 0, 0.85f, 1, 2, -2, 8, -8 } },
    { "drive", &Controls::drive, &vl::WallEngine::driveSmooth, 0, 8, { 0, 0.0001f, 0.001f, 0.75f, 1, 8 } },
    { "drift", &Controls::drift, &vl::WallEngine::driftSmooth, -8, 8, { 0, 0.2f, 1, -1, 8, -8 } },
    { "freeze", &Controls::freeze, &vl::WallEngine::freezeSmooth, 0, 1, { 0, 1, 0.5f } },
};

Controls with (Controls c, Field field, float value)
{
    c.*field = value;
    return c;
}

Controls busy()
{
    Controls c;
    c.plenk = 8; c.detune = 0.5f; c.span = 1; c.valve = 0.65f; c.width = 1;
    c.mix = 0.95f; c.drive = 0.3f; c.drift = 0.2f;
    return c;
}

TEST (WallEngineControlLimits, ValuesWithinTheLimitsPassUnchanged)
{
    for (const auto& control : controls)
        for (float value : control.kept)
        {
            SCOPED_TRACE (std::string (control.name) + " " + std::to_string (value));
            vl::WallEngine engine;
            engine.prepare (48000.0, 512, 2);
            with (busy(), control.field, value).applyTo (engine);
            EXPECT_EQ ((engine.*control.smoother).getTargetValue(), value);
        }
}

TEST (WallEngineControlLimits, ValuesBeyondTheLimitsStopAtThem)
{
    const float beyond[] = { 1.0e30f, -1.0e30f, inf, -inf, std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(), 9.0f, -9.0f, 1.0001f, -0.0001f };

    for (const auto& control : controls)
        for (float value : beyond)
        {
            if (value >= control.low && value <= control.high)
                continue;

            SCOPED_TRACE (std::string (control.name) + " " + std::to_string (value));
            vl::WallEngine engine;
            engine.prepare (48000.0, 512, 2);
            with (busy(), control.field, value).applyTo (engine);
            EXPECT_EQ ((engine.*control.smoother).getTargetValue(), value < control.low ? control.low : control.high);
        }
}

// Not-a-number leaves the control where it was, a running ramp included.
TEST (WallEngineControlLimits, NotANumberLeavesTheControlWhereItIs)
{
    for (const auto& control : controls)
    {
        SCOPED_TRACE (control.name);
        vl::WallEngine engine;
        engine.prepare (48000.0, 512, 2);
        const auto start = busy();
        start.applyTo (engine);
        auto& smoother = engine.*control.smoother;
        const float target = smoother.getTargetValue();

        juce::AudioBuffer<float> buffer (2, 100);
        buffer.clear();
        engine.process (buffer);
        const float midRamp = smoother.getCurrentValue();

        with (start, control.field, nan).applyTo (engine);
        EXPECT_EQ (smoother.getTargetValue(), target);
        EXPECT_EQ (smoother.getCurrentValue(), midRamp);
        // busy() moves every control but freeze away from where the prepare put it.
        EXPECT_EQ (smoother.isSmoothing(), control.field != &Controls::freeze);
    }
}

// The cases that crashed or hung: each control far out on either side, every one at once,
// and not-a-number everywhere. Each renders to its end with finite output, and exactly as
// the same engine given the limit itself.
TEST (WallEngineControlLimits, FarOutControlsRenderAsTheirLimits)
{
    struct Case
    {
        std::string what;
        Controls given, asIf;
    };
    std::vector<Case> cases;

    for (const auto& control : controls)
        for (float value : { 1.0e30f, -1.0e30f, inf, -inf })
            cases.push_back ({ std::string (control.name) + " " + std::to_string (value),
                               with (busy(), control.field, value),
                               with (busy(), control.field, value > 0 ? control.high : control.low) });

    Controls allHigh = busy(), allHighLimits = busy();
    Controls allLow = busy(), allLowLimits = busy();
    Controls allNan = busy();
    for (const auto& control : controls)
    {
        allHigh.*control.field = 1.0e30f;
        allHighLimits.*control.field = control.high;
        allLow.*control.field = -inf;
        allLowLimits.*control.field = control.low;
        allNan.*control.field = nan;
    }
    cases.push_back ({ "every control at 1e30", allHigh, allHighLimits });
    cases.push_back ({ "every control at minus infinity", allLow, allLowLimits });
    // Not a number from the start keeps the values of the prepare.
    cases.push_back ({ "every control not a number", allNan, vtest::preparedControls() });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        vl::WallEngine given, asIf;
        given.prepare (44100.0, 512, 2);
        asIf.prepare (44100.0, 512, 2);

        vtest::Noise noise (21);
        juce::AudioBuffer<float> a (2, 512), b (2, 512);

        for (int block = 0; block < 40; ++block)
        {
            c.given.applyTo (given);
            c.asIf.applyTo (asIf);
            noise.fill (a, 0.5f);
            b.makeCopyOf (a);
            given.process (a);
            asIf.process (b);

            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 512; ++n)
                {
                    ASSERT_TRUE (std::isfinite (a.getSample (ch, n))) << "block " << block << " sample " << n;
                    ASSERT_EQ (vtest::bitsOf (a.getSample (ch, n)), vtest::bitsOf (b.getSample (ch, n)))
                        << "block " << block << " sample " << n;
                }
        }
    }
}

// Where a limit sits inside a control's saturation, a value far beyond it sounds exactly as
// the start of the saturation does: clamping there cannot change the sound.
TEST (WallEngineControlLimits, SaturatingControlsSoundTheSameBeyondTheirLimit)
{
    struct Case
    {
        const char* what;
        Field field;
        float saturated, beyond;
    };
    const Case cases[] = {
        { "width: every panned layer at a hard side from 5", &Controls::width, 5, 1.0e9f },
        { "width, to the other side", &Controls::width, -5, -1.0e9f },
        { "drive: no drive at or below 0.0001", &Controls::drive, 0.0001f, -5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        vl::WallEngine moved, stayed;
        vtest::Noise warmA (3), warmB (3);
        for (auto [e, warm] : { std::pair { &moved, &warmA }, std::pair { &stayed, &warmB } })
        {
            e->prepare (48000.0, 512, 2);
            vtest::settle (*e, with (busy(), c.field, c.saturated), 2, warm);
        }

        vtest::Noise noise (6);
        juce::AudioBuffer<float> a (2, 512), b (2, 512);
        for (int block = 0; block < 20; ++block)
        {
            with (busy(), c.field, c.beyond).applyTo (moved);
            with (busy(), c.field, c.saturated).applyTo (stayed);
            noise.fill (a, 0.5f);
            b.makeCopyOf (a);
            moved.process (a);
            stayed.process (b);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 512; ++n)
                    ASSERT_EQ (vtest::bitsOf (a.getSample (ch, n)), vtest::bitsOf (b.getSample (ch, n))) << block << " " << n;
        }
    }
}
} // namespace
