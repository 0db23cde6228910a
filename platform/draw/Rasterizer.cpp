#include "platform/draw/Rasterizer.h"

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

QPoint clamped(QPoint p) {
    return {std::clamp(p.x(), -kCoordLimit, kCoordLimit), std::clamp(p.y(), -kCoordLimit, kCoordLimit)};
}

// One non-horizontal edge. Its crossing with row y is ceil(x(y)), kept as q + (r > 0) with
// x(y) * dy = q * dy + r, 0 <= r < dy, stepped exactly from row to row.
struct Edge {
    int yStart, yEnd;  // rows [yStart, yEnd) the edge crosses, already clipped
    int dir;           // +1 downward, -1 upward (for the winding rule)
    int64_t q, r, dy, stepQ, stepR;

    // Sets up the edge from `top` down to `bottom` (top.y < bottom.y) at row `y` >= top.y.
    void start(QPoint top, QPoint bottom, int y) {
        dy = bottom.y() - top.y();
        const int64_t dx = bottom.x() - top.x();
        // Divisions are slow next to everything else here: skip them in the common cases of an
        // unclipped start and of a steep edge.
        if (y == top.y()) {
            q = top.x();
            r = 0;
        } else {
            const int64_t num = int64_t(top.x()) * dy + int64_t(y - top.y()) * dx;
            q = floorDiv(num, dy);
            r = num - q * dy;
        }
        if (dx >= 0 && dx < dy) stepQ = 0;
        else if (dx < 0 && -dx <= dy) stepQ = -1;
        else stepQ = floorDiv(dx, dy);
        stepR = dx - stepQ * dy;
    }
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

struct Clip {
    int top, end, left, right;  // rows [top, end), columns [left, right)
};

void putSpan(SpanSink& sink, const Clip& clip, int y, int x0, int x1) {
    x0 = std::max(x0, clip.left);
    x1 = std::min(x1, clip.right);
    if (x0 < x1) sink.span(y, x0, x1);
}

// Whether y goes down once and up once round the polygon: then every row crosses exactly two
// edges, whatever the fill rule, and the two chains from the top vertex can be walked side by
// side. Most faces (triangles, quads, any convex polygon) are such.
bool yMonotone(const QPoint* v, int n, int& top) {
    int changes = 0, last = 0;
    top = 0;
    for (int i = 0; i < n; ++i) {
        if (v[i].y() < v[top].y()) top = i;
        const int dy = v[i + 1 == n ? 0 : i + 1].y() - v[i].y();
        const int sign = (dy > 0) - (dy < 0);
        if (sign == 0) continue;
        if (last != 0 && sign != last) ++changes;
        last = sign;
    }
    // Close the cycle: compare the last direction with the first.
    for (int i = 0; i < n; ++i) {
        const int dy = v[i + 1 == n ? 0 : i + 1].y() - v[i].y();
        if (dy != 0) {
            if ((dy > 0 ? 1 : -1) != last) ++changes;
            break;
        }
    }
    return changes == 2;
}

// One side of a y-monotone polygon, walked from the top vertex in one direction.
struct Chain {
    const QPoint* v;
    int n, at, step, yEnd;
    Edge e;

    // Moves on to the edge that crosses row y.
    void reach(int y) {
        for (int guard = 0; yEnd <= y && guard < n; ++guard) {
            int next = at + step;  // round the polygon without a division
            if (next == n) next = 0;
            else if (next < 0) next = n - 1;
            if (v[next].y() > y) e.start(v[at], v[next], y);
            at = next;
            yEnd = v[at].y();
        }
    }
};

void rasterizeMonotone(const QPoint* v, int n, int top, const Clip& clip, SpanSink& sink) {
    int yMax = v[0].y();
    for (int i = 1; i < n; ++i) yMax = std::max(yMax, v[i].y());
    const int y0 = std::max(v[top].y(), clip.top), y1 = std::min(yMax, clip.end);
    Chain a{v, n, top, 1, v[top].y(), {}}, b{v, n, top, -1, v[top].y(), {}};
    for (int y = y0; y < y1; ++y) {
        a.reach(y);
        b.reach(y);
        int xa = a.e.crossing(), xb = b.e.crossing();
        if (xa > xb) std::swap(xa, xb);
        putSpan(sink, clip, y, xa, xb);
        a.e.step();
        b.e.step();
    }
}

// Any polygon: every edge is checked on every row, and the row's crossings sorted.
void rasterizeGeneral(const QPoint* v, int n, FillRule rule, const Clip& clip, SpanSink& sink) {
    thread_local std::vector<Edge> edgeStore;
    thread_local std::vector<Crossing> crossingStore;
    if (edgeStore.size() < static_cast<std::size_t>(n)) {
        edgeStore.resize(static_cast<std::size_t>(n));
        crossingStore.resize(static_cast<std::size_t>(n));
    }
    Edge* const edges = edgeStore.data();
    Crossing* const crossings = crossingStore.data();

    int edgeCount = 0, yMin = clip.end, yMax = clip.top;
    for (int i = 0; i < n; ++i) {
        QPoint top = v[i], bottom = v[i + 1 == n ? 0 : i + 1];
        if (top.y() == bottom.y()) continue;
        const int dir = top.y() < bottom.y() ? 1 : -1;
        if (dir < 0) std::swap(top, bottom);
        Edge& e = edges[edgeCount];
        e.yStart = std::max(top.y(), clip.top);
        e.yEnd = std::min(bottom.y(), clip.end);
        if (e.yStart >= e.yEnd) continue;
        e.dir = dir;
        e.start(top, bottom, e.yStart);
        yMin = std::min(yMin, e.yStart);
        yMax = std::max(yMax, e.yEnd);
        ++edgeCount;
    }

    for (int y = yMin; y < yMax; ++y) {
        int count = 0;
        for (int i = 0; i < edgeCount; ++i) {
            Edge& e = edges[i];
            if (y < e.yStart || y >= e.yEnd) continue;
            const Crossing c{e.crossing(), e.dir};
            int j = count++;
            for (; j > 0 && crossings[j - 1].x > c.x; --j) crossings[j] = crossings[j - 1];  // few per row
            crossings[j] = c;
            e.step();
        }
        if (rule == FillRule::Alternate) {
            for (int i = 0; i + 1 < count; i += 2) putSpan(sink, clip, y, crossings[i].x, crossings[i + 1].x);
        } else {
            int winding = 0, start = 0;
            for (int i = 0; i < count; ++i) {
                const int before = winding;
                winding += crossings[i].dir;
                if (before == 0 && winding != 0) start = crossings[i].x;
                else if (before != 0 && winding == 0) putSpan(sink, clip, y, start, crossings[i].x);
            }
        }
    }
}

}  // namespace

void ScanlineRasterizer::rasterize(const QPoint* points, int count, FillRule rule, const QRect& clip, SpanSink& sink) {
    if (count < 3 || clip.isEmpty()) return;
    // Scratch space kept between calls: the engine draws thousands of small polygons a frame.
    thread_local std::vector<QPoint> vertexStore;
    if (vertexStore.size() < static_cast<std::size_t>(count)) vertexStore.resize(static_cast<std::size_t>(count));
    QPoint* const v = vertexStore.data();
    for (int i = 0; i < count; ++i) v[i] = clamped(points[i]);

    const Clip c{clip.top(), clip.bottom() + 1, clip.left(), clip.right() + 1};
    int top = 0;
    if (yMonotone(v, count, top)) rasterizeMonotone(v, count, top, c, sink);
    else rasterizeGeneral(v, count, rule, c, sink);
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
