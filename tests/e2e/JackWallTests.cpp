// The delivered app on a real audio server: a JACK server with its dummy driver, "Vellomar
// Tulo" started on it under the virtual display with a fresh home, a sine played into its
// input and its output recorded by a JACK client of the test's own, wired with JACK's own
// jack_connect. The wall must come out (not silent, no NaN, more pitches than went in), and
// closing the window must leave the state in the app's settings file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

#include "AppWindow.h"
#include "ChildProcess.h"
#include "SignalClient.h"
#include "Spectrum.h"
#include "support/TestHome.h"

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double sineHz = 440.0;
constexpr float sineLevel = 0.25f;
constexpr double recordSeconds = 3.0;
const std::string appClient = "Vellomar Tulo";

std::string appPath()
{
    if (const char* path = std::getenv ("VELLOMAR_APP"))
        return path;
    return VELLOMAR_APP_PATH;
}

// Frequencies a semitone either side of f.
double semitonesFrom (double hz, double semitones) { return hz * std::pow (2.0, semitones / 12.0); }

// The settings a user leaves after choosing JACK with both system ports in and out and
// turning "Mute audio input" off, in JUCE's properties-file format.
void writeSettings (const juce::File& file)
{
    juce::XmlElement properties ("PROPERTIES");

    auto* audio = properties.createNewChildElement ("VALUE");
    audio->setAttribute ("name", "audioSetup");
    auto* setup = audio->createNewChildElement ("DEVICESETUP");
    setup->setAttribute ("deviceType", "JACK");
    setup->setAttribute ("audioOutputDeviceName", "system");
    setup->setAttribute ("audioInputDeviceName", "system");
    setup->setAttribute ("audioDeviceRate", 48000.0);
    setup->setAttribute ("audioDeviceBufferSize", 256);
    setup->setAttribute ("audioDeviceInChans", "11");
    setup->setAttribute ("audioDeviceOutChans", "11");

    auto* mute = properties.createNewChildElement ("VALUE");
    mute->setAttribute ("name", "shouldMuteInput");
    mute->setAttribute ("val", "0");

    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (properties.writeTo (file)) << file.getFullPathName();
}

// The value of one key of a JUCE properties file: its text, or its XML child as text.
std::unique_ptr<juce::XmlElement> settingsEntry (const juce::XmlElement& properties, const char* name)
{
    for (auto* value : properties.getChildWithTagNameIterator ("VALUE"))
        if (value->getStringAttribute ("name") == name)
            return std::make_unique<juce::XmlElement> (*value);
    return nullptr;
}

// The plug-in state as the standalone wrapper stores it: base64 of JUCE's binary XML
// wrapper (a magic number, the text's length, then the text).
std::unique_ptr<juce::XmlElement> decodeState (const juce::String& base64)
{
    juce::MemoryBlock block;
    if (! block.fromBase64Encoding (base64) || block.getSize() < 9)
        return nullptr;

    juce::MemoryInputStream in (block, false);
    if ((juce::uint32) in.readInt() != 0x21324356u)
        return nullptr;
    const int length = juce::jmin (in.readInt(), (int) block.getSize() - 8);
    return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, length));
}

class JackServer
{
public:
    explicit JackServer (const std::filesystem::path& logFolder)
        : name ("vellomar-e2e-" + std::to_string (getpid())),
          process ({ "jackd", "--no-realtime", "--name", name, "-d", "dummy", "-r", "48000", "-p", "256", "-C", "2", "-P", "2" },
                   { { "JACK_NO_AUDIO_RESERVATION", "1" } }, logFolder / "jackd.log")
    {
    }

    ~JackServer() { process.stop (5s); }

    std::map<std::string, std::string> clientEnvironment() const
    {
        return { { "JACK_DEFAULT_SERVER", name }, { "JACK_NO_START_SERVER", "1" }, { "JACK_NO_AUDIO_RESERVATION", "1" } };
    }

    const std::string name;
    e2e::ChildProcess process;
};

class JackEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = vtest::testHome() / "jack";
        home = folder / "home";
        std::filesystem::create_directories (home / ".config");

        // A user who has seen the tour: this case is about the sound, not the tour.
        const auto marker = home / ".config" / "Ostrell" / "Vellomar" / "tour_seen.flag";
        std::filesystem::create_directories (marker.parent_path());
        ASSERT_TRUE (juce::File (juce::String (marker.string())).replaceWithText ("seen"));
    }

    std::map<std::string, std::string> appEnvironment (const JackServer& server) const
    {
        auto env = server.clientEnvironment();
        env["HOME"] = home.string();
        env["XDG_CONFIG_HOME"] = (home / ".config").string();
        env["XDG_DATA_HOME"] = (home / ".local/share").string();
        env["XDG_CACHE_HOME"] = (home / ".cache").string();
        env["XDG_STATE_HOME"] = (home / ".local/state").string();
        env["VL_PRESET"] = ""; // the default preset, whatever the caller's environment says
        return env;
    }

    // A full-scale connection made with JACK's own command-line tool.
    void connect (const JackServer& server, const std::string& from, const std::string& to)
    {
        const int code = e2e::runToEnd ({ "jack_connect", from, to }, server.clientEnvironment(),
                                        folder / "jack_connect.log", 10s);
        ASSERT_EQ (code, 0) << "jack_connect " << from << " " << to;
    }

    juce::File settingsFile() const
    {
        return juce::File (juce::String ((home / ".config" / "Vellomar Tulo.settings").string()));
    }

    std::filesystem::path folder, home;
};

