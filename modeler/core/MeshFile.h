#pragma once
// The mesh file (".xqm"), the one thing the editor hands to the game: a stream of
// little-endian 4-byte fields without header or padding.
//
//   solid count S
//   S x { point count P, P x (x, y, z),
//         face count F, F x { order number, index count N, N x point number (1..P),
//                             ambient r g b, diffuse r g b, specular k, specular n } }
//
// Counts and point numbers are 32-bit signed integers, everything else IEEE
// single-precision reals. Bytes after the last face of the last solid are ignored.
#include <array>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::modeler {

struct MeshFace {
    int32_t orderNumber = 0;
    std::vector<int32_t> points;  // 1-based point numbers of the same solid
    float ambient[3] = {0, 0, 0};
    float diffuse[3] = {0, 0, 0};
    float specularK = 0;
    float specularN = 0;
};

struct MeshSolid {
    std::vector<std::array<float, 3>> points;
    std::vector<MeshFace> faces;
};

using MeshData = std::vector<MeshSolid>;

namespace MeshFile {

std::vector<uint8_t> encode(const MeshData& solids);
// False when a coordinate or coefficient is infinite or NaN: the game refuses those.
bool isFinite(const MeshData& solids);

// Reads a stream; any count that runs past the bytes left, a point number outside
// 1..P, a negative count, more solids than the readers accept or a non-finite number
// makes it nullopt with `error` describing where.
std::optional<MeshData> decode(const uint8_t* data, std::size_t size, std::string* error = nullptr);

// Reads a whole file without creating it; nullopt when it cannot be read or holds more
// than `largest` bytes.
std::optional<std::vector<uint8_t>> readAll(const std::string& path, std::size_t largest = SIZE_MAX);

}  // namespace MeshFile

}  // namespace kelvo::modeler
