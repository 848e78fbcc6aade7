#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "PluginProcessor.h"
#include "support/Parameters.h"

namespace vtest
{
// One factory preset as the product defines it, kept apart from the processor's own table so
// that a typo in either shows up.
struct ExpectedPreset
{
    const char* name;
    float plenk, detune, span, valve, width, mix, drive, drift;
    bool freeze, orlix;
};

extern const std::array<ExpectedPreset, 11> expectedPresets;

// The plain values a fresh processor reports, by identifier.
std::map<std::string, float> defaultValues();

// The plain values of the nine parameters a preset sets, by identifier.
std::map<std::string, float> presetValues (const ExpectedPreset& preset);

// Every parameter's raw (plain) value, by identifier.
std::map<std::string, float> rawValues (const VellomarAudioProcessor& processor);

// Moves every parameter away from its default and from every factory preset.
void setUnusualValues (VellomarAudioProcessor& processor);

// Fills every channel with full-scale uniform noise from a fixed seed.
void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random);

// A text in JUCE's binary state wrapper, built by hand: JUCE's own wrapper would have to
// parse the text first, and some hostile texts it cannot parse.
juce::MemoryBlock wrappedState (const std::string& text);

// For tests that save or load user presets: the "Ostrell" documents folder the presets live
// under, checked to be inside the test's own home and emptied before and after each test.
class UserFolderTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    juce::File ostrell;
};

// Sets an environment variable for the lifetime of the object, then restores the old state.
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* name, const char* value);
    ~ScopedEnvironment();

private:
    std::string name, oldValue;
    bool hadValue;
};
} // namespace vtest

// Compares two sets of plain values to within float rounding.
#define EXPECT_VALUES_NEAR(expected, actual)                                                      \
    do                                                                                            \
    {                                                                                             \
        const auto& e_ = (expected);                                                              \
        const auto& a_ = (actual);                                                                \
        for (const auto& [id_, value_] : e_)                                                      \
        {                                                                                         \
            ASSERT_TRUE (a_.count (id_) == 1) << "missing " << id_;                               \
            EXPECT_NEAR (value_, a_.at (id_), 1.0e-5) << "parameter " << id_;                     \
        }                                                                                         \
    } while (false)
