#include "HostSupport.h"
#include "support/MessagePump.h"
#include "ParameterIds.h"

#include <functional>

// The plug-in state as hosts use it: saved and restored byte for byte, and restored from a
// background thread while the audio runs.
namespace
{
juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void setState (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

struct StateCase
{
    const char* what;
    std::function<void (VellomarAudioProcessor&)> arrange;
};

void randomHostValues (VellomarAudioProcessor& processor, int seed)
{
    juce::Random random (seed);
    for (const char* id : vtest::parameterIds)
        htest::hostWrite (processor, id, random.nextFloat());
}

TEST (HostState, GetSetAndGetAgainGivesTheSameBytes)
{
    std::vector<StateCase> cases {
        { "defaults", [] (VellomarAudioProcessor&) {} },
        { "every switch on",
          [] (VellomarAudioProcessor& p)
          {
              for (const char* id : vtest::switchIds)
                  htest::hostWrite (p, id, 1.0f);
          } },
        { "every value at the top", [] (VellomarAudioProcessor& p) { for (const char* id : vtest::parameterIds) htest::hostWrite (p, id, 1.0f); } },
        { "every value at the bottom", [] (VellomarAudioProcessor& p) { for (const char* id : vtest::parameterIds) htest::hostWrite (p, id, 0.0f); } },
        { "switches written half-way", [] (VellomarAudioProcessor& p) { for (const char* id : vtest::switchIds) htest::hostWrite (p, id, 0.417f); } },
    };
    for (int program = 0; program < 11; ++program)
        cases.push_back ({ "a factory program", [program] (VellomarAudioProcessor& p) { p.setCurrentProgram (program); } });
    for (int seed = 1; seed <= 8; ++seed)
        cases.push_back ({ "random host values", [seed] (VellomarAudioProcessor& p) { randomHostValues (p, seed); } });

    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE (testing::Message() << "case " << i << ": " << cases[i].what);

        VellomarAudioProcessor original;
        cases[i].arrange (original);
        const auto first = stateOf (original);
        ASSERT_GT (first.getSize(), 0u);

        // Into a fresh processor, into one with other values, and back into the original.
        VellomarAudioProcessor fresh, other;
        randomHostValues (other, 100 + (int) i);
        for (auto* target : { &fresh, &other, &original })
        {
            setState (*target, first);
            EXPECT_EQ (stateOf (*target), first);
        }

        // The restored processor's values are the original's, parameter by parameter.
        for (const char* id : vtest::parameterIds)
            EXPECT_EQ (other.apvts.getRawParameterValue (id)->load(), original.apvts.getRawParameterValue (id)->load()) << id;
    }
}

// Some hosts restore the state from a thread of their own while the audio keeps running.
// Nothing may break, every sample stays clean, and the last state set is the one that holds.
TEST (HostThreads, StateSetFromABackgroundThreadWhileAudioRuns)
{
    VellomarAudioProcessor a, b;
    a.setCurrentProgram (10);
    htest::hostWrite (a, ParameterIds::studio, 1.0f);
    b.setCurrentProgram (2);
    htest::hostWrite (b, ParameterIds::animate, 0.0f);
    const auto stateA = stateOf (a), stateB = stateOf (b);
    ASSERT_NE (stateA, stateB);

    VellomarAudioProcessor processor;
    ASSERT_TRUE (htest::prepare (processor, 2, 48000.0, 256));
    htest::AudioThread audio (processor, 2, 256);

    std::atomic<bool> done { false };
    std::thread loader ([&]
                        {
                            for (int i = 0; i < 300; ++i)
                            {
                                setState (processor, i % 2 == 0 ? stateA : stateB);
                                std::this_thread::yield();
                            }
                            done = true;
                        });

    // The message thread goes on with its own work (the tree's timer among it) meanwhile.
    const bool finished = vtest::pumpUntil ([&] { return done.load(); }, 60000);
    loader.join();
    ASSERT_TRUE (finished);
    EXPECT_TRUE (audio.waitForBlocks (20));
    audio.stop();

    EXPECT_EQ (audio.badSamples(), 0) << audio.firstBadSample();
    EXPECT_EQ (stateOf (processor), stateB);
    for (const char* id : vtest::parameterIds)
        EXPECT_EQ (processor.apvts.getRawParameterValue (id)->load(), b.apvts.getRawParameterValue (id)->load()) << id;
}

// A host may write automation on its audio thread while the user turns a control on the
// message thread. The output stays clean, and once both have stopped, one more write of
// each parameter leaves the processor exactly where a calm one would be: values and state.
TEST (HostThreads, ParametersSetFromTheMessageAndTheAudioThreadAtOnce)
{
    VellomarAudioProcessor processor;
    ASSERT_TRUE (htest::prepare (processor, 2, 48000.0, 128));

    std::vector<juce::RangedAudioParameter*> params;
    for (const char* id : vtest::parameterIds)
        params.push_back (&htest::parameter (processor, id));

    juce::Random audioRandom (7);
    htest::AudioThread audio (processor, 2, 128,
                              [&] (int)
                              {
                                  for (auto* p : params)
                                      htest::hostWrite (*p, audioRandom.nextFloat());
                              });

    juce::Random messageRandom (8);
    for (int round = 0; round < 2000; ++round)
    {
        for (auto* p : params)
            p->setValueNotifyingHost (messageRandom.nextFloat());
        if (round % 50 == 0)
            vtest::pumpFor (1);
    }
    EXPECT_TRUE (audio.waitForBlocks (50));
    audio.stop();
    EXPECT_GT (audio.blocks(), 0);
    EXPECT_EQ (audio.badSamples(), 0) << audio.firstBadSample();

    VellomarAudioProcessor reference;
    for (auto* target : { &processor, &reference })
    {
        target->setCurrentProgram (4);
        for (const char* id : { ParameterIds::animate, ParameterIds::bypass, ParameterIds::studio })
            target->apvts.getParameter (id)->setValueNotifyingHost (0.0f);
    }
    for (const char* id : vtest::parameterIds)
        EXPECT_EQ (processor.apvts.getRawParameterValue (id)->load(), reference.apvts.getRawParameterValue (id)->load()) << id;
    EXPECT_EQ (stateOf (processor), stateOf (reference));
}
} // namespace
