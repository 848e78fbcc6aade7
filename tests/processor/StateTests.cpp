/*
 * Checks how the processor writes and reads its saved state. getStateInformation must give JUCE's
 * binary-wrapped XML with a PARAMS root and one PARAM child per parameter. setStateInformation
 * restores the values it finds but never the program number or preset name. Data that is not a
 * wrapped PARAMS document changes nothing, and a partial document sets only what it names while
 * unknown entries survive into the next save. The small helpers below turn a processor or an XML
 * text into state bytes and back, so each test can go from values to bytes to a second processor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ProcessorTestSupport.h"
#include "ParameterIds.h"

namespace
{
juce::MemoryBlock stateOf (VellomarAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Parses the text and wraps it in JUCE's binary form, as a host hands state back. If parsing
// fails, the failure is recorded and the block stays empty, so a later restore sees no bytes at
// all.
juce::MemoryBlock wrap (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    auto xml = juce::parseXML (xmlText);
    EXPECT_NE (xml, nullptr) << xmlText;
    if (xml != nullptr)
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

void restore (VellomarAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// Maps each child's id to its value. A child without a value reads as 0, and a repeated id keeps
// the last value. Every child is also expected to be tagged PARAM.
std::map<std::string, double> paramChildren (const juce::XmlElement& root)
{
    std::map<std::string, double> values;
    for (auto* child : root.getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        values[child->getStringAttribute ("id").toStdString()] = child->getDoubleAttribute ("value");
    }
    return values;
}

// Exactly twelve children whose ids match vtest::parameterIds as a set, each within 1e-6 of its
// default.
TEST (State, NewProcessorStoresTheTwelveDefaultsInBinaryWrappedParams)
{
    VellomarAudioProcessor processor;
    const auto block = stateOf (processor);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr) << "the state is not JUCE's binary XML wrapper";
    EXPECT_EQ (xml->getTagName(), "PARAMS");
    EXPECT_EQ (xml->getNumChildElements(), 12);

    const auto values = paramChildren (*xml);
    std::set<std::string> ids;
    for (const auto& [id, value] : values)
        ids.insert (id);
    EXPECT_EQ (ids, std::set<std::string> (vtest::parameterIds.begin(), vtest::parameterIds.end()));

    for (const auto& [id, value] : vtest::defaultValues())
        EXPECT_NEAR (values.at (id), value, 1.0e-6) << id;
}

TEST (State, RoundTripRestoresEveryValueButNotTheProgram)
{
    VellomarAudioProcessor source;
    source.setCurrentProgram (5);
    vtest::setUnusualValues (source);
    const auto expected = vtest::rawValues (source);
    const auto block = stateOf (source);

    VellomarAudioProcessor target;
    // The target starts on another program, so the checks below show that the values come from the
    // state while program 9 and its name stay.
    target.setCurrentProgram (9);
    restore (target, block);

    EXPECT_EQ (vtest::rawValues (target), expected);
    EXPECT_EQ (target.getCurrentProgram(), 9);
    EXPECT_EQ (target.currentPresetName(), "Frozen Monolith");

    // And the restored processor saves the same values again.
    VellomarAudioProcessor third;
    restore (third, stateOf (target));
    EXPECT_EQ (vtest::rawValues (third), expected);
}

// The standalone app builds the processor (start-up preset included) and then restores the
// stored state over it: the values are the stored ones, the name stays the preset's.
TEST (State, RestoringAfterAStartupPresetKeepsThePresetsNumberAndName)
{
    VellomarAudioProcessor stored;
    const auto block = stateOf (stored);

    // Set before construction, so the processor starts on preset 7. The stored state holds the
    // defaults, which makes the value check independent of that preset.
    vtest::ScopedEnvironment preset ("VL_PRESET", "7");
    VellomarAudioProcessor processor;
    ASSERT_EQ (processor.currentPresetName(), "Molten Wall");

    restore (processor, block);
    EXPECT_VALUES_NEAR (vtest::defaultValues(), vtest::rawValues (processor));
    EXPECT_EQ (processor.getCurrentProgram(), 7);
    EXPECT_EQ (processor.currentPresetName(), "Molten Wall");
}

TEST (State, DataThatIsNotOurStateChangesNothing)
{
    VellomarAudioProcessor reference;
    vtest::setPlain (reference, ParameterIds::mix, 0.1f);
    // The same tree as unwrapped text, used below to show that plain XML without the binary
    // wrapper is refused.
    const auto validText = reference.apvts.copyState().createXml()->toString();
    const auto valid = stateOf (reference);

    juce::MemoryBlock plainText;
    plainText.append (validText.toRawUTF8(), validText.getNumBytesAsUTF8());

    juce::MemoryBlock truncated (valid.getData(), valid.getSize() / 2);

    juce::MemoryBlock noise (256);
    juce::Random random (3);
    random.fillBitsRandomly (noise.getData(), noise.getSize());

    // Each case starts from program 4, so an accepted or half-applied restore would show in the
    // values, the program or the name.
    const struct
    {
        const char* what;
        juce::MemoryBlock block;
    } cases[] = {
        { "another root element", wrap (R"(<OTHER><PARAM id="mix" value="0.1"/></OTHER>)") },
        { "a lower-case root", wrap (R"(<params><PARAM id="mix" value="0.1"/></params>)") },
        { "the document as plain text, not wrapped", plainText },
        { "a wrapper cut in half", truncated },
        { "random bytes", noise },
        { "no bytes at all", juce::MemoryBlock() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VellomarAudioProcessor processor;
        processor.setCurrentProgram (4);
        const auto before = vtest::rawValues (processor);

        restore (processor, c.block);

        EXPECT_EQ (vtest::rawValues (processor), before);
        EXPECT_EQ (processor.getCurrentProgram(), 4);
        EXPECT_EQ (processor.currentPresetName(), "Microplenk");
    }

    // A null pointer is no state either.
    VellomarAudioProcessor processor;
    // Size 0 with no data; nothing was changed before, so the defaults must remain.
    processor.setStateInformation (nullptr, 0);
    EXPECT_VALUES_NEAR (vtest::defaultValues(), vtest::rawValues (processor));
}

TEST (State, PartialStateSetsWhatItHoldsAndKeepsUnknownEntries)
{
    VellomarAudioProcessor processor;
    processor.setCurrentProgram (1);
    auto expected = vtest::rawValues (processor);

    // mix is a parameter; shimmer is not one and must neither fail the restore nor be dropped.
    restore (processor, wrap (R"(<PARAMS><PARAM id="mix" value="0.25"/><PARAM id="shimmer" value="0.5"/></PARAMS>)"));

    expected[ParameterIds::mix] = 0.25f;
    EXPECT_EQ (vtest::rawValues (processor), expected);
    EXPECT_EQ (processor.getCurrentProgram(), 1);

    // The unknown entry survives into the next save, beside all twelve parameters.
    const auto block = stateOf (processor);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    const auto values = paramChildren (*xml);
    // Twelve parameters plus the kept shimmer entry. plenk must still hold 4, the value program 1
    // gave it, because the document did not mention it.
    EXPECT_EQ (values.size(), 13u);
    EXPECT_EQ (values.count ("shimmer"), 1u);
    EXPECT_NEAR (values.at (ParameterIds::plenk), 4.0, 1.0e-6);
}
// An entry that names a parameter but carries no value gives that parameter its default;
// the parameters the document does not mention keep their values.
TEST (State, EntryWithoutAValueGivesItsParameterTheDefault)
{
    VellomarAudioProcessor processor;
    processor.setCurrentProgram (10); // mix 1 and freeze on, both away from their defaults
    auto expected = vtest::rawValues (processor);

    restore (processor, wrap (R"(<PARAMS><PARAM id="mix"/><PARAM id="freeze"/></PARAMS>)"));

    // 0.85 and 0 are the defaults of mix and freeze, which the value-less entries bring back.
    expected[ParameterIds::mix] = 0.85f;
    expected[ParameterIds::freeze] = 0.0f;
    EXPECT_VALUES_NEAR (expected, vtest::rawValues (processor));
    EXPECT_EQ (processor.getCurrentProgram(), 10);
}

// "nan" reads as a number to JUCE and would slip past the parameters' range clamping into the
// engine, where it would poison the output until the next prepare.
TEST (State, ValueThatIsNotANumberKeepsTheCurrentValue)
{
    VellomarAudioProcessor processor;
    processor.setCurrentProgram (7);
    // Prepared first, so the block processed after the restore can show whether anything that is
    // not a number reached the engine.
    processor.prepareToPlay (48000.0, 256);
    auto expected = vtest::rawValues (processor);

    // drive appears twice, both times as not a number, so it keeps program 7's value. The inf for
    // plenk is a number and is clamped to the top of its range.
    restore (processor, wrap (R"(<PARAMS><PARAM id="mix" value="0.5"/><PARAM id="drive" value="nan"/>)"
                              R"(<PARAM id="drive" value="NaN"/><PARAM id="plenk" value="inf"/></PARAMS>)"));

    expected[ParameterIds::mix] = 0.5f;
    expected[ParameterIds::plenk] = 8.0f; // an infinite value is clamped to the range like any large one
    EXPECT_EQ (vtest::rawValues (processor), expected);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::Random random (9);
    vtest::fillWithNoise (buffer, random);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    // Every output sample of one block of noise must be finite.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << c << " " << i;
}
} // namespace
