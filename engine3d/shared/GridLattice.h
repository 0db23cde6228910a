#pragma once
// The lattice of a reference grid or an arena floor: xnum x znum points from (x1, z1),
// stepping deltax and deltaz by running float sums, x-major, their height from `heightAt`
// (asked once per point, in order); and one quad per cell, corners k, k + 1, k + znum + 1,
// k + znum (1-based point numbers).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo {

template <class HeightAt>
std::vector<float> gridLatticePoints(float x1, float deltax, int xnum, float z1, float deltaz, int znum,
                                     HeightAt&& heightAt) {
    std::vector<float> coords;
    coords.reserve(std::size_t(std::max(xnum, 0)) * std::size_t(std::max(znum, 0)) * 3);
    float x = x1;
    for (int i = 1; i <= xnum; ++i) {
        float z = z1;
        for (int j = 1; j <= znum; ++j) {
            coords.insert(coords.end(), {x, heightAt(x, z), z});
            z += deltaz;
        }
        x += deltax;
    }
    return coords;
}

inline std::vector<std::array<int32_t, 4>> gridLatticeFaces(int xnum, int znum) {
    std::vector<std::array<int32_t, 4>> faces;
    int32_t k = 1;
    for (int i = 1; i <= xnum - 1; ++i) {
        for (int j = 1; j <= znum - 1; ++j) {
            faces.push_back({k, k + 1, k + znum + 1, k + znum});
            ++k;
        }
        ++k;
    }
    return faces;
}

}  // namespace kelvo
