#pragma once
// Colours are 32-bit 0x00BBGGRR values (red in the low byte), as the data and the runtime hold
// them; Qt's QRgb is 0xAARRGGBB. These helpers are the one place that converts.
#include <QColor>
#include <QRgb>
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

// The high byte (system-colour flags) is dropped; the result is opaque.
constexpr QRgb toQRgb(uint32_t c) { return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu); }
constexpr uint32_t fromQRgb(QRgb c) { return (c >> 16 & 0xFFu) | (c & 0xFF00u) | (c & 0xFFu) << 16; }
inline QColor toQColor(uint32_t c) { return QColor::fromRgb(toQRgb(c)); }
inline uint32_t fromQColor(const QColor& c) { return fromQRgb(c.rgb()); }

}  // namespace kelvo::platform
