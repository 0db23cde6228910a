#pragma once
// Polygon scan conversion shared by Picture fills and Region hit tests, so that a region
// covers exactly the pixels its polygon fills. Integer vertices; a pixel (x, y) is covered when
// the point (x, y) lies inside, points on a left or top edge counting as inside and points on a
// right or bottom edge not (so polygons sharing an edge never overlap or leave a gap, and a
// rectangle covers [left, right) x [top, bottom)). No antialiasing.
#include <QPoint>
#include <QRect>
#include <memory>

namespace kelvo::platform {

enum class FillRule { Alternate = 1, Winding = 2 };

// Receives the covered pixels as runs [x0, x1) on row y, rows in increasing order.
class SpanSink {
public:
    virtual void span(int y, int x0, int x1) = 0;

protected:
    ~SpanSink() = default;
};

class PolygonRasterizer {
public:
    virtual ~PolygonRasterizer() = default;
    // Reports the pixels of the closed polygon inside `clip`.
    virtual void rasterize(const QPoint* points, int count, FillRule rule, const QRect& clip, SpanSink& sink) = 0;
};

// Edge-list scanline conversion with exact integer edge stepping.
class ScanlineRasterizer final : public PolygonRasterizer {
public:
    void rasterize(const QPoint* points, int count, FillRule rule, const QRect& clip, SpanSink& sink) override;
};

// The rasterizer every fill uses.
PolygonRasterizer& polygonRasterizer();
// Replaces it (nullptr restores the scanline one).
void setPolygonRasterizer(std::unique_ptr<PolygonRasterizer> rasterizer);

}  // namespace kelvo::platform
