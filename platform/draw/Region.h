#pragma once
// A polygon region for hit tests: exactly the pixels the same polygon fills on a Picture.
#include <QPoint>
#include <QRect>
#include <span>
#include <vector>

#include "platform/draw/Rasterizer.h"

namespace kelvo::platform {

class Region {
public:
    struct Span {
        int y, x0, x1;  // pixels [x0, x1) of row y
    };

    Region() = default;  // empty: every test answers false
    // The region of a closed polygon; fewer than 3 points give an empty region.
    Region(std::span<const QPoint> points, FillRule rule);
    // `fillMode` 1 alternate, 2 winding; any other value gives an empty region.
    static Region polygon(std::span<const QPoint> points, int fillMode);

    bool isEmpty() const { return spans_.empty(); }
    QRect boundingRect() const { return bounds_; }
    const std::vector<Span>& spans() const { return spans_; }
    // Whether pixel (x, y) lies in the region.
    bool contains(int x, int y) const;
    // Whether any pixel of [left, right) x [top, bottom) lies in the region (corners in any order).
    bool intersects(int left, int top, int right, int bottom) const;

private:
    std::vector<Span> spans_;  // by row, then by x
    QRect bounds_;
};

}  // namespace kelvo::platform
