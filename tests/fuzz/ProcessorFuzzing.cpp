/*
 * Helpers shared by the targets that drive the processor: they bring up JUCE once, drain its
 * message queue, snapshot and compare parameter values, check ranges and audio, and build a
 * processor prepared for 48 kHz stereo in 256-sample blocks. The targets call startJuce in their
 * initialiser before any processor exists. For each input they make processors with
 * makePreparedProcessor and compare rawValues snapshots with checkSameValues. They call
 * dispatchPendingMessages after the scope holding the processors has closed. Every check reports
 * through FUZZ_CHECK with a message built from the stream expression.
 */
#include "ProcessorFuzzing.h"

#include <cmath>
#include <memory>

#include "FuzzSupport.h"

namespace juce
{
// JUCE's message loop for Linux, one message at a time; JUCE's own plug-in wrappers declare
// and call it the same way to run the message thread of a host that has none.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace vfuzz
{
// The initialiser is a function-local static, so it is created on the first call only and later
// calls do nothing; the pointer is never deleted.
void startJuce()
{
    // Never shut down: JUCE's shutdown runs its own exit-time clean-up, which must not race
    // the destruction of static objects when libFuzzer calls exit().
    [[maybe_unused]] static auto* juce = new juce::ScopedJuceInitialiser_GUI();
}

void dispatchPendingMessages()
{
    // With true the call does not wait for a message: the loop stops at the first call that
    // dispatches nothing, or after 1000 dispatches.
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

std::map<std::string, float> rawValues (const VellomarAudioProcessor& processor)
{
    // Keyed by paramID in an ordered map, so two snapshots can be compared entry by entry whatever
    // order the parameters come in.
    std::map<std::string, float> values;
    // Parameters that are not ranged, or have no raw value in the tree, are skipped silently here;
    // checkParameters is what fails on them.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (auto* raw = processor.apvts.getRawParameterValue (ranged->paramID))
                values[ranged->paramID.toStdString()] = raw->load();
    return values;
}

void checkParameters (const VellomarAudioProcessor& processor, const char* when)
{
    int count = 0;
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        FUZZ_CHECK (ranged != nullptr, when << ": a parameter without a range");
        auto* raw = processor.apvts.getRawParameterValue (ranged->paramID);
        FUZZ_CHECK (raw != nullptr, when << ": " << ranged->paramID << " is not in the tree");

        const auto& range = ranged->getNormalisableRange();
        const float value = raw->load();
        const float normalised = ranged->getValue();
        // The plain value is held against the range's own start and end, e.g. a range of -24 to 24
        // lets -24 and 24 pass and fails at 24.5.
        FUZZ_CHECK (std::isfinite (value) && value >= range.start && value <= range.end,
                    when << ": " << ranged->paramID << " = " << value << ", range " << range.start << " to " << range.end);
        FUZZ_CHECK (std::isfinite (normalised) && normalised >= 0.0f && normalised <= 1.0f,
                    when << ": " << ranged->paramID << " normalised " << normalised);
        ++count;
    }
    // The count is fixed: adding or removing a parameter in the processor means changing this
    // number.
    FUZZ_CHECK (count == 12, when << ": " << count << " parameters");
}

void checkSameValues (const std::map<std::string, float>& before, const std::map<std::string, float>& after,
                      const char* when)
{
    // Only the size check catches an identifier that is in after but not in before, since the loop
    // walks before alone.
    FUZZ_CHECK (before.size() == after.size(), when << ": " << before.size() << " then " << after.size() << " parameters");
    for (const auto& [id, value] : before)
    {
        const auto found = after.find (id);
        // Exact float equality: 0.5f against 0.50000006f fails. A missing identifier is printed as
        // NaN.
        FUZZ_CHECK (found != after.end() && found->second == value,
                    when << ": " << id << " was " << value << ", is " << (found != after.end() ? found->second : NAN));
    }
}

void checkBlocks (VellomarAudioProcessor& processor, const char* when)
{
    constexpr int blockSize = 256;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // Seeded with 1, so every input hears the same noise and a failure replays the same way.
    juce::Random random (1);

    for (int block = 0; block < 2; ++block)
    {
        // nextFloat lies in [0, 1), so the samples fall in [-1, 1).
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

        // processBlock works in place on the buffer with an empty MIDI buffer; the buffer is
        // refilled before the second block.
        processor.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const float y = buffer.getSample (c, i);
                FUZZ_CHECK (std::isfinite (y) && std::abs (y) <= 1.0f,
                            when << ": block " << block << " channel " << c << " sample " << i << " is " << y);
            }
    }
}

std::unique_ptr<VellomarAudioProcessor> makePreparedProcessor()
{
    auto processor = std::make_unique<VellomarAudioProcessor>();
    // Sets two inputs, two outputs, the rate and the block size before prepareToPlay runs with the
    // same rate and block size.
    processor->setPlayConfigDetails (2, 2, 48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    return processor;
}
} // namespace vfuzz
