#include "platform/Rasterizer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kelvo::platform {
namespace {

// Coordinates beyond this are pulled in so that the edge arithmetic stays within 64 bits.
constexpr int kCoordLimit = 1 << 26;

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    if ((a % b) < 0) --q;
    return q;
}

// One non-horizontal edge. Its crossing with row y is ceil(x(y)), kept as q + (r > 0) with
// x(y) * dy = q * dy + r, 0 <= r < dy, stepped exactly from row to row.
struct Edge {
    int yStart, yEnd;  // rows [yStart, yEnd) the edge crosses, already clipped
    int dir;           // +1 downward, -1 upward (for the winding rule)
    int64_t q, r, dy, stepQ, stepR;

    int crossing() const { return static_cast<int>(q + (r > 0 ? 1 : 0)); }
    void step() {
        q += stepQ;
        r += stepR;
        if (r >= dy) {
            ++q;
            r -= dy;
        }
    }
};

struct Crossing {
    int x;
    int dir;
};

}  // namespace

void ScanlineRasterizer::rasterize(const QPoint* points, int count, FillRule rule, const QRect& clip, SpanSink& sink) {
    if (count < 3 || clip.isEmpty()) return;
    // Scratch space kept between calls: the engine draws thousands of small polygons a frame,
    // so this path counts instructions (plain arrays, no per-row allocation or erasure).
    thread_local std::vector<Edge> edgeStore;
    thread_local std::vector<Crossing> crossingStore;
    if (edgeStore.size() < static_cast<std::size_t>(count)) {
        edgeStore.resize(static_cast<std::size_t>(count));
        crossingStore.resize(static_cast<std::size_t>(count));
    }
    Edge* const edges = edgeStore.data();
    Crossing* const crossings = crossingStore.data();

    const int clipTop = clip.top(), clipEnd = clip.bottom() + 1;
    const int clipLeft = clip.left(), clipRight = clip.right() + 1;
    int edgeCount = 0, yMin = clipEnd, yMax = clipTop;
    QPoint a = points[count - 1];
    a = {std::clamp(a.x(), -kCoordLimit, kCoordLimit), std::clamp(a.y(), -kCoordLimit, kCoordLimit)};
    for (int i = 0; i < count; ++i) {
        const QPoint next(std::clamp(points[i].x(), -kCoordLimit, kCoordLimit), std::clamp(points[i].y(), -kCoordLimit, kCoordLimit));
        QPoint top = a, bottom = next;
        a = next;
        if (top.y() == bottom.y()) continue;
        const int dir = top.y() < bottom.y() ? 1 : -1;
        if (dir < 0) std::swap(top, bottom);
        Edge& e = edges[edgeCount];
        e.yStart = std::max(top.y(), clipTop);
        e.yEnd = std::min(bottom.y(), clipEnd);
        if (e.yStart >= e.yEnd) continue;
        e.dir = dir;
        e.dy = bottom.y() - top.y();
        const int64_t dx = bottom.x() - top.x();
        // Divisions are slow next to everything else here: skip them in the common cases of an
        // unclipped start and of a steep edge.
        if (e.yStart == top.y()) {
            e.q = top.x();
            e.r = 0;
        } else {
            const int64_t num = int64_t(top.x()) * e.dy + int64_t(e.yStart - top.y()) * dx;
            e.q = floorDiv(num, e.dy);
            e.r = num - e.q * e.dy;
        }
        if (dx >= 0 && dx < e.dy) e.stepQ = 0;
        else if (dx < 0 && -dx <= e.dy) e.stepQ = -1;
        else e.stepQ = floorDiv(dx, e.dy);
        e.stepR = dx - e.stepQ * e.dy;
        yMin = std::min(yMin, e.yStart);
        yMax = std::max(yMax, e.yEnd);
        ++edgeCount;
    }

    for (int y = yMin; y < yMax; ++y) {
        int n = 0;
        for (int i = 0; i < edgeCount; ++i) {
            Edge& e = edges[i];
            if (y < e.yStart || y >= e.yEnd) continue;
            const Crossing c{e.crossing(), e.dir};
            int j = n++;
            for (; j > 0 && crossings[j - 1].x > c.x; --j) crossings[j] = crossings[j - 1];  // few per row
            crossings[j] = c;
            e.step();
        }
        const auto putSpan = [&](int x0, int x1) {
            x0 = std::max(x0, clipLeft);
            x1 = std::min(x1, clipRight);
            if (x0 < x1) sink.span(y, x0, x1);
        };
        if (rule == FillRule::Alternate) {
            for (int i = 0; i + 1 < n; i += 2) putSpan(crossings[i].x, crossings[i + 1].x);
        } else {
            int winding = 0, start = 0;
            for (int i = 0; i < n; ++i) {
                const int before = winding;
                winding += crossings[i].dir;
                if (before == 0 && winding != 0) start = crossings[i].x;
                else if (before != 0 && winding == 0) putSpan(start, crossings[i].x);
            }
        }
    }
}

namespace {
std::unique_ptr<PolygonRasterizer>& current() {
    static std::unique_ptr<PolygonRasterizer> rasterizer = std::make_unique<ScanlineRasterizer>();
    return rasterizer;
}
}  // namespace

PolygonRasterizer& polygonRasterizer() { return *current(); }

void setPolygonRasterizer(std::unique_ptr<PolygonRasterizer> rasterizer) {
    current() = rasterizer ? std::move(rasterizer) : std::make_unique<ScanlineRasterizer>();
}

}  // namespace kelvo::platform
