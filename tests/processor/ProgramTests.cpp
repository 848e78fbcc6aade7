/*
 * Checks the processor's eleven factory programs against the independent expected table. A new
 * processor starts on program 0 at the defaults. Each program sets its nine values and leaves
 * animate, bypass and studio alone, and indices outside the table change nothing and name nothing.
 * Program names are fixed. The VL_PRESET environment variable is read only when a processor is
 * built, as atoi would read it, and a number outside the table selects program 0.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ProcessorTestSupport.h"
#include "ParameterIds.h"

namespace
{
using vtest::expectedPresets;

TEST (Programs, NewProcessorStartsOnTheFirstPresetAtTheDefaults)
{
    VellomarAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 11);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.currentPresetName(), "Instant Wall");
    EXPECT_VALUES_NEAR (vtest::defaultValues(), vtest::rawValues (processor));

    // The first preset and the defaults are one and the same.
    EXPECT_VALUES_NEAR (vtest::presetValues (expectedPresets[0]), vtest::defaultValues());
}

TEST (Programs, EachFactoryPresetSetsItsNineValuesAndNothingElse)
{
    for (int index = 0; index < 11; ++index)
    {
        const auto& preset = expectedPresets[(size_t) index];
        SCOPED_TRACE (preset.name);

        VellomarAudioProcessor processor;
        // Done first so that the three values a preset must not touch are away from their defaults
        // and any reset would show.
        vtest::setUnusualValues (processor); // animate off, bypass and studio on

        processor.setCurrentProgram (index);

        EXPECT_EQ (processor.getCurrentProgram(), index);
        EXPECT_EQ (processor.currentPresetName(), preset.name);
        EXPECT_EQ (processor.getProgramName (index), preset.name);
        // The flag must match the table's last column for each program.
        EXPECT_EQ (processor.isOrlixPreset (index), preset.orlix);

        const auto values = vtest::rawValues (processor);
        EXPECT_VALUES_NEAR (vtest::presetValues (preset), values);
        EXPECT_EQ (values.at (ParameterIds::animate), 0.0f);
        EXPECT_EQ (values.at (ParameterIds::bypass), 1.0f);
        EXPECT_EQ (values.at (ParameterIds::studio), 1.0f);
    }
}

// Program 9 turns freeze on. Program 6 has freeze false, and must switch it off rather than leave
// it as it was.
TEST (Programs, AFrozenPresetThenAnUnfrozenOneTurnsFreezeOffAgain)
{
    VellomarAudioProcessor processor;
    processor.setCurrentProgram (9);
    EXPECT_EQ (processor.apvts.getRawParameterValue (ParameterIds::freeze)->load(), 1.0f);
    EXPECT_EQ (processor.apvts.getRawParameterValue (ParameterIds::plenk)->load(), 7.0f);

    processor.setCurrentProgram (6);
    EXPECT_EQ (processor.apvts.getRawParameterValue (ParameterIds::freeze)->load(), 0.0f);
    EXPECT_EQ (processor.currentPresetName(), "Eight Storeys");
}

TEST (Programs, IndicesOutsideTheTableChangeNothingAndNameNothing)
{
    VellomarAudioProcessor processor;
    processor.setCurrentProgram (3);
    vtest::setPlain (processor, ParameterIds::mix, 0.123f);
    const auto before = vtest::rawValues (processor);

    // One past the end, negative, and both int extremes. The program, its name, and even the
    // hand-set mix of 0.123 must all stay.
    for (const int index : { 11, -1, 12, 100, INT_MAX, INT_MIN })
    {
        SCOPED_TRACE (index);
        processor.setCurrentProgram (index);
        EXPECT_EQ (processor.getCurrentProgram(), 3);
        EXPECT_EQ (processor.currentPresetName(), "Delayed Reaction");
        EXPECT_EQ (vtest::rawValues (processor), before);

        EXPECT_EQ (processor.getProgramName (index), juce::String());
        EXPECT_FALSE (processor.isOrlixPreset (index));
    }
}

TEST (Programs, FactoryNamesCannotBeChanged)
{
    VellomarAudioProcessor processor;
    // Ignored for a valid index and for indices outside the table alike.
    processor.changeProgramName (2, "Renamed");
    processor.changeProgramName (-1, "Renamed");
    processor.changeProgramName (11, "Renamed");
    EXPECT_EQ (processor.getProgramName (2), "Double Plenk");

    processor.setCurrentProgram (2);
    EXPECT_EQ (processor.currentPresetName(), "Double Plenk");
}

//==============================================================================
struct StartupCase
{
    const char* value; // null: the variable is not set
    int expectedProgram;
};

TEST (Programs, StartupVariableSelectsAPresetTheWayAtoiReadsIt)
{
    // Leading whitespace, a plus sign and a leading zero are accepted; trailing text and a
    // fraction are cut ("3abc" and "3.9" give 3). Empty, non-numeric, out-of-table and overflowing
    // values all give program 0.
    const StartupCase cases[] = {
        { nullptr, 0 },
        { "7", 7 },
        { "0", 0 },
        { "10", 10 },
        { "3abc", 3 },
        { "  3", 3 },
        { "\t\n3", 3 },
        { "+3", 3 },
        { "05", 5 },
        { "", 0 },
        { "abc", 0 },
        { "11", 0 },
        { "-1", 0 },
        { "- 3", 0 },
        { "3.9", 3 },
        { "99999999999999999999", 0 },
        { "-99999999999999999999", 0 },
        { "4294967298", 0 }, // would wrap to 2 in a 32-bit int
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "VL_PRESET=" << (c.value != nullptr ? "\"" + std::string (c.value) + "\"" : "(unset)"));

        // Held by pointer so the processor outlives the inner block, which restores the
        // environment straight after construction; the checks below therefore show the variable is
        // used only while constructing.
        std::unique_ptr<VellomarAudioProcessor> processor;
        {
            vtest::ScopedEnvironment preset ("VL_PRESET", c.value);
            processor = std::make_unique<VellomarAudioProcessor>();
        }

        const auto& expected = expectedPresets[(size_t) c.expectedProgram];
        EXPECT_EQ (processor->getCurrentProgram(), c.expectedProgram);
        EXPECT_EQ (processor->currentPresetName(), expected.name);

        // The expected state is the defaults overlaid with the preset's nine values, since
        // animate, bypass and studio keep their defaults.
        auto values = vtest::defaultValues();
        for (const auto& [id, value] : vtest::presetValues (expected))
            values[id] = value;
        EXPECT_VALUES_NEAR (values, vtest::rawValues (*processor));
    }
}

TEST (Programs, StartupVariableIsReadByEveryNewProcessorOnly)
{
    vtest::ScopedEnvironment preset ("VL_PRESET", "8");
    VellomarAudioProcessor first;
    EXPECT_EQ (first.currentPresetName(), "Drift Reactor");

    // A program change later is not overridden by the variable.
    first.setCurrentProgram (1);
    EXPECT_EQ (first.getCurrentProgram(), 1);

    // Changed while the scoped guard is still alive; the guard restores the state from before the
    // test when it goes out of scope.
    setenv ("VL_PRESET", "10", 1);
    VellomarAudioProcessor second;
    EXPECT_EQ (second.getCurrentProgram(), 10);
    // Building the second processor with a new value does not move the first one.
    EXPECT_EQ (first.getCurrentProgram(), 1);
}
} // namespace
