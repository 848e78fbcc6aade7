// The wall engine at full load: eight layers with detune, span, spread, drive and drift,
// 48 kHz stereo in 512-sample blocks, with freeze off and on.
//
// Reports the real-time factor (seconds of audio rendered per second of CPU time) and the
// worst block time against the median block time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/WallEngine.h"

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;
constexpr int kChannels = 2;
// Enough distinct noise blocks that the input does not repeat within the freeze loop.
constexpr int kNoiseBlocks = 256;

std::vector<float> makeNoise (int samples)
{
    std::vector<float> noise (static_cast<size_t> (samples));
    std::uint32_t state = 12345u;
    for (auto& s : noise)
    {
        state = state * 1664525u + 1013904223u;
        s = (static_cast<float> (state >> 8) / 16777216.0f * 2.0f - 1.0f) * 0.5f;
    }
    return noise;
}

void fullLoad (benchmark::State& state, bool freeze)
{
    vl::WallEngine engine;
    engine.prepare (kSampleRate, kBlockSize, kChannels);

    const auto noise = makeNoise (kNoiseBlocks * kBlockSize * kChannels);
    juce::AudioBuffer<float> buffer (kChannels, kBlockSize);

    auto setControls = [&] (bool frozen) {
        engine.setParameters (8.0f, 0.5f, 1.0f, 0.65f, 1.0f, 0.95f, 0.3f, 0.2f, frozen ? 1.0f : 0.0f);
    };

    int nextBlock = 0;
    auto loadBlock = [&] {
        const float* src = noise.data() + static_cast<size_t> (nextBlock) * kBlockSize * kChannels;
        for (int ch = 0; ch < kChannels; ++ch)
            std::copy (src + ch * kBlockSize, src + (ch + 1) * kBlockSize, buffer.getWritePointer (ch));
        nextBlock = (nextBlock + 1) % kNoiseBlocks;
    };

    // Let the controls ramp in and the freeze loop fill (1.5 s, longer than the loop), then
    // latch the freeze if asked, so every timed block is a steady full-load block.
    const int warmBlocks = static_cast<int> (2.0 * kSampleRate / kBlockSize);
    for (int i = 0; i < warmBlocks; ++i)
    {
        loadBlock();
        setControls (freeze && i >= warmBlocks * 3 / 4);
        engine.process (buffer);
    }

    std::vector<double> blockNs;
    blockNs.reserve (1 << 20);
    std::int64_t blocks = 0;

    // Loading the next input block is timed along with the engine; it is a 4 KB copy
    // against a block of eight-layer processing, and leaving it in keeps the loop free
    // of timer pauses.
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        loadBlock();
        setControls (freeze);
        engine.process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
        const auto t1 = std::chrono::steady_clock::now();

        blockNs.push_back (std::chrono::duration<double, std::nano> (t1 - t0).count());
        ++blocks;
    }

    // Seconds of audio per second of CPU time: a rate counter is divided by the CPU time
    // the benchmark measured for the loop.
    const double audioSeconds = static_cast<double> (blocks) * kBlockSize / kSampleRate;
    state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);

    if (! blockNs.empty())
    {
        auto sorted = blockNs;
        std::sort (sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        const double worst = sorted.back();
        state.counters["median_block_us"] = median / 1000.0;
        state.counters["worst_block_us"] = worst / 1000.0;
        state.counters["worst_over_median"] = median > 0.0 ? worst / median : 0.0;
        state.counters["block_budget_us"] = 1e6 * kBlockSize / kSampleRate;
    }
    state.SetItemsProcessed (blocks * kBlockSize);
}

void BM_WallEngineFullLoadFreezeOff (benchmark::State& state) { fullLoad (state, false); }
void BM_WallEngineFullLoadFreezeOn (benchmark::State& state) { fullLoad (state, true); }
} // namespace

BENCHMARK (BM_WallEngineFullLoadFreezeOff)->Unit (benchmark::kMicrosecond)->MinTime (3.0);
BENCHMARK (BM_WallEngineFullLoadFreezeOn)->Unit (benchmark::kMicrosecond)->MinTime (3.0);

BENCHMARK_MAIN();
