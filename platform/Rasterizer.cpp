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
    thread_local std::vector<Edge> edges;
    thread_local std::vector<Edge*> active;
    thread_local std::vector<Crossing> crossings;
    edges.clear();

    const int clipTop = clip.top(), clipEnd = clip.bottom() + 1;
    const int clipLeft = clip.left(), clipRight = clip.right() + 1;
    int yMin = clipEnd, yMax = clipTop;
    for (int i = 0; i < count; ++i) {
        QPoint a = points[i], b = points[(i + 1) % count];
        a = {std::clamp(a.x(), -kCoordLimit, kCoordLimit), std::clamp(a.y(), -kCoordLimit, kCoordLimit)};
        b = {std::clamp(b.x(), -kCoordLimit, kCoordLimit), std::clamp(b.y(), -kCoordLimit, kCoordLimit)};
        if (a.y() == b.y()) continue;
        const int dir = a.y() < b.y() ? 1 : -1;
        if (dir < 0) std::swap(a, b);
        Edge e;
        e.yStart = std::max(a.y(), clipTop);
        e.yEnd = std::min(b.y(), clipEnd);
        if (e.yStart >= e.yEnd) continue;
        e.dir = dir;
        e.dy = b.y() - a.y();
        const int64_t dx = b.x() - a.x();
        const int64_t num = int64_t(a.x()) * e.dy + int64_t(e.yStart - a.y()) * dx;
        e.q = floorDiv(num, e.dy);
        e.r = num - e.q * e.dy;
        e.stepQ = floorDiv(dx, e.dy);
        e.stepR = dx - e.stepQ * e.dy;
        edges.push_back(e);
        yMin = std::min(yMin, e.yStart);
        yMax = std::max(yMax, e.yEnd);
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.yStart < r.yStart; });

    active.clear();
    std::size_t next = 0;
    for (int y = yMin; y < yMax; ++y) {
        while (next < edges.size() && edges[next].yStart == y) active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->yEnd <= y; }),
                     active.end());
        if (active.empty()) {
            if (next == edges.size()) break;
            y = edges[next].yStart - 1;  // skip the empty rows between two parts
            continue;
        }

        crossings.clear();
        for (Edge* e : active) {
            const Crossing c{e->crossing(), e->dir};
            auto at = crossings.end();  // insertion sort: a row holds few crossings
            while (at != crossings.begin() && (at - 1)->x > c.x) --at;
            crossings.insert(at, c);
            e->step();
        }

        auto putSpan = [&](int x0, int x1) {
            x0 = std::max(x0, clipLeft);
            x1 = std::min(x1, clipRight);
            if (x0 < x1) sink.span(y, x0, x1);
        };
        if (rule == FillRule::Alternate) {
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) putSpan(crossings[i].x, crossings[i + 1].x);
        } else {
            int winding = 0, start = 0;
            for (const Crossing& c : crossings) {
                const int before = winding;
                winding += c.dir;
                if (before == 0 && winding != 0) start = c.x;
                else if (before != 0 && winding == 0) putSpan(start, c.x);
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
