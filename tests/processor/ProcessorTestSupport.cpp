/*
 * Implements the shared helpers of the processor tests. It provides an independent table of
 * expected factory presets, value maps for the defaults and for a preset, and a reader that
 * collects every parameter's plain value for comparison. There are also setters that move values
 * away from their defaults, a hand-built binary state wrapper for texts JUCE may not parse, a
 * fixture that empties the user preset folder around each test, and a scoped environment variable.
 */
#include "ProcessorTestSupport.h"

#include "support/TestHome.h"
#include "ParameterIds.h"

#include <cstdlib>

namespace vtest
{
// Fields follow ExpectedPreset: name, plenk, detune, span, valve, width, mix, drive, drift,
// freeze, orlix. Row i is program i, and row 0 equals the defaults.
const std::array<ExpectedPreset, 11> expectedPresets { {
    { "Instant Wall", 3, 0.30f, 0.60f, 0.00f, 0.60f, 0.85f, 0.00f, 0.00f, false, false },
    { "Doom Cathedral", 4, 0.45f, 1.00f, 0.60f, 0.85f, 0.92f, 0.00f, 0.00f, false, false },
    { "Double Plenk", 2, 0.62f, 0.05f, 0.22f, 0.55f, 0.70f, 0.00f, 0.00f, false, false },
    { "Delayed Reaction", 4, 0.35f, 0.80f, 0.88f, 0.80f, 0.85f, 0.00f, 0.00f, false, false },
    { "Microplenk", 2, 0.25f, 0.25f, 0.30f, 0.45f, 0.45f, 0.00f, 0.00f, false, false },
    { "Total Overplenk", 4, 0.80f, 1.00f, 1.00f, 1.00f, 1.00f, 0.00f, 0.00f, false, false },
    { "Eight Storeys", 8, 0.50f, 1.00f, 0.65f, 1.00f, 0.95f, 0.30f, 0.20f, false, true },
    { "Molten Wall", 6, 0.35f, 0.75f, 0.45f, 0.90f, 0.90f, 0.75f, 0.25f, false, true },
    { "Drift Reactor", 5, 0.30f, 0.65f, 0.35f, 0.85f, 0.80f, 0.15f, 0.85f, false, true },
    { "Frozen Monolith", 7, 0.40f, 1.00f, 0.70f, 1.00f, 1.00f, 0.25f, 0.45f, true, true },
    { "Cryo Cathedral", 8, 0.45f, 1.00f, 0.85f, 1.00f, 1.00f, 0.40f, 0.55f, true, true },
} };

std::map<std::string, float> defaultValues()
{
    // Must agree with the defaults in the parameter table; switches are 0 or 1.
    return { { ParameterIds::plenk, 3.0f }, { ParameterIds::detune, 0.3f }, { ParameterIds::span, 0.6f }, { ParameterIds::valve, 0.0f },
             { ParameterIds::width, 0.6f }, { ParameterIds::mix, 0.85f },   { ParameterIds::drive, 0.0f }, { ParameterIds::drift, 0.0f },
             { ParameterIds::freeze, 0.0f }, { ParameterIds::animate, 1.0f }, { ParameterIds::bypass, 0.0f }, { ParameterIds::studio, 0.0f } };
}

std::map<std::string, float> presetValues (const ExpectedPreset& p)
{
    // Nine entries only: animate, bypass and studio are not part of a preset, so comparisons leave
    // them out.
    return { { ParameterIds::plenk, p.plenk }, { ParameterIds::detune, p.detune }, { ParameterIds::span, p.span },   { ParameterIds::valve, p.valve },
             { ParameterIds::width, p.width }, { ParameterIds::mix, p.mix },       { ParameterIds::drive, p.drive }, { ParameterIds::drift, p.drift },
             { ParameterIds::freeze, p.freeze ? 1.0f : 0.0f } };
}

std::map<std::string, float> rawValues (const VellomarAudioProcessor& processor)
{
    std::map<std::string, float> values;
    // An identifier the tree does not know is skipped rather than stored, so EXPECT_VALUES_NEAR
    // reports it as missing.
    for (const char* id : parameterIds)
        if (auto* value = processor.apvts.getRawParameterValue (id))
            values[id] = value->load();
    return values;
}

void setUnusualValues (VellomarAudioProcessor& processor)
{
    // On the 0.01 grid, so the value reads back exactly.
    setPlain (processor, ParameterIds::plenk, 5.55f);
    setPlain (processor, ParameterIds::detune, 0.111f);
    setPlain (processor, ParameterIds::span, 0.222f);
    setPlain (processor, ParameterIds::valve, 0.333f);
    setPlain (processor, ParameterIds::width, 0.444f);
    setPlain (processor, ParameterIds::mix, 0.555f);
    setPlain (processor, ParameterIds::drive, 0.666f);
    setPlain (processor, ParameterIds::drift, 0.777f);
    setPlain (processor, ParameterIds::freeze, 1.0f);
    // Animate off and bypass and studio on are the opposite of their defaults. These are the three
    // a preset leaves alone, so a test can see whether they survived.
    setPlain (processor, ParameterIds::animate, 0.0f);
    setPlain (processor, ParameterIds::bypass, 1.0f);
    setPlain (processor, ParameterIds::studio, 1.0f);
}

void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);
}

juce::MemoryBlock wrappedState (const std::string& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    // The wrapper's fixed header word, then the text length without the terminator, the text, and
    // one zero byte. A four-byte text gives 4 + 4 + 4 + 1 = 13 bytes.
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return block;
}

void UserFolderTest::SetUp()
{
    ostrell = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Ostrell");
    // The folder must lie inside the test home, so the recursive delete below is not reached for
    // any folder outside it.
    ASSERT_TRUE (ostrell.isAChildOf (juce::File (juce::String (testHome().string()))));
    ostrell.deleteRecursively();
}

void UserFolderTest::TearDown()
{
    // Emptied again so that presets saved by one test are never listed by the next.
    ostrell.deleteRecursively();
}

ScopedEnvironment::ScopedEnvironment (const char* n, const char* value) : name (n)
{
    // The pointer from getenv may not survive the next setenv, so the old value is copied into a
    // string first.
    const char* old = std::getenv (n);
    hadValue = old != nullptr;
    if (hadValue)
        oldValue = old;

    // A null value means the variable should be unset for the object's lifetime.
    if (value != nullptr)
        setenv (n, value, 1);
    else
        unsetenv (n);
}

ScopedEnvironment::~ScopedEnvironment()
{
    // Puts back the old value, or removes the variable if it had none before.
    if (hadValue)
        setenv (name.c_str(), oldValue.c_str(), 1);
    else
        unsetenv (name.c_str());
}
} // namespace vtest
