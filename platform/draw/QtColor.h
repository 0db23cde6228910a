#pragma once
// Our 0x00BBGGRR colours to Qt's and back; Qt's QRgb is 0xAARRGGBB. The one place that converts.
#include <QColor>
#include <QRgb>
#include <cstdint>

#include "platform/Color.h"

namespace kelvo::platform {

// The high byte (system-colour flags) is dropped; the result is opaque.
constexpr QRgb toQRgb(uint32_t c) { return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu); }
constexpr uint32_t fromQRgb(QRgb c) { return (c >> 16 & 0xFFu) | (c & 0xFF00u) | (c & 0xFFu) << 16; }
inline QColor toQColor(uint32_t c) { return QColor::fromRgb(toQRgb(c)); }
inline uint32_t fromQColor(const QColor& c) { return fromQRgb(c.rgb()); }

}  // namespace kelvo::platform
