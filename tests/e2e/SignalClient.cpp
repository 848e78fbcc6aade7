/*
 * Runs a JACK client that plays a sine on its output and, once startRecording is called, copies
 * what it played and both inputs into buffers sized in the constructor. The constructor opens the
 * client on a named server without starting one, sizes the buffers from the server's rate,
 * registers three ports and activates only if all of them exist. The audio thread enters through
 * processCallback into process, while the test thread sets the recording flag and polls
 * framesRecorded in waitUntilRecorded; those two atomics are what the threads share.
 */
#include "SignalClient.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace e2e
{
SignalClient::SignalClient (const std::string& serverName, const std::string& clientName,
                            double frequency, float amplitude, double recordSeconds)
    : level (amplitude)
{
    jack_status_t status {};
    // With JackUseExactName, opening fails rather than taking a changed name, and a null client
    // leaves every other member at its default.
    client = jack_client_open (clientName.c_str(),
                               (jack_options_t) (JackNoStartServer | JackServerName | JackUseExactName),
                               &status, serverName.c_str());
    if (client == nullptr)
        return;

    rate = (double) jack_get_sample_rate (client);
    // Radians per frame: a 1000 Hz tone at 48000 Hz advances the phase by 2π/48 each frame.
    phaseStep = 2.0 * M_PI * frequency / rate;

    // Rounded up, so 0.5 s at 44100 Hz gives 22050 frames and any fraction still gets a slot.
    const auto frames = (size_t) std::ceil (recordSeconds * rate);
    playedSamples.assign (frames, 0.0f);
    for (auto& channel : recordedSamples)
        channel.assign (frames, 0.0f);

    output = jack_port_register (client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    inputs[0] = jack_port_register (client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    inputs[1] = jack_port_register (client, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    // A failed registration leaves the client open but inactive; the destructor still closes it.
    if (output == nullptr || inputs[0] == nullptr || inputs[1] == nullptr)
        return;

    jack_set_process_callback (client, processCallback, this);
    // Activation comes only after the buffers are sized and the callback is set, so process never
    // runs on empty vectors.
    active = jack_activate (client) == 0;
}

SignalClient::~SignalClient()
{
    if (client != nullptr)
    {
        // Deactivating first stops the process callback before the client is closed.
        if (active)
            jack_deactivate (client);
        jack_client_close (client);
    }
}

std::string SignalClient::fullName (const char* shortPortName) const
{
    return std::string (jack_get_client_name (client)) + ":" + shortPortName;
}

std::vector<std::string> SignalClient::ports (const std::string& pattern) const
{
    std::vector<std::string> names;
    if (client == nullptr)
        return names;
    if (const char** found = jack_get_ports (client, pattern.c_str(), JACK_DEFAULT_AUDIO_TYPE, 0))
    {
        for (const char** p = found; *p != nullptr; ++p)
            names.emplace_back (*p);
        // The array from jack_get_ports is null-terminated and owned by the caller, so it is freed
        // once the names are copied.
        jack_free (found);
    }
    return names;
}

void SignalClient::startRecording()
{
    recording.store (true);
}

bool SignalClient::waitUntilRecorded (std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Done once the counter reaches the buffer length; with 20 ms sleeps the wait can run up to
    // one sleep past the timeout.
    while (framesRecorded.load() < playedSamples.size())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    return true;
}

int SignalClient::processCallback (jack_nframes_t frames, void* self)
{
    static_cast<SignalClient*> (self)->process (frames);
    return 0;
}

void SignalClient::process (jack_nframes_t frames)
{
    auto* out = static_cast<float*> (jack_port_get_buffer (output, frames));
    const auto* inLeft = static_cast<const float*> (jack_port_get_buffer (inputs[0], frames));
    const auto* inRight = static_cast<const float*> (jack_port_get_buffer (inputs[1], frames));

    for (jack_nframes_t i = 0; i < frames; ++i)
    {
        // The sine is written every cycle, recording or not.
        out[i] = level * (float) std::sin (phase);
        // Wrapping keeps the phase within one turn, so sin stays accurate however long the client
        // runs.
        phase = std::fmod (phase + phaseStep, 2.0 * M_PI);
    }

    if (! recording.load())
        return;

    const size_t start = framesRecorded.load();
    // Clamped to the room left: with 22050 frames, 22000 recorded and a 256-frame cycle, only 50
    // are copied; once full, count is 0 and nothing changes.
    const size_t count = std::min ((size_t) frames, playedSamples.size() - start);
    std::copy (out, out + count, playedSamples.begin() + (std::ptrdiff_t) start);
    std::copy (inLeft, inLeft + count, recordedSamples[0].begin() + (std::ptrdiff_t) start);
    std::copy (inRight, inRight + count, recordedSamples[1].begin() + (std::ptrdiff_t) start);
    // Stored after the copies, so a thread that reads the new count also sees those samples.
    framesRecorded.store (start + count);
}
} // namespace e2e
