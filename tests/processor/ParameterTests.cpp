/*
 * Checks that the processor shows the host twelve parameters in a fixed order, each with its
 * identifier, name, type, range and default. It then checks that lookups by unknown identifiers
 * return null, and that normalised writes snap to each parameter's interval and clamp to its
 * range. The expected table is written out here by hand, so a change to the processor's parameter
 * layout fails these tests.
 */
#include <gtest/gtest.h>

#include "ProcessorTestSupport.h"
#include "ParameterIds.h"

namespace
{
// One expected parameter. For onOff rows only the type and the default are compared; start, end
// and interval are read only for float rows.
struct ParameterRow
{
    const char* id;
    const char* name;
    bool onOff;
    float start, end, interval, defaultValue;
};

// Row order is host index order: the test compares row i with parameter i, so reordering either
// side fails it.
const ParameterRow parameterTable[] = {
    { "plenk", "Plenk", false, 1.0f, 8.0f, 0.01f, 3.0f },
    { "detune", "Detune", false, 0.0f, 1.0f, 0.001f, 0.3f },
    { "span", "Span", false, 0.0f, 1.0f, 0.001f, 0.6f },
    { "valve", "Valve", false, 0.0f, 1.0f, 0.001f, 0.0f },
    { "width", "Width", false, 0.0f, 1.0f, 0.001f, 0.6f },
    { "mix", "Mix", false, 0.0f, 1.0f, 0.001f, 0.85f },
    { "drive", "Drive", false, 0.0f, 1.0f, 0.001f, 0.0f },
    { "drift", "Drift", false, 0.0f, 1.0f, 0.001f, 0.0f },
    { "freeze", "Freeze", true, 0.0f, 1.0f, 1.0f, 0.0f },
    { "animate", "Animation", true, 0.0f, 1.0f, 1.0f, 1.0f },
    { "bypass", "Bypass", true, 0.0f, 1.0f, 1.0f, 0.0f },
    { "studio", "Studio Mode", true, 0.0f, 1.0f, 1.0f, 0.0f },
};

TEST (Parameters, HostSeesTheTwelveInOrderWithTheirIdsRangesAndDefaults)
{
    VellomarAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // Fatal here, so the loop below never indexes past the twelve rows or the parameter array.
    ASSERT_EQ (parameters.size(), 12);

    for (int index = 0; index < 12; ++index)
    {
        const auto& row = parameterTable[index];
        SCOPED_TRACE (row.id);

        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[index]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->paramID, row.id);
        // A maximum length of 100 is well above every name, so the comparison sees the untruncated
        // name.
        EXPECT_EQ (withId->getName (100), row.name);
        EXPECT_EQ (withId->getVersionHint(), 1);
        EXPECT_EQ (withId->getParameterIndex(), index);
        EXPECT_EQ (withId->getLabel(), juce::String());
        EXPECT_TRUE (withId->isAutomatable());
        EXPECT_FALSE (withId->isMetaParameter());
        EXPECT_EQ (withId->getCategory(), juce::AudioProcessorParameter::genericParameter);

        // The tree hands out the very objects the host sees.
        EXPECT_EQ (processor.apvts.getParameter (row.id), parameters[index]);

        if (row.onOff)
        {
            ASSERT_NE (dynamic_cast<juce::AudioParameterBool*> (parameters[index]), nullptr);
        }
        else
        {
            auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameters[index]);
            ASSERT_NE (floatParameter, nullptr);
            const auto& range = floatParameter->range;
            EXPECT_EQ (range.start, row.start);
            EXPECT_EQ (range.end, row.end);
            EXPECT_EQ (range.interval, row.interval);
            EXPECT_EQ (range.skew, 1.0f);
            EXPECT_FALSE (range.symmetricSkew);
        }

        auto* ranged = processor.apvts.getParameter (row.id);
        // The default is stored normalised; converting it back gives plain units comparable with
        // the table, to within float rounding.
        EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getDefaultValue()), row.defaultValue, 1.0e-6);

        auto* raw = processor.apvts.getRawParameterValue (row.id);
        ASSERT_NE (raw, nullptr);
        // The raw value holds the plain value, so a fresh processor must hold the default there
        // too.
        EXPECT_NEAR (raw->load(), row.defaultValue, 1.0e-6);
    }
}

TEST (Parameters, TreeIsOfTypeParams)
{
    VellomarAudioProcessor processor;
    // States and presets use this type as their root element, so a change here breaks reading
    // existing files.
    EXPECT_EQ (processor.apvts.state.getType().toString(), "PARAMS");
}

TEST (Parameters, UnknownIdentifiersGiveNull)
{
    VellomarAudioProcessor processor;

    // Lookups are exact: wrong case, a trailing space, the empty string and the tree's own type
    // name all miss.
    for (const char* id : { "", "Plenk", "plenk ", "gain", "PARAMS", "tour" })
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (processor.apvts.getParameter (id), nullptr);
        EXPECT_EQ (processor.apvts.getRawParameterValue (id), nullptr);
    }
}

struct SnapCase
{
    const char* id;
    float normalised; // what a host or the editor hands in
    float expectedPlain;
};

TEST (Parameters, NormalisedWritesLandOnTheGridAndInsideTheRange)
{
    // Builds a fresh processor only to map a plain value to its normalised one, so that cases near
    // a grid midpoint can be written in plain units.
    const auto normalisedOf = [] (const char* id, float plain)
    {
        VellomarAudioProcessor p;
        return p.apvts.getParameter (id)->convertTo0to1 (plain);
    };

    // Covers clamping (plenk -0.5 gives 1, 1.5 gives 8, drift 2 gives 1), rounding to the nearest
    // step (detune 0.12345 gives 0.123, 0.12351 gives 0.124, plenk 3.456 gives 3.46, 3.454 gives
    // 3.45) and the switch threshold (freeze 0.7 gives 1, 0.3 gives 0).
    const SnapCase cases[] = {
        { ParameterIds::plenk, 0.0f, 1.0f },
        { ParameterIds::plenk, 1.0f, 8.0f },
        { ParameterIds::plenk, -0.5f, 1.0f },
        { ParameterIds::plenk, 1.5f, 8.0f },
        { ParameterIds::plenk, normalisedOf (ParameterIds::plenk, 3.456f), 3.46f },
        { ParameterIds::plenk, normalisedOf (ParameterIds::plenk, 3.454f), 3.45f },
        { ParameterIds::plenk, normalisedOf (ParameterIds::plenk, 7.996f), 8.0f },
        { ParameterIds::detune, 0.12345f, 0.123f },
        { ParameterIds::detune, 0.12351f, 0.124f },
        { ParameterIds::mix, 0.9996f, 1.0f },
        { ParameterIds::span, 0.0004f, 0.0f },
        { ParameterIds::drift, 2.0f, 1.0f },
        { ParameterIds::freeze, 0.7f, 1.0f },
        { ParameterIds::freeze, 0.3f, 0.0f },
        { ParameterIds::studio, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.id << " <- " << c.normalised);
        // A fresh processor per case, so no case starts from the value an earlier one left.
        VellomarAudioProcessor processor;
        processor.apvts.getParameter (c.id)->setValueNotifyingHost (c.normalised);
        EXPECT_NEAR (processor.apvts.getRawParameterValue (c.id)->load(), c.expectedPlain, 1.0e-6);
    }
}
} // namespace
