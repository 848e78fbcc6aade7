// JUCE's message manager for a test binary of processors, with the test thread as its
// message thread: the parameter tree runs a timer and parameters post change messages.
// Linked into each such binary as a source of its own, so the environment registers itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <juce_events/juce_events.h>

namespace
{
class JuceEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Whoever starts the binary, every processor here is built without a start-up preset
        // unless a test sets one itself.
        unsetenv ("VL_PRESET");
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

[[maybe_unused]] testing::Environment* const juceEnvironment = testing::AddGlobalTestEnvironment (new JuceEnvironment);
} // namespace
