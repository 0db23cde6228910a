/*
 * Builds a hit-test region by running the shared polygon rasterizer into a sink that stores its
 * spans, then answers point and rectangle tests by searching those spans. The rasterizer reports
 * rows in increasing order, so spans_ stays sorted by row and then by x without a sort. The binary
 * searches in contains and intersects depend on that order.
 */
#include "platform/draw/Region.h"

#include <algorithm>

namespace kelvo::platform {
namespace {

// Regions are kept within the coordinates a screen can have, which bounds their memory.
const QRect kRegionLimit(-32768, -32768, 65536, 65536);

class Collect final : public SpanSink {
public:
    explicit Collect(std::vector<Region::Span>& out) : out_(out) {}
    void span(int y, int x0, int x1) override {
        // Winding spans of one row can touch: join them.
        if (!out_.empty() && out_.back().y == y && out_.back().x1 >= x0) out_.back().x1 = std::max(out_.back().x1, x1);
        else out_.push_back({y, x0, x1});
    }

private:
    std::vector<Region::Span>& out_;
};

}  // namespace

Region::Region(std::span<const QPoint> points, FillRule rule) {
    Collect sink(spans_);
    polygonRasterizer().rasterize(points.data(), static_cast<int>(points.size()), rule, kRegionLimit, sink);
    // Each span adds a one-row rectangle to the bounds; for example, {y 5, x0 2, x1 7} adds
    // QRect(2, 5, 5, 1).
    for (const Span& s : spans_) bounds_ |= QRect(s.x0, s.y, s.x1 - s.x0, 1);
}

Region Region::polygon(std::span<const QPoint> points, int fillMode) {
    if (fillMode != static_cast<int>(FillRule::Alternate) && fillMode != static_cast<int>(FillRule::Winding)) return {};
    return Region(points, static_cast<FillRule>(fillMode));
}

bool Region::contains(int x, int y) const {
    // The search uses only y, so it lands on the first span of row y, or of the next row that has
    // spans.
    auto it = std::lower_bound(spans_.begin(), spans_.end(), y, [](const Span& s, int row) { return s.y < row; });
    for (; it != spans_.end() && it->y == y; ++it)
        if (x >= it->x0 && x < it->x1) return true;
    return false;
}

bool Region::intersects(int left, int top, int right, int bottom) const {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // QRect's bottom-right corner is inclusive, so [0, 4) x [0, 2) becomes QRect(QPoint(0, 0),
    // QPoint(3, 1)). An empty range is rejected here, before the bounds test and the span search.
    if (left == right || top == bottom || !bounds_.intersects(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))))
        return false;
    auto it = std::lower_bound(spans_.begin(), spans_.end(), top, [](const Span& s, int row) { return s.y < row; });
    for (; it != spans_.end() && it->y < bottom; ++it)
        if (it->x0 < right && it->x1 > left) return true;
    return false;
}

}  // namespace kelvo::platform
