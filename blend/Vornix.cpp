// The exported entry of the blend library. The loop is chosen once, when the
// library is loaded, from the processor's feature bits.
#include "blend/Vornix.h"

#include <algorithm>

#include "blend/BlitPaths.h"

namespace {

int32_t g_cpuHasMMX = 0;
int32_t g_useMMX = 0;

// A 64-bit processor is never a 386 or 486; the identification instruction is always there.
__attribute__((constructor)) void onLibraryLoad() {
    g_cpuHasMMX = kelvo::blend::cpuHasMMX(kelvo::blend::IntelPentium, kelvo::blend::machineCpuidLeaf1);
    g_useMMX = g_cpuHasMMX;
}

}  // namespace

extern "C" {

__attribute__((visibility("default")))
int32_t AdditiveBlitC(uint32_t* dest, const uint32_t* src, int32_t width, int32_t height,
                      int32_t level, int32_t /*reserved*/) {
    // The product wraps like the 32-bit multiplication callers were built against.
    const int32_t count = int32_t(uint32_t(width) * uint32_t(height));
    level = std::clamp(level, 0, 255);
    (void)level;
    if (g_useMMX) {
        kelvo::blend::additiveBlitMMX(dest, src, count);
        return 1;
    }
    return kelvo::blend::additiveBlitPlain(dest, src, count);
}

__attribute__((visibility("default")))
int32_t VornixSelectMMX(int32_t useMMX) {
    g_useMMX = (useMMX != 0 && g_cpuHasMMX) ? 1 : 0;
    return g_useMMX;
}

__attribute__((visibility("default")))
int32_t VornixCpuHasMMX() { return g_cpuHasMMX; }
}
