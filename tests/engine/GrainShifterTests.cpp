#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "EngineTestSupport.h"
#include "ReferenceWallEngine.h"
#include "engine/GrainShifter.h"
#include "engine/ShifterBank.h"

namespace
{
// A shifter sized the way the engine sizes it for a grain of L samples.
vl::GrainShifter makeShifter (float grain, float ratio)
{
    vl::GrainShifter s;
    s.grainLen = grain;
    s.size = 2 * static_cast<int> (std::ceil (grain)) + 8;
    s.buf.assign (static_cast<size_t> (s.size), 0.0f);
    s.ratio = ratio;
    return s;
}

// Within 0.0001 of 1 the input comes straight out, the line still records it and the
// delay stands still; just outside the band the taps take over.
TEST (GrainShifter, PassesInputThroughInsideTheUnisonBand)
{
    struct Case { float ratio; bool passes; };
    const Case cases[] = { { 1.0f, true }, { 1.00009f, true }, { 0.99991f, true },
                           { 1.0002f, false }, { 0.9998f, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "ratio " << c.ratio);
        auto s = makeShifter (256.0f, c.ratio);
        vtest::Noise noise (3);
        bool allEqual = true;
        for (int n = 0; n < 3 * s.size; ++n) // several laps of the line
        {
            const float x = noise.next (0.8f);
            const int slot = s.writePos;
            const float y = s.processSample (x);
            allEqual = allEqual && vtest::bitsOf (y) == vtest::bitsOf (x);
            ASSERT_EQ (s.buf[static_cast<size_t> (slot)], x);
        }
        EXPECT_EQ (allEqual, c.passes);
        if (c.passes)
            EXPECT_EQ (s.delay, 0.0f);
        else
            EXPECT_NE (s.delay, 0.0f);
        EXPECT_EQ (s.writePos, (3 * s.size) % s.size);
    }
}

// Moving in and out of the band switches at once, without a crossfade, and the taps
// resume from the delay they had.
TEST (GrainShifter, SwitchesAtOnceWhenTheRatioCrossesTheBand)
{
    auto s = makeShifter (300.0f, 0.5f);
    vtest::Noise noise (5);
    for (int n = 0; n < 500; ++n)
        s.processSample (noise.next (0.5f));
    const float held = s.delay;
    ASSERT_EQ (held, 250.0f); // 500 calls × 0.5, still inside the grain

    s.ratio = 1.0f;
    for (int n = 0; n < 10; ++n)
    {
        const float x = noise.next (0.5f);
        EXPECT_EQ (s.processSample (x), x);
        EXPECT_EQ (s.delay, held);
    }

    s.ratio = 0.5f;
    const float x = 0.25f;
    EXPECT_NE (s.processSample (x), x);
    EXPECT_EQ (s.delay, held + 0.5f);
}

// Right after sizing, at ratio 0.5: the first tap sits at delay 0 with weight 0 and the
// second reads the zeroed line, so the first output is 0 whatever the input. The delay
// then grows by 0.5 per call and wraps after 2 × L calls.
TEST (GrainShifter, OctaveDownStartsSilentAndWrapsAfterTwoGrains)
{
    const float L = 3528.0f;
    auto s = makeShifter (L, 0.5f);
    EXPECT_EQ (s.processSample (1.0f), 0.0f);

    for (int n = 1; n < 2 * static_cast<int> (L); ++n)
    {
        ASSERT_EQ (s.delay, 0.5f * static_cast<float> (n)) << "call " << n;
        s.processSample (0.0f);
    }
    EXPECT_EQ (s.delay, 0.0f);
}

// At ratio 2 the delay falls by one per call and wraps from below 0 to just under L; a
// tap's weight is 0 where it wraps, so the output is the other tap alone, which sits at
// L / 2 and reads the sample written half a grain ago exactly.
TEST (GrainShifter, OctaveUpWrapsWithTheWrappingTapSilent)
{
    const float L = 400.0f;
    auto s = makeShifter (L, 2.0f);
    std::vector<float> written;
    vtest::Noise noise (9);

    for (int n = 0; n < 2000; ++n)
    {
        const float x = noise.next (0.5f);
        written.push_back (x);
        const float before = s.delay;
        const float y = s.processSample (x);
        if (before == 0.0f) // every L calls
        {
            // This call begins with the first tap at 0 (weight 0): only the second tap,
            // at L / 2 = 200 samples back, sounds, with weight 1.
            EXPECT_EQ (y, n >= 200 ? written[static_cast<size_t> (n - 200)] : 0.0f) << "call " << n;
            EXPECT_EQ (s.delay, L - 1.0f);
        }
        else
        {
            EXPECT_EQ (s.delay, before - 1.0f);
        }
    }
}

// A whole-number delay reads each tap's stored sample exactly (fraction 0), weighted by
// the triangle.
TEST (GrainShifter, WholeNumberDelayReadsTheStoredSample)
{
    const float L = 512.0f;
    for (const float d : { 256.0f, 128.0f, 37.0f, 0.0f, 500.0f })
    {
        SCOPED_TRACE (testing::Message() << "delay " << d);
        auto s = makeShifter (L, 1.5f);
        std::vector<float> written;
        vtest::Noise noise (11);
        for (int n = 0; n < 2000; ++n)
        {
            const float x = noise.next (0.5f);
            written.push_back (x);
            s.delay = d; // hold the taps still, as if the delay had just arrived there
            const float y = s.processSample (x);

            float d2 = d + L / 2.0f;
            if (d2 >= L)
                d2 -= L;
            const float w1 = 1.0f - std::fabs (2.0f * d / L - 1.0f);
            const float w2 = 1.0f - std::fabs (2.0f * d2 / L - 1.0f);
            auto back = [&] (float t) {
                const int i = n - static_cast<int> (t);
                return i >= 0 ? written[static_cast<size_t> (i)] : 0.0f;
            };
            ASSERT_EQ (y, back (d) * w1 + back (d2) * w2) << "call " << n;
        }
    }
}

// The engine runs its shifters side by side in a ShifterBank; lane for lane it must give
// the single shifter's output and leave the same state, through wraps, pass-through
// stretches and jumps of the ratio.
TEST (ShifterBank, MatchesEightSingleShiftersBitForBit)
{
    std::array<vl::GrainShifter, 8> single, banked;
    for (size_t k = 0; k < 8; ++k)
    {
        const float grain = k == 0 ? 256.0f : static_cast<float> (44100.0 * (80.0 + 14.0 * static_cast<double> (k)) / 1000.0) / 8.0f;
        single[k] = makeShifter (grain, 1.0f);
        banked[k] = makeShifter (grain, 1.0f);
    }

    const float ratios[] = { 1.0f, 1.00005f, 0.5f, 2.0f, 0.25f, 4.0f, 0.9971f, 1.0331f, 0.99995f };
    vtest::Noise noise (13);
    vl::ShifterBank bank;
    for (int block = 0; block < 60; ++block)
    {
        bank.load (banked);
        for (int n = 0; n < 331; ++n)
        {
            const auto in = vl::lane::fromLanes ([&] (int) { return noise.next (0.7f); });
            const auto ratio = vl::lane::fromLanes ([&] (int k) {
                // Each lane holds a ratio for a while, then jumps to another one.
                return ratios[static_cast<size_t> ((block * 7 + k * 3 + n / 97) % 9)];
            });
            const auto out = bank.process (in, ratio);
            for (int k = 0; k < 8; ++k)
            {
                auto& s = single[static_cast<size_t> (k)];
                s.ratio = ratio[k];
                ASSERT_EQ (vtest::bitsOf (out[k]), vtest::bitsOf (s.processSample (in[k])))
                    << "block " << block << ", sample " << n << ", lane " << k;
            }
        }
        bank.store (banked);
        for (size_t k = 0; k < 8; ++k)
        {
            ASSERT_EQ (banked[k].writePos, single[k].writePos);
            ASSERT_EQ (vtest::bitsOf (banked[k].delay), vtest::bitsOf (single[k].delay));
            ASSERT_EQ (banked[k].ratio, single[k].ratio);
            ASSERT_EQ (banked[k].buf, single[k].buf);
        }
    }
}

// Controls far outside their ranges can ask for ratios that move the delay by more than a
// grain per call, so it leaves the grain for good and the taps fall many line lengths
// behind. Each tap must still read the line at its position taken modulo the line length,
// as the plain model does, and never outside the line: the single shifter and every lane
// of the bank alike.
TEST (GrainShifter, RatiosBeyondAGrainPerCallStillReadInsideTheLine)
{
    const float ratios[8] = { 300.0f, 4096.0f, 65536.0f, 1.0f, 0.5f, 2.0f, 1000.0f, 20000.0f };
    std::array<vl::GrainShifter, 8> single, banked;
    std::array<vtest::ReferenceShifter, 8> model;
    for (size_t k = 0; k < 8; ++k)
    {
        single[k] = makeShifter (256.0f, ratios[k]);
        banked[k] = makeShifter (256.0f, ratios[k]);
        model[k].grainLen = single[k].grainLen;
        model[k].size = single[k].size;
        model[k].buf = single[k].buf;
        model[k].ratio = ratios[k];
    }

    vtest::Noise noise (17);
    vl::ShifterBank bank;
    bank.load (banked);
    const auto ratio = vl::lane::fromLanes ([&] (int k) { return ratios[k]; });
    for (int n = 0; n < 4000; ++n)
    {
        const auto in = vl::lane::fromLanes ([&] (int) { return noise.next (0.7f); });
        const auto out = bank.process (in, ratio);
        for (size_t k = 0; k < 8; ++k)
        {
            const float want = model[k].processSample (in[static_cast<int> (k)]);
            ASSERT_EQ (vtest::bitsOf (single[k].processSample (in[static_cast<int> (k)])), vtest::bitsOf (want))
                << "single shifter, ratio " << ratios[k] << ", call " << n;
            ASSERT_EQ (vtest::bitsOf (out[static_cast<int> (k)]), vtest::bitsOf (want))
                << "bank lane " << k << ", ratio " << ratios[k] << ", call " << n;
        }
    }
    EXPECT_LT (single[2].delay, -1.0e8f); // the delay really did leave the grain far behind
}
} // namespace
