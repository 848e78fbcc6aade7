/*
 * Turns a recording into an averaged power spectrum and reads figures from it. averagedSpectrum
 * applies a Hann window to each half-overlapping segment, runs the in-place FFT, sums the squared
 * magnitudes of bins 0 to segmentSize/2 and divides by the number of segments. powerBetween and
 * spreadInOctaves then read that power array by bin frequency, while countNonFinite and rms work
 * on raw samples.
 */
#include "Spectrum.h"

#include <cmath>
#include <complex>
#include <utility>

namespace e2e
{
namespace
{
// In-place iterative radix-2 FFT.
void fft (std::vector<std::complex<double>>& data)
{
    const size_t n = data.size();
    // Reorders the data into bit-reversed index order, with j tracking the reversed index of i:
    // for n = 8, i = 1 pairs with 4 and i = 3 with 6.
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j exchanges each pair once.
        if (i < j)
            std::swap (data[i], data[j]);
    }

    // Each stage doubles the butterfly length; step is e^(−2πi/length) and w its k-th power.
    for (size_t length = 2; length <= n; length <<= 1)
    {
        const auto step = std::polar (1.0, -2.0 * M_PI / (double) length);
        for (size_t start = 0; start < n; start += length)
        {
            std::complex<double> w (1.0, 0.0);
            for (size_t k = 0; k < length / 2; ++k)
            {
                const auto even = data[start + k];
                const auto odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}
} // namespace

double Spectrum::powerBetween (double lowHz, double highHz) const
{
    double sum = 0.0;
    for (size_t bin = 0; bin < power.size(); ++bin)
    {
        // A bin centre is bin × binHz: at 48000 Hz with 4096-point segments binHz is 11.72, so bin
        // 85 lies near 996 Hz.
        const double hz = (double) bin * binHz;
        if (hz >= lowHz && hz <= highHz)
            sum += power[bin];
    }
    return sum;
}

double Spectrum::spreadInOctaves (double lowHz, double highHz) const
{
    double weight = 0.0, sum = 0.0, sumSquares = 0.0;
    // Starts at bin 1 because log2 of 0 Hz is minus infinity.
    for (size_t bin = 1; bin < power.size(); ++bin)
    {
        const double hz = (double) bin * binHz;
        if (hz < lowHz || hz > highHz)
            continue;
        const double octave = std::log2 (hz);
        weight += power[bin];
        sum += power[bin] * octave;
        sumSquares += power[bin] * octave * octave;
    }
    // No power in range gives 0 instead of a division by zero.
    if (weight <= 0.0)
        return 0.0;
    const double mean = sum / weight;
    // Variance as E[x²] − mean², clamped at 0 because rounding can make it slightly negative for a
    // near-pure tone.
    return std::sqrt (std::max (0.0, sumSquares / weight - mean * mean));
}

Spectrum averagedSpectrum (const std::vector<float>& samples, double sampleRate, size_t segmentSize)
{
    Spectrum spectrum;
    spectrum.binHz = sampleRate / (double) segmentSize;
    // N/2 + 1 bins span 0 Hz to half the rate: 4096 gives 2049.
    spectrum.power.assign (segmentSize / 2 + 1, 0.0);

    std::vector<double> window (segmentSize);
    for (size_t i = 0; i < segmentSize; ++i)
        window[i] = 0.5 - 0.5 * std::cos (2.0 * M_PI * (double) i / (double) segmentSize);

    std::vector<std::complex<double>> data (segmentSize);
    size_t segments = 0;
    // Hop of half a segment: 10000 samples with 4096-point segments start at 0, 2048 and 4096,
    // three segments.
    for (size_t start = 0; start + segmentSize <= samples.size(); start += segmentSize / 2)
    {
        for (size_t i = 0; i < segmentSize; ++i)
            data[i] = { (double) samples[start + i] * window[i], 0.0 };
        fft (data);
        for (size_t bin = 0; bin < spectrum.power.size(); ++bin)
            spectrum.power[bin] += std::norm (data[bin]);
        ++segments;
    }

    // Fewer samples than one segment run no segment and leave the power all zero.
    if (segments > 0)
        for (auto& p : spectrum.power)
            p /= (double) segments;
    return spectrum;
}

size_t countNonFinite (const std::vector<float>& samples)
{
    size_t count = 0;
    for (const float x : samples)
        if (! std::isfinite (x))
            ++count;
    return count;
}

double rms (const std::vector<float>& samples)
{
    // An empty recording returns 0 rather than dividing by zero.
    if (samples.empty())
        return 0.0;
    double sum = 0.0;
    for (const float x : samples)
        sum += (double) x * (double) x;
    return std::sqrt (sum / (double) samples.size());
}
} // namespace e2e
