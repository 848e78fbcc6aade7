// The engine caches whatever a steady control allows; its output must still be, bit for
// bit, what the plain per-sample model produces, through ramps, freeze and any block size.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "ReferenceWallEngine.h"

namespace
{
using vtest::Controls;

struct Change
{
    double atSeconds;
    Controls controls;
};

struct Scenario
{
    std::string name;
    double sampleRate;
    int channels;
    double seconds;
    std::vector<int> blockSizes; // cycled
    std::vector<Change> changes;
};

void PrintTo (const Scenario& s, std::ostream* os) { *os << s.name; }

Controls fullLoad (float freeze)
{
    Controls c;
    c.plenk = 8; c.detune = 0.5f; c.span = 1; c.valve = 0.65f; c.width = 1;
    c.mix = 0.95f; c.drive = 0.3f; c.drift = 0.2f; c.freeze = freeze;
    return c;
}

Controls with (Controls c, float Controls::*field, float value)
{
    c.*field = value;
    return c;
}

// Steps through plenk, width, valve, detune, span and drift changes, with freeze taken on
// and off in the middle of ramps, a zero-drift stretch (cached ratios) and a stretch
// where width pushes the outer layers past the hard pan limit.
std::vector<Change> busySchedule()
{
    std::vector<Change> s;
    s.push_back ({ 0.0, fullLoad (0) });
    s.push_back ({ 0.31, with (fullLoad (0), &Controls::plenk, 3.5f) });
    s.push_back ({ 0.55, with (with (fullLoad (0), &Controls::plenk, 3.5f), &Controls::drift, 0.0f) });
    s.push_back ({ 0.9, with (with (fullLoad (1), &Controls::plenk, 6.25f), &Controls::drift, 0.0f) });
    s.push_back ({ 0.93, with (fullLoad (1), &Controls::width, 1.4f) });
    s.push_back ({ 1.6, with (fullLoad (0), &Controls::valve, 0.1f) });
    s.push_back ({ 1.62, with (fullLoad (1), &Controls::span, 0.5f) });
    Controls quiet = fullLoad (0);
    quiet.drive = 0; quiet.detune = 0; quiet.span = 0; quiet.drift = 0; quiet.mix = 0.3f;
    s.push_back ({ 2.1, quiet });
    s.push_back ({ 2.5, with (quiet, &Controls::detune, 1.0f) });
    s.push_back ({ 2.8, with (fullLoad (0), &Controls::drive, 1.0f) });
    s.push_back ({ 3.2, with (with (fullLoad (0), &Controls::plenk, 1.0f), &Controls::mix, 0.0f) });
    return s;
}

class WallEngineMatchesReference : public testing::TestWithParam<Scenario>
{
};

TEST_P (WallEngineMatchesReference, OutputAndMeterAreBitIdentical)
{
    const auto& sc = GetParam();

    vl::WallEngine engine;
    vtest::ReferenceWallEngine reference;
    engine.prepare (sc.sampleRate, 512, sc.channels);
    reference.prepare (sc.sampleRate);

    vtest::Noise noise (17);
    const int total = static_cast<int> (sc.seconds * sc.sampleRate);
    const int maxBlock = *std::max_element (sc.blockSizes.begin(), sc.blockSizes.end());
    juce::AudioBuffer<float> buffer (sc.channels, maxBlock);
    std::vector<float> refL (static_cast<size_t> (maxBlock)), refR (static_cast<size_t> (maxBlock));

    size_t nextChange = 0;
    Controls current;
    int done = 0, blockIndex = 0, mismatches = 0;

    while (done < total)
    {
        while (nextChange < sc.changes.size()
               && done >= static_cast<int> (sc.changes[nextChange].atSeconds * sc.sampleRate))
            current = sc.changes[nextChange++].controls;

        const int len = std::min (sc.blockSizes[static_cast<size_t> (blockIndex++) % sc.blockSizes.size()], total - done);
        buffer.setSize (sc.channels, len, false, false, true);
        noise.fill (buffer, 0.6f);
        for (int n = 0; n < len; ++n)
        {
            refL[static_cast<size_t> (n)] = buffer.getSample (0, n);
            refR[static_cast<size_t> (n)] = sc.channels > 1 ? buffer.getSample (1, n) : 0.0f;
        }

        current.applyTo (engine);
        current.applyTo (reference);
        engine.process (buffer);
        reference.process (refL.data(), sc.channels > 1 ? refR.data() : nullptr, len);

        for (int n = 0; n < len && mismatches < 5; ++n)
        {
            if (vtest::bitsOf (buffer.getSample (0, n)) != vtest::bitsOf (refL[static_cast<size_t> (n)]))
            {
                ADD_FAILURE() << "left differs at sample " << done + n << ": " << buffer.getSample (0, n)
                              << " vs " << refL[static_cast<size_t> (n)];
                ++mismatches;
            }
            if (sc.channels > 1 && vtest::bitsOf (buffer.getSample (1, n)) != vtest::bitsOf (refR[static_cast<size_t> (n)]))
            {
                ADD_FAILURE() << "right differs at sample " << done + n;
                ++mismatches;
            }
        }
        ASSERT_EQ (vtest::bitsOf (engine.outputLevel.load()), vtest::bitsOf (reference.outputLevel))
            << "meter differs after block ending at " << done + len;
        ASSERT_LT (mismatches, 5);
        done += len;
    }

    // The carried state agrees as well, so the next block would too.
    EXPECT_EQ (engine.inputDelayWrite, reference.inputDelayWrite);
    EXPECT_EQ (engine.freezeWrite, reference.freezeWrite);
    EXPECT_EQ (vtest::bitsOf (engine.freezeRead), vtest::bitsOf (reference.freezeRead));
    EXPECT_EQ (engine.frozenLatched, reference.frozenLatched);
    for (size_t k = 0; k < 8; ++k)
    {
        EXPECT_EQ (vtest::bitsOf (engine.lfoPhase[k]), vtest::bitsOf (reference.lfoPhase[k])) << "layer " << k;
        EXPECT_EQ (vtest::bitsOf (engine.shifters[k].delay), vtest::bitsOf (reference.shifters[k].delay)) << "layer " << k;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Engine, WallEngineMatchesReference,
    testing::Values (
        Scenario { "stereo48k_fullLoadFreezeOff", 48000.0, 2, 1.5, { 512 }, { { 0.0, fullLoad (0) } } },
        Scenario { "stereo48k_fullLoadFreezeOn", 48000.0, 2, 2.0, { 512 }, { { 0.0, fullLoad (0) }, { 0.4, fullLoad (1) } } },
        Scenario { "stereo44k_busySchedule_oddBlocks", 44100.0, 2, 3.6, { 512, 1, 37, 256, 1024, 7 }, busySchedule() },
        Scenario { "mono48k_busySchedule", 48000.0, 1, 3.6, { 480, 13, 2048 }, busySchedule() },
        Scenario { "stereo1k_minimumSizes", 1000.0, 2, 8.0, { 64, 3 }, busySchedule() },
        Scenario { "stereo96k_fullLoad", 96000.0, 2, 1.0, { 1024 }, { { 0.0, fullLoad (0) }, { 0.5, fullLoad (1) } } },
        // Far outside the ranges: span 8 pitches the top layers so high that their delays
        // leave the grain, and a negative valve reads the spread line ahead of its write
        // index; both must still read inside the lines, as the model does.
        Scenario { "stereo44k_controlsFarOutOfRange", 44100.0, 2, 0.2, { 512, 33 },
                   { { 0.0, with (with (fullLoad (0), &Controls::span, 8.0f), &Controls::valve, -3.0f) } } }),
    [] (const testing::TestParamInfo<Scenario>& p) { return p.param.name; });
} // namespace
