#pragma once
// Valid mesh files at the readers' extremes, for the memory tests and the benchmarks: one solid of
// many points, many solids of nothing, and many faces over three points.
#include <cstdint>
#include <cstring>
#include <vector>

namespace kelvo::testing {

class MeshStream {
public:
    MeshStream& i32(int32_t v) {
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>(uint32_t(v) >> (8 * k)));
        return *this;
    }
    MeshStream& f32(float f) {
        int32_t v;
        std::memcpy(&v, &f, 4);
        return i32(v);
    }
    // A face over the given corners, grey, with a little specular light.
    MeshStream& face(std::initializer_list<int32_t> corners) {
        i32(0).i32(int32_t(corners.size()));
        for (int32_t c : corners) i32(c);
        for (float v : {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.2f, 8.0f}) f32(v);
        return *this;
    }
    std::vector<unsigned char> bytes;
};

// One solid of `points` points on a spiral and a triangle over the first three.
inline std::vector<unsigned char> meshOfManyPoints(int32_t points) {
    MeshStream m;
    m.bytes.reserve(4 * (3 + 3 * std::size_t(points) + 13));
    m.i32(1).i32(points);
    for (int32_t k = 0; k < points; ++k) m.f32(float(k % 1000)).f32(float(k / 1000)).f32(float(k % 7));
    m.i32(1).face({1, 2, 3});
    return std::move(m.bytes);
}

// `solids` solids without points or faces: 8 bytes each.
inline std::vector<unsigned char> meshOfManySolids(int32_t solids) {
    MeshStream m;
    m.i32(solids);
    for (int32_t s = 0; s < solids; ++s) m.i32(0).i32(0);
    return std::move(m.bytes);
}

// One solid of three points and `faces` triangles over them.
inline std::vector<unsigned char> meshOfManyFaces(int32_t faces) {
    MeshStream m;
    m.i32(1).i32(3);
    for (float c : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) m.f32(c);
    m.i32(faces);
    for (int32_t f = 0; f < faces; ++f) m.face({1, 2, 3});
    return std::move(m.bytes);
}

}  // namespace kelvo::testing
