#pragma once
// The game's binding to the blend library: loaded by absolute path from the program folder on
// the first additive blit and kept for the rest of the process.
#include <cstdint>

namespace kelvo::media {

// Calls AdditiveBlitC. A missing library raises error 53, a missing export error 453, as the
// runtime reported a failed call into a library.
int32_t additiveBlit(uint32_t* dest, const uint32_t* src, int32_t width, int32_t height, int32_t level);

}  // namespace kelvo::media
