#pragma once
// The blend library's exported interface. Pixels are 4 bytes in memory order
// blue, green, red, fourth byte; both blocks hold width x height pixels.
#include <cstdint>

extern "C" {

// Adds src onto dest byte by byte with saturation at 255.
// Returns the pixel count (0 when it is not positive) on the plain path, 1 on the MMX path.
// level is clamped to 0..255 and otherwise unused; reserved is never read.
int32_t AdditiveBlitC(uint32_t* dest, const uint32_t* src, int32_t width, int32_t height,
                      int32_t level, int32_t reserved);

// Chooses the loop for later calls: non-zero asks for MMX, which is granted only when the
// processor has it. Returns the flag now in force (1 MMX, 0 plain).
int32_t VornixSelectMMX(int32_t useMMX);

// 1 when the processor reported MMX when the library was loaded.
int32_t VornixCpuHasMMX();
}
