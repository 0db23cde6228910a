#pragma once
// Replaces the global operator new of a test or benchmark program with one that counts, so a
// program can show that some work allocates nothing, or how much it holds at most. Include it in
// exactly one file of the program.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
// Bytes allocated in all, held now, and held at most since resetPeakBytes().
std::atomic<long long> g_bytesAllocated{0};
std::atomic<long long> g_bytesInUse{0};
std::atomic<long long> g_peakBytes{0};

[[maybe_unused]] void resetPeakBytes() { g_peakBytes = g_bytesInUse.load(); }

// Each block carries its size in front, keeping the alignment operator new promises.
constexpr std::size_t kHeader = alignof(std::max_align_t);
}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    g_bytesAllocated += (long long)size;
    const long long now = g_bytesInUse += (long long)size;
    long long peak = g_peakBytes.load();
    while (now > peak && !g_peakBytes.compare_exchange_weak(peak, now)) {
    }
    return block + kHeader;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    g_bytesInUse -= (long long)*reinterpret_cast<std::size_t*>(block);
    std::free(block);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