TEST_F (JackEndToEnd, TheAppTurnsASineIntoAWallAndKeepsItsStateOnClose)
{
    e2e::AppWindow windows;
    ASSERT_TRUE (windows.hasDisplay()) << "no X display; run this test under Xvfb";

    writeSettings (settingsFile());
    if (HasFatalFailure())
        return;

    JackServer server (folder);
    std::unique_ptr<e2e::SignalClient> probe;
    const auto serverDeadline = Clock::now() + 20s;
    while (server.process.isRunning() && Clock::now() < serverDeadline)
    {
        probe = std::make_unique<e2e::SignalClient> (server.name, "vellomar-probe", sineHz, sineLevel, recordSeconds);
        if (probe->isActive())
            break;
        probe.reset();
        std::this_thread::sleep_for (100ms);
    }
    ASSERT_TRUE (probe != nullptr) << "the JACK server did not come up\n" << server.process.output();
    ASSERT_EQ (probe->sampleRate(), 48000.0);

    e2e::ChildProcess app ({ appPath() }, appEnvironment (server), folder / "app.log");

    // The app is ready when its window shows and its four ports are on the server.
    ::Window window = 0;
    std::vector<std::string> appPorts;
    const auto appDeadline = Clock::now() + 60s;
    while ((window == 0 || appPorts.size() < 4) && app.isRunning() && Clock::now() < appDeadline)
    {
        std::this_thread::sleep_for (100ms);
        window = windows.find (app.pid(), "Vellomar Tulo");
        appPorts = probe->ports ("^" + appClient + ":");
    }
    ASSERT_NE (window, 0u) << "the app's window never appeared\n" << app.output();
    ASSERT_EQ (appPorts.size(), 4u) << "the app did not open the JACK device\n" << app.output();

    for (const char* in : { "in_1", "in_2" })
        connect (server, probe->fullName ("out"), appClient + ":" + in);
    connect (server, appClient + ":out_1", probe->fullName ("in_1"));
    connect (server, appClient + ":out_2", probe->fullName ("in_2"));
    if (HasFatalFailure())
        return;

    // Let the parameter ramps settle and every layer's time spread fill before listening.
    std::this_thread::sleep_for (1500ms);
    probe->startRecording();
    ASSERT_TRUE (probe->waitUntilRecorded (30s)) << "the JACK server stopped running cycles";
    ASSERT_TRUE (app.isRunning()) << app.output();

    // What went in: the analysis must see a pure tone as one, or its figures below mean nothing.
    const double rate = probe->sampleRate();
    const double bandLow = semitonesFrom (sineHz, -1.0), bandHigh = semitonesFrom (sineHz, 1.0);
    const auto input = e2e::averagedSpectrum (probe->played(), rate, 8192);
    const double inputTotal = input.powerBetween (20.0, 20000.0);
    const double inputOutsideTone = 1.0 - input.powerBetween (bandLow, bandHigh) / inputTotal;
    const double inputSpread = input.spreadInOctaves (50.0, 12000.0);
    EXPECT_LT (inputOutsideTone, 0.001);

    // The default preset stacks three layers: two at unison and one 0.6 of an octave down.
    const double lowLayerHz = sineHz * std::pow (2.0, -0.6);
    std::cout << "input: rms " << e2e::rms (probe->played()) << ", power outside 440 Hz +-1 semitone "
              << inputOutsideTone * 100.0 << " %, spread " << inputSpread << " octaves\n";

    // Each channel: sound, and only numbers.
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto& out = probe->recorded (channel);
        const size_t nonFinite = e2e::countNonFinite (out);
        const double level = e2e::rms (out);
        std::cout << (channel == 0 ? "left" : "right") << " output: rms " << level << ", non-finite samples " << nonFinite << "\n";
        EXPECT_EQ (nonFinite, 0u) << "channel " << channel;
        EXPECT_GT (level, 0.02) << "channel " << channel << " is silent";
    }

    // Both channels' power together: the layers are panned, so either side alone may hold
    // little of one of them.
    auto output = e2e::averagedSpectrum (probe->recorded (0), rate, 8192);
    const auto right = e2e::averagedSpectrum (probe->recorded (1), rate, 8192);
    for (size_t bin = 0; bin < output.power.size(); ++bin)
        output.power[bin] += right.power[bin];

    const double total = output.powerBetween (20.0, 20000.0);
    const double outsideTone = 1.0 - output.powerBetween (bandLow, bandHigh) / total;
    const double lowLayer = output.powerBetween (semitonesFrom (lowLayerHz, -1.0), semitonesFrom (lowLayerHz, 1.0)) / total;
    const double spread = output.spreadInOctaves (50.0, 12000.0);
    std::cout << "output: power outside 440 Hz +-1 semitone " << outsideTone * 100.0 << " %, within a semitone of "
              << lowLayerHz << " Hz " << lowLayer * 100.0 << " %, spread " << spread << " octaves\n";

    EXPECT_GT (outsideTone, 0.1) << "the output holds little but the input's own pitch";
    EXPECT_GT (lowLayer, 0.05) << "the layer below the input's pitch is missing";
    EXPECT_GT (spread, inputSpread + 0.1) << "the output is not wider in pitch than the input";

    windows.askToClose (window);
    const auto status = app.waitForExit (60s);
    ASSERT_TRUE (status.has_value()) << "the app did not quit when its window was closed\n" << app.output();
    EXPECT_TRUE (WIFEXITED (*status) && WEXITSTATUS (*status) == 0) << app.output();

    // What the app stored on the way out: the plug-in's state, the JACK set-up and the
    // unmuted input it was started with.
    const auto properties = juce::parseXML (settingsFile());
    ASSERT_NE (properties, nullptr);

    const auto mute = settingsEntry (*properties, "shouldMuteInput");
    ASSERT_NE (mute, nullptr);
    EXPECT_EQ (mute->getStringAttribute ("val"), "0");

    const auto audio = settingsEntry (*properties, "audioSetup");
    ASSERT_NE (audio, nullptr);
    ASSERT_NE (audio->getFirstChildElement(), nullptr);
    EXPECT_EQ (audio->getFirstChildElement()->getStringAttribute ("deviceType"), "JACK");

    const auto filterState = settingsEntry (*properties, "filterState");
    ASSERT_NE (filterState, nullptr) << "no plug-in state in the settings file";
    const auto state = decodeState (filterState->getStringAttribute ("val"));
    ASSERT_NE (state, nullptr) << "the stored state is not JUCE's binary-wrapped XML";
    EXPECT_EQ (state->getTagName(), "PARAMS");

    const std::map<std::string, double> defaults {
        { "plenk", 3.0 }, { "detune", 0.3 }, { "span", 0.6 }, { "valve", 0.0 }, { "width", 0.6 }, { "mix", 0.85 },
        { "drive", 0.0 }, { "drift", 0.0 }, { "freeze", 0.0 }, { "animate", 1.0 }, { "bypass", 0.0 }, { "studio", 0.0 },
    };
    std::map<std::string, double> stored;
    for (auto* param : state->getChildWithTagNameIterator ("PARAM"))
        stored[param->getStringAttribute ("id").toStdString()] = param->getDoubleAttribute ("value");
    EXPECT_EQ (stored.size(), defaults.size());
    for (const auto& [id, value] : defaults)
    {
        ASSERT_EQ (stored.count (id), 1u) << id;
        EXPECT_NEAR (stored.at (id), value, 1.0e-5) << id;
    }
}
} // namespace
