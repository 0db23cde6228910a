#pragma once
// Colours are 32-bit 0x00BBGGRR values (red in the low byte), as the data and the runtime hold
// them. Qt's colours are the drawing part's (platform/draw/QtColor.h).
#include <algorithm>
#include <cstdint>

namespace kelvo::platform {

constexpr int redOf(uint32_t c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

// The runtime's RGB(): each channel clamped to 0..255.
constexpr uint32_t rgb(int r, int g, int b) {
    return static_cast<uint32_t>(std::clamp(r, 0, 255)) | static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8 |
           static_cast<uint32_t>(std::clamp(b, 0, 255)) << 16;
}

}  // namespace kelvo::platform
