#pragma once

#include <cmath>
#include <vector>

namespace vl
{
// Two-tap delay-line pitch shifter for one layer of the wall. Every input sample goes into
// a circular line; two read taps half a grain apart move through it at the pitch ratio,
// each read with four-point Catmull-Rom interpolation and weighted by a triangular window,
// so one tap fades out while it wraps and the other is at full weight. Within 0.0001 of
// ratio 1 the input passes straight through (the line still records it).
//
// The owner sizes the line (buf, size, grainLen) and resets writePos and delay when it
// prepares, and writes ratio before every processSample call. All arithmetic is float.
class GrainShifter
{
public:
    std::vector<float> buf;   // the circular sample line
    int size = 0;             // N, line length in samples
    int writePos = 0;         // where the next input sample goes
    float grainLen = 2048.0f; // L, grain length in samples
    float delay = 0.0f;       // first tap's distance behind the write index, in [0, L)
    float ratio = 1.0f;       // read speed: 2 is an octave up, 0.5 an octave down

    // One sample in, one out. Only valid once the line has been sized (size > 0).
    // The engine runs its eight shifters through ShifterBank, which performs exactly this
    // arithmetic for all eight at once; the two must stay in step.
    inline float processSample (float x) noexcept;

private:
    inline float readTap (float tapDelay) const noexcept;
};

inline float GrainShifter::readTap (float tapDelay) const noexcept
{
    const float* line = buf.data();

    // Measured from the index just written, so a tap at delay 0 reads that sample.
    float p = static_cast<float> (writePos) - tapDelay;
    while (p < 0.0f)
        p += static_cast<float> (size);

    // A delay that out-of-range controls have pushed many lines behind: the position is
    // taken modulo N, exactly (float fmod), so its index lies in the line and its fraction
    // is unchanged.
    if (p >= 2.0f * static_cast<float> (size))
        p = std::fmod (p, static_cast<float> (size));

    const int whole = static_cast<int> (p);
    const float f = p - static_cast<float> (whole);

    // Rounding of the wrap-around addition can land exactly on N, which is index 0.
    int i = whole;
    if (i >= size)
        i -= size;

    const int ia = i == 0 ? size - 1 : i - 1;
    int ic = i + 1;
    if (ic >= size)
        ic -= size;
    int ie = i + 2;
    if (ie >= size)
        ie -= size;

    const float a = line[ia], b = line[i], c = line[ic], e = line[ie];

    const float c1 = 0.5f * (c - a);
    const float c2 = a - 2.5f * b + 2.0f * c - 0.5f * e;
    const float c3 = 0.5f * (e - a) + 1.5f * (b - c);
    return ((c3 * f + c2) * f + c1) * f + b;
}

inline float GrainShifter::processSample (float x) noexcept
{
    buf[static_cast<size_t> (writePos)] = x;

    auto advance = [this] {
        if (++writePos >= size)
            writePos = 0;
    };

    // Near unison the taps would only smear the signal; the delay stays where it is so
    // the taps resume from the same place once the ratio leaves the band.
    const float offset = 1.0f - ratio;
    if (std::fabs (offset) < 0.0001f)
    {
        advance();
        return x;
    }

    const float L = grainLen;
    const float d = delay;
    float d2 = d + L / 2.0f;
    if (d2 >= L)
        d2 -= L;

    const float y1 = readTap (d);
    const float y2 = readTap (d2);

    // Triangular windows: 0 at a tap's wrap point, 1 half a grain away; they sum to 1.
    const float t1 = 2.0f * d / L - 1.0f;
    const float t2 = 2.0f * d2 / L - 1.0f;
    const float w1 = 1.0f - std::fabs (t1);
    const float w2 = 1.0f - std::fabs (t2);
    const float out = y1 * w1 + y2 * w2;

    float nd = d + offset;
    if (nd >= L)
        nd -= L;
    else if (nd < 0.0f)
        nd += L;
    delay = nd;

    advance();
    return out;
}
} // namespace vl
