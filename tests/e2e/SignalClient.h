#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include <jack/jack.h>

namespace e2e
{
// A JACK client of the test's own: its port "out" plays a sine of fixed frequency and
// level from the moment it is activated, and once asked it records, for a fixed number of
// frames, what it played and what arrives at its ports "in_1" and "in_2". All memory is
// taken up front; the process callback only copies samples.
class SignalClient
{
public:
    SignalClient (const std::string& serverName, const std::string& clientName,
                  double frequency, float amplitude, double recordSeconds);
    ~SignalClient();

    SignalClient (const SignalClient&) = delete;
    SignalClient& operator= (const SignalClient&) = delete;

    bool isActive() const { return active; }
    double sampleRate() const { return rate; }
    std::string fullName (const char* shortPortName) const;

    // Names of the server's ports that match the pattern (a regular expression, as JACK takes it).
    std::vector<std::string> ports (const std::string& pattern) const;

    void startRecording();
    bool waitUntilRecorded (std::chrono::milliseconds timeout) const;

    const std::vector<float>& played() const { return playedSamples; }
    const std::vector<float>& recorded (int channel) const { return recordedSamples[channel]; }

private:
    static int processCallback (jack_nframes_t frames, void* self);
    void process (jack_nframes_t frames);

    jack_client_t* client = nullptr;
    jack_port_t* output = nullptr;
    jack_port_t* inputs[2] {};
    bool active = false;
    double rate = 0.0, phase = 0.0, phaseStep = 0.0;
    float level = 0.0f;

    std::vector<float> playedSamples, recordedSamples[2];
    std::atomic<bool> recording { false };
    std::atomic<size_t> framesRecorded { 0 };
};
} // namespace e2e
