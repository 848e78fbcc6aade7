/*
 * Drives the audio processor the way a host would and checks its answers to the host's queries,
 * its bus layout rule, prepare and release, the nine controls it hands the engine each block,
 * bypass, MIDI passthrough, and its handling of unusable sample rates and non-finite input.
 * processNoise runs one block of seeded noise, engineTargets reads back the control smoothers'
 * targets, and sameSamples compares two buffers bit for bit. Each test builds its own processor.
 * Every processor is prepared before its blocks unless the test is about an unprepared one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ProcessorTestSupport.h"
#include "ParameterIds.h"

namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

// Takes any bus layout, so a test can give the processor more output than input channels.
class AnyLayoutProcessor : public VellomarAudioProcessor
{
public:
    // Accepting every layout lets setBusesLayout give the mono-in, stereo-out setup that the base
    // rule refuses.
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
};

// A processor whose tree lacks every parameter the audio side reads.
juce::AudioProcessorValueTreeState::ParameterLayout editorSwitchesOnly()
{
    // Only the two editor switches are added. There is no bypass parameter, so getBypassParameter
    // gives nullptr, and none of the nine controls, so every block has to fall back to fixed
    // values.
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ParameterIds::animate, 1 }, "Animation", true));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ParameterIds::studio, 1 }, "Studio Mode", false));
    return layout;
}

class BareProcessor : public VellomarAudioProcessor
{
public:
    // Hands the reduced layout to the base constructor, so the tree holds nothing but the two
    // switches.
    BareProcessor() : VellomarAudioProcessor (editorSwitchesOnly()) {}
};

using Controls = std::array<float, 9>; // plenk, detune, span, valve, width, mix, drive, drift, freeze

// What the last processed block handed the engine: the targets of its control smoothers.
Controls engineTargets (const vl::WallEngine& e)
{
    // Reads targets rather than current values, because a smoother may not reach its target within
    // one block, while the target is exactly what that block set. The order must match Controls
    // and the names in expectControls.
    return { e.plenkSmooth.getTargetValue(), e.detuneSmooth.getTargetValue(), e.spanSmooth.getTargetValue(),
             e.valveSmooth.getTargetValue(), e.widthSmooth.getTargetValue(), e.mixSmooth.getTargetValue(),
             e.driveSmooth.getTargetValue(), e.driftSmooth.getTargetValue(), e.freezeSmooth.getTargetValue() };
}

void expectControls (const Controls& expected, const Controls& actual)
{
    // Same order as Controls, so index i labels a failing control by its parameter id.
    static const char* names[] = { ParameterIds::plenk, ParameterIds::detune, ParameterIds::span, ParameterIds::valve, ParameterIds::width, ParameterIds::mix, ParameterIds::drive, ParameterIds::drift, ParameterIds::freeze };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1.0e-6) << names[i];
}

// One block of seeded noise through the processor; the block as it came out.
juce::AudioBuffer<float> processNoise (VellomarAudioProcessor& processor, int numChannels, int numSamples, int seed = 1)
{
    // The caller picks the channel count, which need not match the processor's buses.
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    // The same seed gives the same noise, so two calls with equal seeds feed identical input.
    juce::Random random (seed);
    vtest::fillWithNoise (buffer, random);
    juce::MidiBuffer midi;
    // Always an empty MIDI buffer, since the processor takes none.
    processor.processBlock (buffer, midi);
    return buffer;
}

// Exact equality, not a tolerance: a bypassed block and a resumed engine must match to the last
// bit.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Buffers of different shape count as different rather than being compared over their overlap.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (c, i) != b.getSample (c, i))
                return false;
    return true;
}

//==============================================================================
TEST (Processor, AnswersTheHostFacingQueries)
{
    VellomarAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Vellomar Tulo");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    ASSERT_NE (processor.getBypassParameter(), nullptr);
    // The host's bypass must be the tree's own bypass parameter, so that the host switch and the
    // plugin switch are one object.
    EXPECT_EQ (processor.getBypassParameter(), processor.apvts.getParameter (ParameterIds::bypass));
}

TEST (Processor, DeclaresOneStereoInputAndOutputBus)
{
    VellomarAudioProcessor processor;
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabled());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST (Processor, SupportsOnlyMatchingMonoOrStereoLayouts)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto off = juce::AudioChannelSet::disabled();

    struct Case
    {
        const char* what;
        std::vector<juce::AudioChannelSet> ins, outs;
        bool supported;
    };

    // Only a single bus each way, with equal mono or equal stereo sets, is accepted. Disabled,
    // missing or mismatched buses are refused, and so is any other set, even discrete 2, which has
    // two channels but is not the stereo set.
    const Case cases[] = {
        { "stereo to stereo", { stereo }, { stereo }, true },
        { "mono to mono", { mono }, { mono }, true },
        { "mono to stereo", { mono }, { stereo }, false },
        { "stereo to mono", { stereo }, { mono }, false },
        { "stereo to disabled output", { stereo }, { off }, false },
        { "disabled input to stereo", { off }, { stereo }, false },
        { "disabled input to mono", { off }, { mono }, false },
        { "both disabled", { off }, { off }, false },
        { "no buses at all", {}, {}, false },
        { "no input bus, stereo output", {}, { stereo }, false },
        { "LCR to LCR", { juce::AudioChannelSet::createLCR() }, { juce::AudioChannelSet::createLCR() }, false },
        { "quad to quad", { juce::AudioChannelSet::quadraphonic() }, { juce::AudioChannelSet::quadraphonic() }, false },
        { "5.1 to 5.1", { juce::AudioChannelSet::create5point1() }, { juce::AudioChannelSet::create5point1() }, false },
        { "discrete 2 to discrete 2", { juce::AudioChannelSet::discreteChannels (2) }, { juce::AudioChannelSet::discreteChannels (2) }, false },
    };

    VellomarAudioProcessor processor;
    for (const auto& c : cases)
    {
        // A fresh layout per case, so buses from earlier cases do not pile up.
        Layout layout;
        for (const auto& set : c.ins)
            layout.inputBuses.add (set);
        for (const auto& set : c.outs)
            layout.outputBuses.add (set);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.supported) << c.what;
    }

    // The host's own route goes through the same rule.
    EXPECT_TRUE (processor.setBusesLayout ({ { mono }, { mono } }));
    // One output channel shows the mono layout was really applied, not just answered as supported.
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 1);
    // setBusesLayout refuses mono to stereo because it is checked by the same rule as the table
    // above.
    EXPECT_FALSE (processor.setBusesLayout ({ { mono }, { stereo } }));
}

//==============================================================================
TEST (Processor, PrepareHandsTheSampleRateToTheEngineAndReleaseKeepsItsLines)
{
    VellomarAudioProcessor processor;
    processor.prepareToPlay (96000.0, 64);
    EXPECT_EQ (processor.engine.sampleRate, 96000.0);
    // A non-zero loop size shows that prepare set aside the freeze loop's memory for this rate.
    const auto loopLength = processor.engine.freezeL.size();
    EXPECT_GT (loopLength, 0u);

    // The player releases before every restart; the engine keeps its memory until the next
    // prepare, so nothing has to be taken again in between.
    processor.releaseResources();
    EXPECT_EQ (processor.engine.freezeL.size(), loopLength);
    EXPECT_EQ (processor.engine.sampleRate, 96000.0);
}

struct ControlCase
{
    const char* what;
    // Raw atomics skip the parameters' ranges and normalisation, so values out of range (9.5) or
    // not-a-number reach the block as written. That is how clamping and fallbacks are exercised.
    std::vector<std::pair<const char*, float>> rawValues; // written straight into the tree's atomics
    Controls expected;
};

TEST (Processor, HandsTheEngineItsNineControlsEachBlock)
{
    // Plenk is held at no more than 8, and freeze becomes 0 or 1, turning on only strictly above
    // 0.5. Not-a-number gives the fallback set 1, 0, 0, 0, 0.5, 1, 0, 0, 0, the same values the
    // missing-parameter test expects.
    const ControlCase cases[] = {
        { "defaults", {}, { 3.0f, 0.3f, 0.6f, 0.0f, 0.6f, 0.85f, 0.0f, 0.0f, 0.0f } },
        { "every control its own value",
          { { ParameterIds::plenk, 4.25f }, { ParameterIds::detune, 0.11f }, { ParameterIds::span, 0.22f }, { ParameterIds::valve, 0.33f }, { ParameterIds::width, 0.44f },
            { ParameterIds::mix, 0.55f }, { ParameterIds::drive, 0.66f }, { ParameterIds::drift, 0.77f }, { ParameterIds::freeze, 1.0f } },
          { 4.25f, 0.11f, 0.22f, 0.33f, 0.44f, 0.55f, 0.66f, 0.77f, 1.0f } },
        { "plenk above 8 is held at 8", { { ParameterIds::plenk, 9.5f } }, { 8.0f, 0.3f, 0.6f, 0.0f, 0.6f, 0.85f, 0.0f, 0.0f, 0.0f } },
        { "plenk of exactly 8", { { ParameterIds::plenk, 8.0f } }, { 8.0f, 0.3f, 0.6f, 0.0f, 0.6f, 0.85f, 0.0f, 0.0f, 0.0f } },
        { "plenk just under 8", { { ParameterIds::plenk, 7.99f } }, { 7.99f, 0.3f, 0.6f, 0.0f, 0.6f, 0.85f, 0.0f, 0.0f, 0.0f } },
        { "freeze of exactly 0.5 is off", { { ParameterIds::freeze, 0.5f } }, { 3.0f, 0.3f, 0.6f, 0.0f, 0.6f, 0.85f, 0.0f, 0.0f, 0.0f } },
        { "freeze just above 0.5 is on", { { ParameterIds::freeze, 0.50001f } }, { 3.0f, 0.3f, 0.6f, 0.0f, 0.6f, 0.85f, 0.0f, 0.0f, 1.0f } },
        { "freeze of 0.75 is on", { { ParameterIds::freeze, 0.75f } }, { 3.0f, 0.3f, 0.6f, 0.0f, 0.6f, 0.85f, 0.0f, 0.0f, 1.0f } },
        { "values that are not numbers read as the fallbacks",
          { { ParameterIds::plenk, NAN }, { ParameterIds::detune, NAN }, { ParameterIds::span, NAN }, { ParameterIds::valve, NAN }, { ParameterIds::width, NAN },
            { ParameterIds::mix, NAN }, { ParameterIds::drive, NAN }, { ParameterIds::drift, NAN }, { ParameterIds::freeze, NAN } },
          { 1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f } },
        { "switches the engine does not read change nothing",
          { { ParameterIds::animate, 0.0f }, { ParameterIds::studio, 1.0f } },
          { 3.0f, 0.3f, 0.6f, 0.0f, 0.6f, 0.85f, 0.0f, 0.0f, 0.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new processor per case, so targets from an earlier case cannot pass for this one.
        VellomarAudioProcessor processor;
        processor.prepareToPlay (48000.0, 256);
        for (const auto& [id, value] : c.rawValues)
            processor.apvts.getRawParameterValue (id)->store (value);

        // The output is dropped; only what the block handed the engine is checked.
        processNoise (processor, 2, 256);
        expectControls (c.expected, engineTargets (processor.engine));
    }
}

TEST (Processor, MissingParametersFallBackToFixedControls)
{
    BareProcessor processor;
    EXPECT_EQ (processor.getBypassParameter(), nullptr);

    processor.prepareToPlay (48000.0, 256);
    // Move every target away from the fallbacks first, so the block has to set each one.
    processor.engine.setParameters (5.0f, 0.5f, 0.5f, 0.5f, 0.9f, 0.3f, 0.5f, 0.5f, 1.0f);

    processNoise (processor, 2, 256);
    // The same fallbacks as for not-a-number values, reached here because the parameters do not
    // exist at all.
    expectControls ({ 1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f }, engineTargets (processor.engine));
}

TEST (Processor, BypassTakesEffectAboveOneHalf)
{
    const struct
    {
        // Exactly 0.5 still runs the engine; anything above it bypasses.
        float bypass;
        bool engineRuns;
    } cases[] = { { 0.0f, true }, { 0.5f, true }, { 0.50001f, false }, { 1.0f, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bypass);
        VellomarAudioProcessor processor;
        processor.prepareToPlay (48000.0, 256);
        processor.apvts.getRawParameterValue (ParameterIds::bypass)->store (c.bypass);
        // 0.987 differs from detune's default of 0.3, so its target arrives only if the block ran
        // the engine.
        processor.apvts.getRawParameterValue (ParameterIds::detune)->store (0.987f);

        processNoise (processor, 2, 256);
        // Exact float equality holds because, as the control cases show, an in-range value reaches
        // the smoother unchanged.
        EXPECT_EQ (processor.engine.detuneSmooth.getTargetValue() == 0.987f, c.engineRuns);
    }
}

// A bypassed block must reach the output untouched and leave the engine exactly as it was,
// so that the blocks after it sound as if the bypassed stretch had never been there.
TEST (Processor, BypassPassesAudioThroughAndTheEngineResumesWhereItStood)
{
    static constexpr int blockSize = 512;
    // One generator serves every makeBlocks call, so the before, bypassed and after blocks all
    // differ and depend on the order of those calls.
    juce::Random random (42);
    const auto makeBlocks = [&random] (int count)
    {
        std::vector<juce::AudioBuffer<float>> blocks;
        for (int i = 0; i < count; ++i)
        {
            blocks.emplace_back (2, blockSize);
            vtest::fillWithNoise (blocks.back(), random);
        }
        return blocks;
    };

    const auto before = makeBlocks (8); // long enough for freeze to latch its loop
    const auto bypassed = makeBlocks (3);
    const auto after = makeBlocks (4);

    // without never sees the bypassed blocks, so after the bypass withBypass must match a
    // processor for which that stretch never happened.
    VellomarAudioProcessor withBypass, without;
    for (auto* p : { &withBypass, &without })
    {
        p->setCurrentProgram (9); // freeze on, so the loop's state matters too
        p->prepareToPlay (48000.0, blockSize);
    }

    juce::MidiBuffer midi;
    for (const auto& block : before)
    {
        // Separate copies, because processBlock works in place and each processor needs the same
        // input.
        auto a = block, b = block;
        withBypass.processBlock (a, midi);
        without.processBlock (b, midi);
    }

    const float meter = withBypass.engine.outputLevel.load();
    // A meter still at zero would make the unchanged-meter check below prove nothing.
    ASSERT_GT (meter, 0.0f) << "the engine should have moved its meter before the bypass";

    vtest::setPlain (withBypass, ParameterIds::bypass, 1.0f);
    for (const auto& block : bypassed)
    {
        auto buffer = block;
        withBypass.processBlock (buffer, midi);
        EXPECT_TRUE (sameSamples (buffer, block)) << "a bypassed block must pass through unchanged";
        // An unchanged meter shows the engine did not run during the bypassed blocks.
        EXPECT_EQ (withBypass.engine.outputLevel.load(), meter);
    }

    vtest::setPlain (withBypass, ParameterIds::bypass, 0.0f);
    for (const auto& block : after)
    {
        auto a = block, b = block;
        withBypass.processBlock (a, midi);
        without.processBlock (b, midi);
        EXPECT_TRUE (sameSamples (a, b)) << "the engine did not resume where it stood";
        // Guards against a pass that matches only because both processors stopped processing.
        EXPECT_FALSE (sameSamples (a, block)) << "the engine should be processing again";
    }
}

TEST (Processor, BypassStillSilencesOutputChannelsWithoutInput)
{
    // The default rule would refuse this layout, so the subclass is needed to reach it.
    AnyLayoutProcessor processor;
    ASSERT_TRUE (processor.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } }));
    ASSERT_EQ (processor.getTotalNumInputChannels(), 1);
    ASSERT_EQ (processor.getTotalNumOutputChannels(), 2);
    processor.prepareToPlay (44100.0, 128);
    vtest::setPlain (processor, ParameterIds::bypass, 1.0f);

    juce::AudioBuffer<float> buffer (2, 128);
    juce::Random random (7);
    vtest::fillWithNoise (buffer, random);
    const auto input = buffer;

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    // Channel 0 passes through unchanged. Channel 1 has no input behind it and must be cleared,
    // not left holding the noise written into the buffer.
    for (int i = 0; i < 128; ++i)
    {
        ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i)) << i;
        ASSERT_EQ (buffer.getSample (1, i), 0.0f) << i;
    }
}

TEST (Processor, LeavesMidiEventsAlone)
{
    for (const bool bypass : { false, true })
    {
        SCOPED_TRACE (bypass ? "bypassed" : "processing");
        VellomarAudioProcessor processor;
        processor.prepareToPlay (48000.0, 64);
        vtest::setPlain (processor, ParameterIds::bypass, bypass ? 1.0f : 0.0f);

        juce::MidiBuffer midi;
        // Events at samples 0, 17 and 63 of a 64-sample block, so the first and last positions are
        // both covered.
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 99), 17);
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 63);
        const juce::MidiBuffer original (midi);

        juce::AudioBuffer<float> buffer (2, 64);
        // The audio content plays no part; only the MIDI buffer is checked.
        buffer.clear();
        processor.processBlock (buffer, midi);

        ASSERT_EQ (midi.getNumEvents(), original.getNumEvents());
        auto it = original.begin();
        for (const auto event : midi)
        {
            const auto expected = *it++;
            EXPECT_EQ (event.samplePosition, expected.samplePosition);
            ASSERT_EQ (event.numBytes, expected.numBytes);
            // The raw bytes must match, not just the counts and positions.
            EXPECT_EQ (std::memcmp (event.data, expected.data, (size_t) event.numBytes), 0);
        }
    }
}

// Exact zero, so even denormal or tiny leftovers count as sound.
bool isSilent (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (b.getSample (c, i) != 0.0f)
                return false;
    return true;
}

// A host or driver that prepares with a rate of 0, a negative rate or not-a-number used to
// crash the engine. Such a prepare is refused: the processor stays unprepared and every
// block comes out silent (bypassed or not) until a prepare with a usable rate.
TEST (Processor, UnusableSampleRatesAreRefusedAndBlocksComeOutSilent)
{
    // Besides zero, negative, not-a-number and infinite rates, a vanishingly small and an enormous
    // finite rate are refused as well.
    const double unusable[] = { 0.0, -48000.0, std::nan (""), HUGE_VAL, -HUGE_VAL, 1.0e-300, 1.0e12 };

    for (const double rate : unusable)
        for (const bool wasPrepared : { false, true })
            for (const bool bypass : { false, true })
            {
                SCOPED_TRACE (testing::Message() << rate << (wasPrepared ? " after 44100 Hz" : " first")
                                                 << (bypass ? ", bypassed" : ""));
                VellomarAudioProcessor processor;
                // Bypass is set before any prepare, so the silence is checked on both the bypassed
                // and the processing path.
                vtest::setPlain (processor, ParameterIds::bypass, bypass ? 1.0f : 0.0f);
                if (wasPrepared)
                    processor.prepareToPlay (44100.0, 256);

                processor.prepareToPlay (rate, 256);
                if (wasPrepared)
                {
                    // A refused prepare never reaches the engine, which keeps the rate from the
                    // last good prepare.
                    EXPECT_EQ (processor.engine.sampleRate, 44100.0) << "the engine was handed the rate";
                }

                // Silent even when the engine is still prepared at 44100, because the refused
                // prepare leaves the processor itself unprepared.
                EXPECT_TRUE (isSilent (processNoise (processor, 2, 256, 5)));

                processor.prepareToPlay (48000.0, 256);
                // Seed 5 again, so the recovered block gets the same noise that came out silent
                // before.
                EXPECT_FALSE (isSilent (processNoise (processor, 2, 256, 5)));
                EXPECT_EQ (processor.engine.sampleRate, 48000.0);
            }

    // A processor that was never prepared is silent too.
    VellomarAudioProcessor processor;
    EXPECT_TRUE (isSilent (processNoise (processor, 2, 64, 6)));
}

// One bad input sample used to turn every later output sample, and the meter, into
// not-a-number for good. Now the effect goes on as if that sample had been silent.
TEST (Processor, ABadInputSampleDoesNotSilenceTheEffect)
{
    for (const float bad : { NAN, INFINITY, -INFINITY })
    {
        SCOPED_TRACE (bad);
        VellomarAudioProcessor withBad, withSilence;
        // Equal seeds make a and b identical apart from the one sample changed below.
        juce::Random randomA (3), randomB (3);
        for (auto* p : { &withBad, &withSilence })
        {
            // Both processors load the same program, so their only difference is the bad sample.
            p->setCurrentProgram (10);
            p->prepareToPlay (48000.0, 256);
        }

        juce::MidiBuffer midi;
        // Forty blocks let any trace of the bad sample show up long after it; ASSERT stops at the
        // first block that differs.
        for (int block = 0; block < 40; ++block)
        {
            juce::AudioBuffer<float> a (2, 256), b (2, 256);
            vtest::fillWithNoise (a, randomA);
            vtest::fillWithNoise (b, randomB);
            // One sample on channel 0, early enough that the engine's state carries it through
            // every later block.
            if (block == 2)
            {
                a.setSample (0, 10, bad);
                b.setSample (0, 10, 0.0f);
            }
            withBad.processBlock (a, midi);
            withSilence.processBlock (b, midi);
            ASSERT_TRUE (sameSamples (a, b)) << "block " << block;
        }

        const float meter = withBad.engine.outputLevel.load();
        // The meter must stay finite and within (0, 1] rather than be left holding the bad value.
        EXPECT_TRUE (meter > 0.0f && meter <= 1.0f) << meter;
    }
}
} // namespace
