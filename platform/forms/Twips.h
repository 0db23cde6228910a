#pragma once
// Window and control geometry written in twips, the forms runtime's unit: 15 twips per pixel.
#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/draw/Picture.h"  // kTwipsPerPixel, shared with the pictures' twips scale

namespace kelvo::platform {

constexpr int twipsToPixels(int twips) {
    // Nearest pixel; halves away from zero are rare in form files and harmless either way.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline QPoint twipsPoint(int left, int top) { return {twipsToPixels(left), twipsToPixels(top)}; }
inline QSize twipsSize(int width, int height) { return {twipsToPixels(width), twipsToPixels(height)}; }
inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsPoint(left, top), twipsSize(width, height)};
}

}  // namespace kelvo::platform
