/*
 * Tests ScanlineRasterizer and Region at the pixel level. CoverageCounter receives the
 * rasterizer's spans and counts how often each pixel is reported, while checking that rows come in
 * order. cover runs one polygon over a grid used as the clip. The tests check the top-left fill
 * rule, both fill rules on a self-crossing star, that triangles sharing edges tile without overlap
 * or gap, a brute-force definition on random polygons, clipping of huge coordinates, and Region
 * hit tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/draw/Rasterizer.h"
#include "platform/draw/Region.h"

namespace {

using namespace kelvo::platform;

// Counts how often each pixel of a small grid is reported.
class CoverageCounter final : public SpanSink {
public:
    // Spans are half-open, x0 up to but not including x1, on row y. The count index is not
    // bounds-checked, so every span must stay within clip().
    CoverageCounter(int w, int h) : w_(w), h_(h), counts_(static_cast<std::size_t>(w * h)) {}
    void span(int y, int x0, int x1) override {
        // Within one polygon rows must never go back up; newPolygon resets this check when one
        // counter collects several polygons.
        ASSERT_LE(lastY_, y) << "rows out of order";
        lastY_ = y;
        for (int x = x0; x < x1; ++x) ++counts_[static_cast<std::size_t>(y * w_ + x)];
    }
    int at(int x, int y) const { return counts_[static_cast<std::size_t>(y * w_ + x)]; }
    QRect clip() const { return {0, 0, w_, h_}; }
    void newPolygon() { lastY_ = -1; }

private:
    int w_, h_;
    int lastY_ = -1;
    std::vector<int> counts_;
};

CoverageCounter cover(const std::vector<QPoint>& poly, FillRule rule, int w = 40, int h = 40) {
    CoverageCounter c(w, h);
    ScanlineRasterizer().rasterize(poly.data(), static_cast<int>(poly.size()), rule, c.clip(), c);
    return c;
}

TEST(Rasterizer, RectangleCoversLeftTopEdgesOnly) {
    // The rectangle from (2,3) to (7,9) covers x 2..6 and y 3..8 exactly once: its left and top
    // edges are in, its right and bottom edges out.
    const auto c = cover({{2, 3}, {7, 3}, {7, 9}, {2, 9}}, FillRule::Alternate);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(c.at(x, y), x >= 2 && x < 7 && y >= 3 && y < 9) << x << "," << y;
}

TEST(Rasterizer, SelfIntersectingStarAlternateLeavesTheCentreWindingFillsIt) {
    // Pentagram: the five corners of a pentagon joined every second one.
    std::vector<QPoint> star;
    for (int k = 0; k < 5; ++k) {
        // Stepping 144 degrees from the top gives a pentagram of radius 18 around (20,20).
        const double a = -M_PI / 2 + k * 4 * M_PI / 5;
        star.emplace_back(static_cast<int>(std::lround(20 + 18 * std::cos(a))), static_cast<int>(std::lround(20 + 18 * std::sin(a))));
    }
    const auto alternate = cover(star, FillRule::Alternate);
    const auto winding = cover(star, FillRule::Winding);
    EXPECT_EQ(alternate.at(20, 21), 0);  // the inner pentagon is crossed twice
    EXPECT_EQ(winding.at(20, 21), 1);
    EXPECT_EQ(alternate.at(20, 6), 1);   // the top arm is in under both rules
    EXPECT_EQ(winding.at(20, 6), 1);
    EXPECT_EQ(alternate.at(1, 1), 0);
}

// Each pixel's count from all the triangles must equal its count for the whole hull. A pixel on a
// shared edge drawn by both triangles would count 2, and one drawn by neither would count 0.
TEST(Rasterizer, TrianglesSharingEdgesNeitherOverlapNorLeaveGaps) {
    // A fan of triangles around an inner point tiles its convex hull exactly once.
    std::mt19937 random(5);
    for (int round = 0; round < 20; ++round) {
        const QPoint centre(30 + static_cast<int>(random() % 20), 30 + static_cast<int>(random() % 20));
        std::vector<QPoint> hull;
        const int corners = 3 + static_cast<int>(random() % 9);
        for (int k = 0; k < corners; ++k) {
            const double a = 2 * M_PI * k / corners + 0.3 * round;
            const double r = 25 + random() % 5;
            hull.emplace_back(static_cast<int>(std::lround(40 + r * std::cos(a))), static_cast<int>(std::lround(40 + r * std::sin(a))));
        }
        CoverageCounter fan(80, 80);
        for (int k = 0; k < corners; ++k) {
            const QPoint tri[] = {centre, hull[static_cast<std::size_t>(k)], hull[static_cast<std::size_t>((k + 1) % corners)]};
            fan.newPolygon();
            ScanlineRasterizer().rasterize(tri, 3, FillRule::Alternate, fan.clip(), fan);
        }
        const auto whole = cover(hull, FillRule::Alternate, 80, 80);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) ASSERT_EQ(fan.at(x, y), whole.at(x, y)) << "round " << round << " at " << x << "," << y;
    }
}

// Pixel (x, y) by definition: crossings of row y (top end in, bottom end out) at or left of x,
// counted under the rule.
bool insideByDefinition(const std::vector<QPoint>& poly, FillRule rule, int x, int y) {
    int crossings = 0, winding = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        QPoint a = poly[i], b = poly[(i + 1) % poly.size()];
        if (a.y() == b.y()) continue;
        const int dir = a.y() < b.y() ? 1 : -1;
        if (dir < 0) std::swap(a, b);
        if (y < a.y() || y >= b.y()) continue;
        const int64_t dy = b.y() - a.y();
        if (int64_t(a.x()) * dy + int64_t(y - a.y()) * (b.x() - a.x()) <= int64_t(x) * dy) {
            ++crossings;
            winding += dir;
        }
    }
    return rule == FillRule::Alternate ? crossings % 2 == 1 : winding != 0;
}

TEST(Rasterizer, MatchesTheDefinitionOnRandomPolygons) {
    std::mt19937 random(21);
    for (int round = 0; round < 400; ++round) {
        std::vector<QPoint> poly;
        const int corners = 3 + round % 6;
        // Every third round squeezes the corners into -5..6, which gives shared x values, flat
        // edges and corners on pixel boundaries.
        const int spread = round % 3 == 0 ? 12 : 50;  // small ones have many ties and flat edges
        for (int k = 0; k < corners; ++k)
            poly.emplace_back(static_cast<int>(random() % spread) - 5, static_cast<int>(random() % spread) - 5);
        for (FillRule rule : {FillRule::Alternate, FillRule::Winding}) {
            const auto c = cover(poly, rule);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(c.at(x, y), insideByDefinition(poly, rule, x, y) ? 1 : 0)
                        << "round " << round << " rule " << static_cast<int>(rule) << " at " << x << "," << y;
        }
    }
}

TEST(Rasterizer, ClipsHugeAndOffscreenPolygons) {
    // Corners near ±2e9 would overflow 32-bit products, yet the whole 10 by 10 grid must be
    // covered once.
    const auto huge = cover({{-2000000000, -2000000000}, {2000000000, -5}, {5, 2000000000}}, FillRule::Alternate, 10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(huge.at(x, y), 1);
    const auto away = cover({{-50, -50}, {-10, -50}, {-10, -10}}, FillRule::Alternate, 10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(away.at(x, y), 0);
    // These calls only check that degenerate input runs to the end; nothing is asserted.
    cover({{1, 1}, {5, 5}}, FillRule::Alternate);   // fewer than three corners: nothing, no fault
    cover({{1, 1}, {5, 1}, {9, 1}}, FillRule::Winding);  // flat
}

TEST(Region, PointAndRectangleHitTests) {
    const std::vector<QPoint> tri = {{10, 10}, {50, 10}, {10, 50}};
    // The second argument picks the fill mode: 1 and 2 select the two rules shown in the next
    // test, and other values give an empty region.
    const Region r = Region::polygon(tri, 1);
    EXPECT_TRUE(r.contains(20, 20));
    EXPECT_FALSE(r.contains(60, 60));
    EXPECT_FALSE(r.intersects(45, 45, 100, 100));
    EXPECT_TRUE(r.intersects(0, 0, 15, 15));     // partial overlap counts
    EXPECT_TRUE(r.intersects(15, 15, 0, 0));     // corners in any order
    // The rectangle's right and bottom edges are outside it, so (0,0)-(10,10) stops just short of
    // the triangle's corner at (10,10).
    EXPECT_FALSE(r.intersects(0, 0, 10, 10));    // right and bottom edges are outside the rectangle
    EXPECT_FALSE(r.intersects(20, 20, 20, 30));  // empty rectangle
    EXPECT_TRUE(r.contains(10, 10));
    // The triangle's own right vertex (50,10) lies on its excluded right edge.
    EXPECT_FALSE(r.contains(50, 10));
    EXPECT_EQ(r.boundingRect(), QRect(10, 10, 40, 40));
}

TEST(Region, FillModesAndDegenerateInput) {
    // A square walked round twice: alternate leaves it out, winding keeps it.
    const std::vector<QPoint> loops = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}, {20, 0}, {20, 20}, {0, 20}};
    // Walking the square twice crosses each inside point's row twice on each side: an even count,
    // so mode 1 leaves it out and mode 2 keeps it.
    EXPECT_FALSE(Region::polygon(loops, 1).contains(10, 10));
    EXPECT_TRUE(Region::polygon(loops, 2).contains(10, 10));
    EXPECT_TRUE(Region::polygon(loops, 3).isEmpty());  // unknown fill mode
    EXPECT_TRUE(Region::polygon(std::vector<QPoint>{{0, 0}, {5, 5}}, 1).isEmpty());
    const Region empty;
    EXPECT_FALSE(empty.contains(0, 0));
    EXPECT_FALSE(empty.intersects(-100, -100, 100, 100));
}

}  // namespace
