#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <juce_events/juce_events.h>

namespace
{
// The parameter tree runs a timer and parameters post change messages, so the binary has
// JUCE's message manager, with the test thread as its message thread. No processor here
// starts on a preset chosen by whoever runs the binary.
class JuceEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        unsetenv ("VL_PRESET");
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

[[maybe_unused]] testing::Environment* const juceEnvironment = testing::AddGlobalTestEnvironment (new JuceEnvironment);
} // namespace
