#pragma once
// The two loops behind AdditiveBlitC and the processor probe, kept apart from the
// exported entry so they can be exercised directly.
#include <cstdint>

namespace kelvo::blend {

inline uint8_t addSaturated(uint8_t a, uint8_t b) {
    unsigned sum = unsigned(a) + unsigned(b);
    return sum > 255 ? 255 : uint8_t(sum);
}

// Blue, green and red added with saturation; the fourth byte of dest is kept and
// source pixels that are black in all three colours are skipped. Returns count, or 0.
int32_t additiveBlitPlain(uint32_t* dest, const uint32_t* src, int32_t count);

// All four bytes added with saturation, two pixels per step. Does nothing for count <= 0.
void additiveBlitMMX(uint32_t* dest, const uint32_t* src, int32_t count);

// Processor types as the system reports them; the old ones lack the identification instruction.
enum ProcessorType : uint32_t { Intel386 = 386, Intel486 = 486, IntelPentium = 586 };

// 1 when the processor has MMX. On a 386 or 486 answers 0 without running `cpuidLeaf1`,
// which fills EDX of leaf 1 and returns false when the leaf is unavailable.
int32_t cpuHasMMX(uint32_t processorType, bool (*cpuidLeaf1)(uint32_t& edx));

// The machine's own leaf-1 query.
bool machineCpuidLeaf1(uint32_t& edx);

}  // namespace kelvo::blend
