#pragma once
// What the game's and the editor's mesh readers accept. A solid costs far more in memory than its
// 8 bytes in a file, so their number is bounded too; with both bounds, reading a file takes at
// most a small multiple of its size (each reader states its own).
#include <cstdint>

namespace kelvo::mesh_limits {

// Far beyond any model (ten million points); a larger file is not read into memory.
constexpr std::uintmax_t kLargestFile = 128u << 20;
constexpr int32_t kMostSolids = 65536;

}  // namespace kelvo::mesh_limits
