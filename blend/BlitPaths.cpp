/*
 * Adds source pixels into destination pixels byte by byte, either in a plain loop or eight bytes
 * at a time with MMX, and tests for MMX so a caller can choose between them. count is a number of
 * 32-bit pixels; zero or less does nothing.
 */
#include "blend/BlitPaths.h"

#include <cpuid.h>
#include <cstring>
#include <mmintrin.h>

namespace kelvo::blend {

int32_t additiveBlitPlain(uint32_t* dest, const uint32_t* src, int32_t count) {
    if (count <= 0) return 0;
    auto* d = reinterpret_cast<uint8_t*>(dest);
    auto* s = reinterpret_cast<const uint8_t*>(src);
    for (int32_t i = 0; i < count; ++i, d += 4, s += 4) {
        // A source pixel whose first three bytes are zero is skipped; the fourth byte is never
        // changed.
        if ((s[0] | s[1] | s[2]) == 0) continue;
        d[2] = addSaturated(d[2], s[2]);
        d[1] = addSaturated(d[1], s[1]);
        d[0] = addSaturated(d[0], s[0]);
    }
    return count;
}

void additiveBlitMMX(uint32_t* dest, const uint32_t* src, int32_t count) {
    if (count <= 0) return;
    auto* d = reinterpret_cast<uint8_t*>(dest);
    auto* s = reinterpret_cast<const uint8_t*>(src);
    // movq needs no alignment and __m64 may alias any bytes.
    auto* dq = reinterpret_cast<__m64*>(d);
    auto* sq = reinterpret_cast<const __m64*>(s);
    // Each __m64 holds two pixels: for count 11, pairs 0 to 3 run unrolled, pair 4 runs alone, and
    // pixel 10 goes through the odd tail.
    const int32_t pairs = count / 2;
    int32_t k = 0;
    for (; k + 4 <= pairs; k += 4) {
        dq[k] = _mm_adds_pu8(dq[k], sq[k]);
        dq[k + 1] = _mm_adds_pu8(dq[k + 1], sq[k + 1]);
        dq[k + 2] = _mm_adds_pu8(dq[k + 2], sq[k + 2]);
        dq[k + 3] = _mm_adds_pu8(dq[k + 3], sq[k + 3]);
    }
    for (; k < pairs; ++k) dq[k] = _mm_adds_pu8(dq[k], sq[k]);
    d += size_t(pairs) * 8;
    s += size_t(pairs) * 8;
    if (count & 1) {
        int32_t a, b;
        std::memcpy(&a, d, 4);
        std::memcpy(&b, s, 4);
        int32_t sum = _mm_cvtsi64_si32(_mm_adds_pu8(_mm_cvtsi32_si64(a), _mm_cvtsi32_si64(b)));
        std::memcpy(d, &sum, 4);
    }
    // Clears the MMX state so that later x87 floating point works.
    _mm_empty();
}

int32_t cpuHasMMX(uint32_t processorType, bool (*cpuidLeaf1)(uint32_t& edx)) {
    if (processorType == Intel386 || processorType == Intel486) return 0;
    uint32_t edx = 0;
    if (!cpuidLeaf1(edx)) return 0;
    // Bit 23 of EDX from CPUID leaf 1 is the MMX flag.
    return (edx >> 23) & 1;
}

bool machineCpuidLeaf1(uint32_t& edx) {
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    edx = d;
    return true;
}

}  // namespace kelvo::blend
