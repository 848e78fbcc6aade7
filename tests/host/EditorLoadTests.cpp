#include "EditorHostSupport.h"
#include "ParameterIds.h"

#include <limits>

// The editor as hosts treat it: open while the audio runs on its own thread, repainted
// through a storm of parameter changes, opened and closed again and again.
namespace
{
using htest::EditorHostTest;

constexpr const auto& knobIds = ParameterIds::knobOrder;

testing::AssertionResult paintsAFullFrame (VellomarAudioProcessorEditor& editor)
{
    const auto image = vtest::snapshot (editor);
    if (! image.isValid() || image.getWidth() != editor.getWidth() || image.getHeight() != editor.getHeight())
        return testing::AssertionFailure() << "no frame of the editor's size";

    // The window is opaque everywhere: corners and centre are painted.
    for (const auto p : { juce::Point<int> { 1, 1 }, { image.getWidth() - 2, image.getHeight() - 2 },
                          { image.getWidth() / 2, image.getHeight() / 2 } })
        if (image.getPixelAt (p.x, p.y).getAlpha() != 255)
            return testing::AssertionFailure() << "pixel " << p.toString() << " is not painted";
    return testing::AssertionSuccess();
}

// Each knob shows its parameter's plain value.
testing::AssertionResult knobsShowTheirParameters (VellomarAudioProcessor& processor, VellomarAudioProcessorEditor& editor)
{
    const auto knobs = editor.getKnobs();
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const float value = processor.apvts.getRawParameterValue (knobIds[i])->load();
        if (! (std::abs (knobs[i]->getValue() - (double) value) <= 1.0e-4)) // not a number fails too
            return testing::AssertionFailure() << knobIds[i] << " knob shows " << knobs[i]->getValue() << ", the parameter holds "
                                               << value;
    }
    return testing::AssertionSuccess();
}

TEST_F (EditorHostTest, OpenWhileAudioRunsOnAnotherThread)
{
    VellomarAudioProcessor processor;
    processor.setCurrentProgram (10);
    ASSERT_TRUE (htest::prepare (processor, 2, 48000.0, 256));
    htest::AudioThread audio (processor, 2, 256);

    htest::OpenEditor editor (processor);
    ASSERT_NE (editor.get(), nullptr);
    EXPECT_EQ (processor.getActiveEditor(), editor.get());

    // The animation ticks on the message thread while the blocks go on. The clock slows
    // while frames are dear (under ThreadSanitizer on a busy machine, up to a second a
    // tick), so the wait is generous; it ends as soon as the clock has moved.
    EXPECT_TRUE (vtest::pumpUntil ([&] { return editor->animTime > 0.2f; }, 60000));
    EXPECT_TRUE (audio.waitForBlocks (50));
    EXPECT_TRUE (paintsAFullFrame (*editor.get()));
    EXPECT_TRUE (knobsShowTheirParameters (processor, *editor.get()));

    editor.close();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_TRUE (audio.waitForBlocks (10));
    audio.stop();
    EXPECT_EQ (audio.badSamples(), 0) << audio.firstBadSample();
}

