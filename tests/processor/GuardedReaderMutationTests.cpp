// A seeded mutation run through the processor's own readers: states and preset files made
// from what the product writes, mangled. Whatever gets through leaves every parameter inside
// its range, and whatever the processor then writes, state or preset, it reads back to the
// same values: foreign entries it keeps never make its own files unreadable.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "guard/InputGuard.h"
#include "ParameterIds.h"
#include "ProcessorTestSupport.h"
#include "support/Mutator.h"

namespace
{
const int iterations = [] {
    const char* value = std::getenv ("VELLOMAR_MUTATION_ITERATIONS");
    return value != nullptr ? std::atoi (value) / 10 : 2000;
}();

void expectValuesInRange (const VellomarAudioProcessor& processor, const std::string& input)
{
    for (const auto& [id, value] : vtest::rawValues (processor))
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.apvts.getParameter (id));
        ASSERT_NE (parameter, nullptr);
        const auto& range = parameter->getNormalisableRange();
        ASSERT_TRUE (std::isfinite (value) && value >= range.start && value <= range.end) << id << " = " << value << "\nfrom: " << input;
    }
}

using GuardedReaders = vtest::UserFolderTest;

TEST_F (GuardedReaders, MangledStatesAndPresetsKeepTheProductsOwnFilesReadable)
{
    VellomarAudioProcessor subject, echo;
    vtest::setUnusualValues (subject);

    juce::MemoryBlock state;
    subject.getStateInformation (state);
    const auto stateText = InputGuard::xmlTextOfBinaryState (state.getData(), state.getSize());
    ASSERT_TRUE (subject.saveUserPreset ("Seed"));
    const auto folder = VellomarAudioProcessor::userPresetsFolder();
    const auto presetText = folder.getChildFile ("Seed.xml").loadFileAsString().toStdString();

    std::vector<std::string> pool { std::string (stateText), presetText,
                                    "<PARAMS><PARAM id=\"mix\" value=\"0.5\"/><PARAM id=\"x\" v=\"&#233;\"><y/></PARAM></PARAMS>" };
    vtest::Mutator mutator (99);
    const auto mutant = folder.getChildFile ("Mutant.xml");
    const auto echoFile = folder.getChildFile ("Echo.xml");
    int accepted = 0;

    for (int i = 0; i < iterations && ! HasFatalFailure(); ++i)
    {
        const auto text = mutator.mutate (pool[(size_t) mutator.below ((int) pool.size())]);
        const bool asState = mutator.below (2) == 0;

        // The echo starts from values of its own, so a refused write-back shows.
        echo.setCurrentProgram (i % 11);
        vtest::setPlain (echo, ParameterIds::mix, 0.123f);

        bool applied = false;
        if (asState)
        {
            const auto before = vtest::rawValues (subject);
            const auto block = vtest::wrappedState (text);
            subject.setStateInformation (block.getData(), (int) block.getSize());
            applied = InputGuard::isSafeXmlText (text.data(), text.size());
            if (! applied)
            {
                ASSERT_EQ (vtest::rawValues (subject), before) << text;
            }
        }
        else
        {
            ASSERT_TRUE (mutant.replaceWithData (text.data(), text.size()));
            applied = subject.loadUserPreset (mutant);
        }

        expectValuesInRange (subject, text);
        if (! applied)
            continue;

        ++accepted;
        if (pool.size() < 300)
            pool.push_back (text);

        // What the product writes now, it must read back.
        juce::MemoryBlock written;
        subject.getStateInformation (written);
        echo.setStateInformation (written.getData(), (int) written.getSize());
        ASSERT_EQ (vtest::rawValues (echo), vtest::rawValues (subject)) << "state written after: " << text;

        vtest::setPlain (echo, ParameterIds::mix, 0.123f);
        ASSERT_TRUE (subject.saveUserPreset ("Echo"));
        ASSERT_TRUE (echo.loadUserPreset (echoFile)) << "preset written after: " << text;
        ASSERT_EQ (vtest::rawValues (echo), vtest::rawValues (subject)) << "preset written after: " << text;
    }

    RecordProperty ("accepted", accepted);
    EXPECT_GT (accepted, iterations / 20);
}
} // namespace
