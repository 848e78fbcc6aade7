#pragma once

#include <cstddef>
#include <vector>

namespace e2e
{
// A power spectrum averaged over Hann-windowed, half-overlapping segments of a recording
// (Welch's method), so a steady signal gives steady figures whatever the segment phase.
struct Spectrum
{
    double binHz = 0.0;
    std::vector<double> power; // one value per bin from 0 Hz up to half the sample rate

    // Power of the bins whose centre lies in [lowHz, highHz].
    double powerBetween (double lowHz, double highHz) const;

    // How widely the power is spread in pitch: the power-weighted standard deviation of
    // log2 (frequency) over [lowHz, highHz], in octaves. A pure tone gives almost 0.
    double spreadInOctaves (double lowHz, double highHz) const;
};

// segmentSize must be a power of two no longer than the samples.
Spectrum averagedSpectrum (const std::vector<float>& samples, double sampleRate, size_t segmentSize);

// Samples in a recording that are NaN or infinite.
size_t countNonFinite (const std::vector<float>& samples);

double rms (const std::vector<float>& samples);
} // namespace e2e
