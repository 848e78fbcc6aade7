// Everything the product writes, it reads back: every state and every preset file of every
// factory preset and of many random settings loads to exactly the values it was saved with,
// and its text passes the input guard (so the guard, not luck, lets it through).

#include <gtest/gtest.h>

#include "guard/InputGuard.h"
#include "ParameterIds.h"
#include "ProcessorTestSupport.h"

namespace
{
class RoundTrip : public vtest::UserFolderTest
{
protected:
    // Saves `source` both ways and loads each into a processor that starts elsewhere.
    static void expectBothWaysRestore (VellomarAudioProcessor& source)
    {
        const auto expected = vtest::rawValues (source);

        juce::MemoryBlock state;
        source.getStateInformation (state);
        const auto text = InputGuard::xmlTextOfBinaryState (state.getData(), state.getSize());
        EXPECT_EQ (InputGuard::checkXmlText (text.data(), text.size()), InputGuard::Problem::none);

        VellomarAudioProcessor fromState;
        fromState.setCurrentProgram (source.getCurrentProgram() == 3 ? 4 : 3);
        fromState.setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_EQ (vtest::rawValues (fromState), expected) << "state";

        ASSERT_TRUE (source.saveUserPreset ("Round Trip"));
        const auto file = VellomarAudioProcessor::userPresetsFolder().getChildFile ("Round Trip.xml");
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        EXPECT_EQ (InputGuard::checkXmlText (static_cast<const char*> (bytes.getData()), bytes.getSize()),
                   InputGuard::Problem::none);

        VellomarAudioProcessor fromPreset;
        fromPreset.setCurrentProgram (source.getCurrentProgram() == 3 ? 4 : 3);
        ASSERT_TRUE (fromPreset.loadUserPreset (file));
        EXPECT_EQ (vtest::rawValues (fromPreset), expected) << "preset";
        EXPECT_EQ (fromPreset.currentPresetName(), "Round Trip");
    }
};

TEST_F (RoundTrip, EveryFactoryPresetSavesAndLoadsBothWays)
{
    for (int program = 0; program < 11; ++program)
    {
        SCOPED_TRACE (program);
        VellomarAudioProcessor source;
        source.setCurrentProgram (program);
        vtest::setPlain (source, ParameterIds::animate, (float) (program % 2));
        vtest::setPlain (source, ParameterIds::studio, (float) ((program / 2) % 2));
        vtest::setPlain (source, ParameterIds::bypass, program == 5 ? 1.0f : 0.0f);
        expectBothWaysRestore (source);
    }
}

TEST_F (RoundTrip, RandomSettingsSaveAndLoadBothWays)
{
    juce::Random random (2024);

    for (int round = 0; round < 60; ++round)
    {
        SCOPED_TRACE (round);
        VellomarAudioProcessor source;
        for (auto* parameter : source.getParameters())
        {
            // Now and then the very ends of the range, otherwise anywhere in it.
            const int pick = random.nextInt (8);
            const float normalised = pick == 0 ? 0.0f : pick == 1 ? 1.0f : random.nextFloat();
            parameter->setValueNotifyingHost (normalised);
        }
        expectBothWaysRestore (source);
    }
}
} // namespace
