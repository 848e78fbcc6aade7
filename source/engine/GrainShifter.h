#pragma once

#include <vector>

namespace vl
{
// Two-tap delay-line pitch shifter for one layer of the wall. Every input sample goes into
// a circular line; two read taps half a grain apart move through it at the pitch ratio,
// each read with four-point Catmull-Rom interpolation and weighted by a triangular window,
// so one tap fades out while it wraps and the other is at full weight.
//
// The owner sizes the line (buf, size, grainLen) and resets writePos and delay when it
// prepares, and writes ratio before every processSample call.
class GrainShifter
{
public:
    std::vector<float> buf;  // the circular sample line
    int size = 0;            // N, line length in samples
    int writePos = 0;        // where the next input sample goes
    float grainLen = 2048.0f; // L, grain length in samples
    float delay = 0.0f;      // first tap's distance behind the write index, in [0, L)
    float ratio = 1.0f;      // read speed: 2 is an octave up, 0.5 an octave down

    // One sample in, one out. Only valid once the line has been sized (size > 0).
    float processSample (float x) noexcept;
};
} // namespace vl