// A thousand rounds of new values for all twelve parameters, from the host on the message
// thread and from automation on the audio thread, with a frame painted after each round.
TEST_F (EditorHostTest, ThousandRandomParameterRoundsWhileRepainting)
{
    VellomarAudioProcessor processor;
    ASSERT_TRUE (htest::prepare (processor, 2, 44100.0, 128));

    std::vector<juce::RangedAudioParameter*> params;
    for (const char* id : vtest::parameterIds)
        params.push_back (&htest::parameter (processor, id));

    std::atomic<bool> audioAutomates { true };
    juce::Random audioRandom (3);
    htest::AudioThread audio (processor, 2, 128,
                              [&] (int block)
                              {
                                  if (audioAutomates.load() && block % 4 == 0)
                                      htest::hostWrite (*params[(size_t) audioRandom.nextInt (8)], audioRandom.nextFloat());
                              });

    htest::OpenEditor editor (processor);
    ASSERT_NE (editor.get(), nullptr);
    editor->setSize (724, 543); // the host's window at half the design size keeps the rounds quick

    juce::Random random (1000);
    juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    for (int round = 0; round < 1000; ++round)
    {
        for (auto* p : params)
            htest::hostWrite (*p, random.nextInt (6) == 0 ? (float) random.nextInt (2) : random.nextFloat());

        vtest::dispatchPendingMessages();
        juce::Graphics g (frame);
        editor->paintEntireComponent (g, false);
    }

    // Once the automation has stopped and its messages are through, the knobs show exactly
    // what the parameters hold.
    audioAutomates = false;
    EXPECT_TRUE (audio.waitForBlocks (8));
    EXPECT_TRUE (vtest::pumpUntil ([&] { return (bool) knobsShowTheirParameters (processor, *editor.get()); }, 5000))
        << knobsShowTheirParameters (processor, *editor.get()).message();
    EXPECT_TRUE (paintsAFullFrame (*editor.get()));

    editor.close();
    audio.stop();
    EXPECT_GT (audio.blocks(), 0);
    EXPECT_EQ (audio.badSamples(), 0) << audio.firstBadSample();
}

// Users open and close the window as they like while the music plays; the host deletes
// each editor before it asks for the next one.
TEST_F (EditorHostTest, OpenedAndClosedRepeatedlyWhileProcessing)
{
    VellomarAudioProcessor processor;
    ASSERT_TRUE (htest::prepare (processor, 2, 96000.0, 512));

    juce::Random audioRandom (5);
    htest::AudioThread audio (processor, 2, 512,
                              [&] (int) { htest::hostWrite (processor, ParameterIds::plenk, audioRandom.nextFloat()); });

    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE (testing::Message() << "round " << round);
        // Both skins and both animation states get opened.
        htest::hostWrite (processor, ParameterIds::studio, (float) (round % 2));
        htest::hostWrite (processor, ParameterIds::animate, (float) ((round / 2) % 2));

        htest::OpenEditor editor (processor);
        ASSERT_NE (editor.get(), nullptr);
        EXPECT_EQ (processor.getActiveEditor(), editor.get());
        EXPECT_EQ (editor->studioMode(), round % 2 == 1);
        EXPECT_EQ (editor->isAnimationRunning(), (round / 2) % 2 == 1);

        vtest::pumpFor (round % 4 == 0 ? 40 : 5);
        EXPECT_TRUE (paintsAFullFrame (*editor.get()));

        editor.close();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
        vtest::dispatchPendingMessages(); // anything the closed editor left queued
    }

    EXPECT_TRUE (audio.waitForBlocks (5));
    audio.stop();
    EXPECT_EQ (audio.badSamples(), 0) << audio.firstBadSample();
}
// A host writes NaN while the window is open. The parameters keep their values, and JUCE
// still hands the host's number to the knobs' attachments: the knobs keep showing the
// parameters' values, and the window keeps answering and painting (a knob given NaN posts
// itself updates for ever, and the message loop never comes back).
TEST_F (EditorHostTest, NaNWrittenWhileOpenLeavesTheKnobsOnTheirValues)
{
    VellomarAudioProcessor processor;
    htest::OpenEditor editor (processor);
    ASSERT_NE (editor.get(), nullptr);

    juce::Random random (41);
    for (const char* id : knobIds)
        htest::hostWrite (processor, id, random.nextFloat());
    vtest::dispatchPendingMessages();
    ASSERT_TRUE (knobsShowTheirParameters (processor, *editor.get()));

    for (const char* id : knobIds)
    {
        SCOPED_TRACE (id);
        htest::hostWrite (processor, id, std::numeric_limits<float>::quiet_NaN());
        // Checked before the message loop runs again, which a knob holding NaN would keep busy.
        ASSERT_TRUE (knobsShowTheirParameters (processor, *editor.get()));
    }

    vtest::pumpFor (200);
    EXPECT_TRUE (knobsShowTheirParameters (processor, *editor.get()));
    EXPECT_TRUE (paintsAFullFrame (*editor.get()));
}
} // namespace
