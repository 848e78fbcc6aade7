#include "HostSupport.h"
#include "ParameterIds.h"

#include <map>
#include <tuple>
#include <utility>

// Every sample rate and block size a host may pick, mono and stereo: a wall driven hard,
// frozen, fed signals so small that careless arithmetic turns subnormal, then left in
// silence. Every sample must be clean and bounded, and the sound must not depend on how the
// host cuts the stream into blocks.
namespace
{
using Format = std::tuple<double, int, int>; // sample rate, block size, channels

const double sampleRates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
const int blockSizes[] = { 1, 7, 33, 64, 480, 512, 4096 };
const int channelCounts[] = { 1, 2 };

// The stream, in seconds.
constexpr double freezeOnAt = 0.30, loudEndsAt = 0.50, freezeOffAt = 0.65, tinyEndsAt = 0.80, length = 2.00;
constexpr float tinyAmplitude = 1.0e-36f; // a layer's gain or a pan turns this subnormal

int at (double seconds, double rate)
{
    return (int) (seconds * rate);
}

juce::AudioBuffer<float> makeInput (double rate, int channels)
{
    juce::AudioBuffer<float> input (channels, at (length, rate));
    input.clear();
    juce::Random random (2024);
    htest::fillNoise (input, random, 1.0f, 0, at (loudEndsAt, rate));
    htest::fillNoise (input, random, tinyAmplitude, at (loudEndsAt, rate), at (tinyEndsAt, rate) - at (loudEndsAt, rate));
    return input;
}

std::vector<htest::Change> makeChanges (double rate)
{
    // Every layer, far apart in pitch and time, saturated and drifting; normalised values.
    return { { 0, ParameterIds::plenk, 1.0f },   { 0, ParameterIds::detune, 0.6f }, { 0, ParameterIds::span, 1.0f },  { 0, ParameterIds::valve, 0.8f },
             { 0, ParameterIds::width, 1.0f },   { 0, ParameterIds::mix, 0.95f },   { 0, ParameterIds::drive, 0.5f }, { 0, ParameterIds::drift, 0.6f },
             { at (freezeOnAt, rate), ParameterIds::freeze, 1.0f },
             { at (freezeOffAt, rate), ParameterIds::freeze, 0.0f } };
}

juce::AudioBuffer<float> renderFormat (double rate, int blockSize, int channels)
{
    VellomarAudioProcessor processor;
    if (! htest::prepare (processor, channels, rate, blockSize))
        return {};
    return htest::render (processor, makeInput (rate, channels), blockSize, makeChanges (rate));
}

// The same stream in blocks of 64, once per rate and channel count.
const juce::AudioBuffer<float>& reference (double rate, int channels)
{
    static std::map<std::pair<double, int>, juce::AudioBuffer<float>> cache;
    const auto key = std::make_pair (rate, channels);
    if (cache.count (key) == 0)
        cache[key] = renderFormat (rate, 64, channels);
    return cache[key];
}

class EveryFormat : public testing::TestWithParam<Format>
{
};

TEST_P (EveryFormat, GivesCleanBoundedOutputWhateverTheBlocking)
{
    const auto [rate, blockSize, channels] = GetParam();

    const auto output = renderFormat (rate, blockSize, channels);
    ASSERT_EQ (output.getNumChannels(), channels) << "layout refused";

    // The soft clipper keeps the processed signal inside +-1.
    EXPECT_TRUE (htest::cleanAndBounded (output, 1.0f));

    // The wall sounds while the noise plays, and the frozen loop goes on sounding over the
    // near-silent input until freeze is released.
    EXPECT_GT (htest::rms (output, at (0.05, rate), at (0.25, rate)), 0.05);
    EXPECT_GT (htest::rms (output, at (loudEndsAt + 0.01, rate), at (0.12, rate)), 0.01);

    // A host may cut the stream into any blocks it likes: the sound stays the same.
    if (blockSize != 64)
    {
        EXPECT_EQ (htest::firstDifference (output, reference (rate, channels)), -1)
            << "the output differs from the one rendered in blocks of 64";
    }
}

std::string formatName (const testing::TestParamInfo<Format>& info)
{
    const auto [rate, block, channels] = info.param;
    return std::to_string ((int) rate) + "Hz_" + std::to_string (block) + "samples_" + (channels == 1 ? "mono" : "stereo");
}

INSTANTIATE_TEST_SUITE_P (Host, EveryFormat,
                          testing::Combine (testing::ValuesIn (sampleRates), testing::ValuesIn (blockSizes),
                                            testing::ValuesIn (channelCounts)),
                          formatName);
} // namespace
