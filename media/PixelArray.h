#pragma once
// A two-dimensional array of 32-bit pixels indexed by x then y, x varying fastest in memory.
// Pixels are 4 bytes in memory order blue, green, red, fourth byte.
#include <cstdint>
#include <vector>

namespace kelvo::media {

struct PixelArray {
    int32_t xCount = 0;
    int32_t yCount = 0;
    std::vector<uint32_t> pixels;

    PixelArray() = default;
    PixelArray(int32_t xs, int32_t ys) : xCount(xs), yCount(ys), pixels(size_t(xs) * size_t(ys), 0u) {}

    bool empty() const { return pixels.empty(); }
    uint32_t& at(int32_t x, int32_t y) { return pixels[size_t(y) * size_t(xCount) + size_t(x)]; }
    const uint32_t& at(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(xCount) + size_t(x)]; }
};

constexpr uint32_t bgrPixel(int r, int g, int b, int fourth = 0) {
    return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16 | uint32_t(fourth) << 24;
}

}  // namespace kelvo::media
