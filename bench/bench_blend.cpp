// Additive blit throughput on both loops, beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "blend/Vornix.h"

namespace {

// Two equal pixel buffers filled from a fixed seed, so every run blends the same data; the mask
// clears the top bit of each byte.
struct Blocks {
    std::vector<uint32_t> dest, src;
    explicit Blocks(size_t n) : dest(n), src(n) {
        std::mt19937 rng(7);
        for (auto& p : dest) p = rng() & 0x7F7F7F7Fu;
        for (auto& p : src) p = rng() & 0x7F7F7F7Fu;
    }
};

void blit(benchmark::State& state, bool mmx) {
    const int w = int(state.range(0)), h = int(state.range(1));
    // A selection that does not come back as the requested loop means the processor cannot run it,
    // so the case is skipped with an error instead of timing the other loop.
    if (VornixSelectMMX(mmx) != int(mmx)) {
        state.SkipWithError("no MMX on this processor");
        return;
    }
    Blocks b(size_t(w) * h);
    for (auto _ : state) {
        // DoNotOptimize keeps the blit's result and ClobberMemory its writes, so the compiler
        // cannot drop the work from the loop.
        benchmark::DoNotOptimize(AdditiveBlitC(b.dest.data(), b.src.data(), w, h, 255, 0));
        benchmark::ClobberMemory();
    }
    // The rate multiplies the pixels of one blit by the iterations and divides by the elapsed
    // time; 1024 x 768 is 786,432 pixels per iteration.
    state.counters["pixels/s"] = benchmark::Counter(double(w) * h, benchmark::Counter::kIsIterationInvariantRate);
    // Puts the selection back to what the processor supports, so the next case does not inherit a
    // forced loop.
    VornixSelectMMX(VornixCpuHasMMX());
}

void copy(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    Blocks b(size_t(w) * h);
    for (auto _ : state) {
        // The same 4-byte pixels the blit reads, copied untouched: the memory-speed floor the
        // blits are read against.
        std::memcpy(b.dest.data(), b.src.data(), b.dest.size() * 4);
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(double(w) * h, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AdditivePlain(benchmark::State& s) { blit(s, false); }
void BM_AdditiveMMX(benchmark::State& s) { blit(s, true); }
void BM_Memcpy(benchmark::State& s) { copy(s); }

}  // namespace

// A full 1024 x 768 screen and a small 125 x 125 block.
BENCHMARK(BM_AdditivePlain)->Args({1024, 768})->Args({125, 125});
BENCHMARK(BM_AdditiveMMX)->Args({1024, 768})->Args({125, 125});
BENCHMARK(BM_Memcpy)->Args({1024, 768})->Args({125, 125});
BENCHMARK_MAIN();
