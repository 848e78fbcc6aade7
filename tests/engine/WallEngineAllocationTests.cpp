#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "support/AllocationCounter.h"

namespace
{
// The audio thread must never reach the heap: after prepare, handing in controls and
// processing blocks of any shape allocate nothing, through ramps and freeze.
TEST (WallEngineAllocation, SetParametersAndProcessAllocateNothing)
{
    vl::WallEngine engine;
    engine.prepare (48000.0, 512, 2);

    // Buffers are made up front; the counter only watches the engine's calls.
    juce::AudioBuffer<float> stereo (2, 4096), mono (1, 333), wide (4, 512), single (2, 1), empty (0, 0);
    vtest::Noise noise (3);
    for (auto* b : { &stereo, &mono, &wide, &single })
        noise.fill (*b, 0.5f);

    vtest::Controls c;
    c.plenk = 8; c.detune = 0.5f; c.span = 1; c.valve = 0.65f; c.width = 1; c.mix = 0.95f;
    c.drive = 0.3f; c.drift = 0.2f;

    std::int64_t allocations = 0;
    {
        vtest::AllocationCounter counter;
        for (int round = 0; round < 30; ++round)
        {
            c.freeze = (round / 10) % 2 == 1 ? 1.0f : 0.0f;
            c.plenk = round % 3 == 0 ? 8.0f : 2.5f;
            for (auto* b : { &stereo, &mono, &wide, &single, &empty })
            {
                c.applyTo (engine);
                engine.process (*b);
            }
        }
        allocations = counter.count();
    }
    EXPECT_EQ (allocations, 0);

    // The counter does see allocations on this thread (so zero above means something).
    vtest::AllocationCounter check;
    std::vector<float> grown (1000);
    EXPECT_GT (check.count(), 0);
    EXPECT_EQ (grown.size(), 1000u);
}
} // namespace
