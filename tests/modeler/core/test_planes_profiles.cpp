/*
 * Tests the modeler's drawing and picking aids on small Picture canvases. WorkPlane tests cover
 * corner placement under rotation, selection highlight, region picking and eye clipping. Profile
 * tests cover point sharing between clones, reversed orientation, outline drawing and regions;
 * further tests cover GDIRegion fill modes, the reference grid and axes, and Vector3DDrawer. Most
 * cases pass through toScreen, so the expected pixels follow from model coordinates by simple
 * arithmetic; each object needs ApplyFull with that matrix before it draws or makes a region.
 */
#include <gtest/gtest.h>

#include "modeler/core/GDIRegion.h"
#include "modeler/core/M3Ops.h"
#include "modeler/core/Profile.h"
#include "modeler/core/ReferenceAids.h"
#include "modeler/core/Vector3D.h"
#include "modeler/core/Vector3DDrawer.h"
#include "modeler/core/WorkPlane.h"
#include "platform/Color.h"
#include "platform/draw/Picture.h"
#include "tests/support/Fakes.h"

using namespace kelvo::modeler;

namespace {

// Returns the x, y, z of the plane's k-th point, numbered from 1.
std::array<float, 3> corner(const WorkPlane& w, int k) {
    const PointRecord r = w.getSolid()->getPointRecord(k);
    return {r.Coord[0], r.Coord[1], r.Coord[2]};
}

// Model x, y straight to pixels: x + 20, 20 - y.
Matrix4 toScreen() {
    // Row-vector layout: m(2,2) = -1 flips y and row 4 adds 20 to x and y, so model (-10, 0) lands
    // on pixel (10, 20).
    Matrix4 m;
    M3Ops::identityMatrix(m);
    m(2, 2) = -1;
    m(4, 1) = 20;
    m(4, 2) = 20;
    return m;
}

// Makes a standalone CPoint3D with w = 1; profiles hold these by shared pointer.
std::shared_ptr<kelvo::CPoint3D> point(float x, float y, float z) {
    auto p = std::make_shared<kelvo::CPoint3D>();
    PointRecord r{};
    r.Coord[0] = x;
    r.Coord[1] = y;
    r.Coord[2] = z;
    r.Coord[3] = 1;
    p->setRecord(r);
    return p;
}

}  // namespace

TEST(WorkPlane, CornersAndTurns) {
    WorkPlane w;
    w.initialize(2, 0, 0, 5, 0x10);
    // A size of 2 puts the corners at plus or minus 1, at the distance given as z 5, in the order
    // bottom-left, top-left, top-right, bottom-right.
    EXPECT_EQ(corner(w, 1), (std::array<float, 3>{-1, -1, 5}));
    EXPECT_EQ(corner(w, 2), (std::array<float, 3>{-1, 1, 5}));
    EXPECT_EQ(corner(w, 3), (std::array<float, 3>{1, 1, 5}));
    EXPECT_EQ(corner(w, 4), (std::array<float, 3>{1, -1, 5}));
    // A fifth point sits at the origin, outside the single four-corner face.
    EXPECT_EQ(corner(w, 5), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(w.getSolid()->Faces[0]->pointIndex, (std::vector<int32_t>{1, 2, 3, 4}));

    const float halfPi = static_cast<float>(3.14159265358979 / 2);
    // Turning a quarter about x moves corner 1 from (-1,-1,5) to about (-1,-5,-1); float cosine of
    // pi/2 is not exactly 0, so z misses -1 slightly.
    w.initialize(2, halfPi, 0, 5, 0x10);
    const auto turned = corner(w, 1);
    EXPECT_NEAR(turned[0], -1, 1e-6);
    EXPECT_NEAR(turned[1], -5, 1e-6);
    EXPECT_NEAR(turned[2], -1, 1e-6);
    EXPECT_NE(turned[2], -1);  // the X turn keeps its cosine residue

    w.initialize(2, 0, halfPi, 5, 0x10);
    EXPECT_EQ(corner(w, 1), (std::array<float, 3>{5, -1, 1}));  // exact: x'' = z', z'' = -x'
    const auto centre = w.getCenterCoord()->getRecord();
    EXPECT_EQ(centre.Coord[0], 0);
    EXPECT_EQ(centre.Coord[2], 0);
    // Size 0 collapses all four corners onto one point.
    w.initialize(0, 0, 0, 3, 0x10);
    EXPECT_EQ(corner(w, 1), corner(w, 3));
}

TEST(WorkPlane, DrawingAndPicking) {
    kelvo::platform::Picture pic(40, 40);
    pic.setBackColor(0);
    pic.cls();
    WorkPlane w;
    // Size 20 gives corners at plus or minus 10, so through toScreen the left edge runs through
    // pixel (10, 20).
    w.initialize(20, 0, 0, 0, static_cast<int32_t>(kelvo::platform::rgb(10, 200, 30)));
    w.ApplyFull(toScreen());
    w.draw(pic, kelvo::platform::vbDiagonalCross, 0, 150, 0);
    EXPECT_EQ(pic.pixel(10, 20), kelvo::platform::rgb(10, 200, 30));  // left edge of the outline
    w.setSelected(true);
    w.ApplyFull(toScreen());
    w.draw(pic, kelvo::platform::vbDiagonalCross, 0, 150, 0);
    // When selected, the green channel is drawn at 255 while the plane's red and blue stay.
    EXPECT_EQ(pic.pixel(10, 20), kelvo::platform::rgb(10, 255, 30));
    EXPECT_EQ(pic.fillStyle(), kelvo::platform::vbFSTransparent);  // restored

    w.ApplyFull(toScreen());
    auto region = w.createRegion();
    ASSERT_TRUE(region);
    // The plane covers pixels 10 to 30, so 20 is inside and 35 outside.
    EXPECT_TRUE(region->inRegion(20, 20));
    EXPECT_FALSE(region->inRegion(35, 20));
    w.resetTransformedPoints();

    // Clipped against the eye in one view, picked again once back in view.
    w.ApplyFull(toScreen());
    // An eye distance of -1 culls the face; after resetting and reapplying, a distance of 100
    // brings it back and it can be picked again.
    w.clipEye(-1);
    EXPECT_TRUE(w.getSolid()->Faces[0]->IsCulled);
    w.resetTransformedPoints();
    w.ApplyFull(toScreen());
    w.clipEye(100);
    EXPECT_FALSE(w.getSolid()->Faces[0]->IsCulled);
    EXPECT_TRUE(w.createRegion());

    w.hide();
    // A hidden plane gives no region at all.
    EXPECT_FALSE(w.createRegion());
}

TEST(Profile, SharedPointsAndOrder) {
    Profile one;
    one.addCPoint(point(1, 2, 3));
    // A profile holding a single point reports no point and a zeroed record for position 1.
    EXPECT_EQ(one.getCPoint(1), nullptr);
    EXPECT_EQ(one.getPointRecord(1).Coord[0], 0);

    auto a = point(0, 0, 0), b = point(1, 0, 0), c = point(0, 1, 0);
    Profile p;
    for (const auto& q : {a, b, c, a}) p.addCPoint(q);
    EXPECT_EQ(p.getCPoint(1), a);
    EXPECT_EQ(p.getCPoint(5), nullptr);
    p.setSelected(true);
    p.setVisible(false);
    // The clone keeps the selected and visible flags but holds the same point objects as p.
    const auto copy = p.clone();
    EXPECT_TRUE(copy->isSelected());
    EXPECT_FALSE(copy->isVisible());
    copy->changeOrientation();
    // Reversing keeps the closing endpoints and swaps the inner order: a,b,c,a becomes a,c,b,a,
    // and p is unaffected.
    EXPECT_EQ(copy->getPoints(), (PointList{a, c, b, a}));
    EXPECT_EQ(p.getPoints(), (PointList{a, b, c, a}));
    // Changing a shared point is seen through every list that holds it.
    copy->getCPoint(2)->setRecord(point(0, 7, 0)->getRecord());
    // After reversal, the clone's point 2 is c, which is p's point 3, so the new y of 7 appears
    // there.
    EXPECT_EQ(p.getPointRecord(3).Coord[1], 7);
}

TEST(Profile, DrawingAndRegions) {
    kelvo::platform::Picture pic(40, 40);
    pic.setBackColor(0);
    pic.cls();
    Profile p;
    for (const auto& q : {point(-10, -10, 0), point(10, -10, 0), point(10, 10, 0), point(-10, 10, 0)}) p.addCPoint(q);
    // Re-adding the first point closes the square, so the outline includes its left edge.
    p.addCPoint(p.getPoints().front());
    p.ApplyFull(toScreen());
    p.setSelected(true);
    p.draw(pic, 0, 100, 255);
    // Model y -10 maps to pixel row 30; only the outline is drawn, so the centre keeps the
    // background.
    EXPECT_EQ(pic.pixel(15, 30), kelvo::platform::rgb(255, 100, 255));  // bottom edge y = -10
    EXPECT_EQ(pic.pixel(20, 20), 0u);

    // The second argument is the fill mode, as in the GDIRegion test, where 2 picks winding.
    const auto region = p.createRegion(toScreen(), 2);
    EXPECT_TRUE(region->inRegion(20, 20));
    EXPECT_FALSE(region->inRegion(35, 35));
    // An empty profile still gives a region, one that contains no point.
    EXPECT_FALSE(Profile().createRegion(toScreen(), 2)->inRegion(0, 0));
}

TEST(GDIRegion, FillModesAndTests) {
    GDIRegion square;
    square.createPolygonRegion({{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 1);
    EXPECT_TRUE(square.inRegion(15, 15));
    EXPECT_FALSE(square.inRegion(25, 15));
    // True when the rectangle overlaps the square, false when it lies wholly outside it.
    EXPECT_TRUE(square.rectWithinRegionParameter(18, 18, 30, 30));
    EXPECT_FALSE(square.rectWithinRegionParameter(21, 21, 30, 30));
    // Each call replaces the earlier region, so the first square no longer answers.
    square.createPolygonRegion({{50, 50}, {60, 50}, {60, 60}}, 1);  // only the second region lives
    EXPECT_FALSE(square.inRegion(15, 15));

    const std::vector<QPoint> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    GDIRegion alternate, winding;
    alternate.createPolygonRegion(star, 1);
    winding.createPolygonRegion(star, 2);
    // The star's centre is enclosed twice; mode 1 (alternate) leaves it out and mode 2 (winding)
    // keeps it.
    EXPECT_FALSE(alternate.inRegion(50, 50));
    EXPECT_TRUE(winding.inRegion(50, 50));
}

TEST(ReferenceAids, GridAndAxes) {
    GridSolid3D grid;
    ASSERT_TRUE(grid.initialize(10, -1, 20, 10, -1, 20));
    const auto& solid = *grid.getSolid();
    // Twenty by twenty points give nineteen by nineteen cells: 400 points and 361 faces; the last
    // x is 10 minus 19 steps of 1, which is -9.
    EXPECT_EQ(solid.pointCount(), 400);
    EXPECT_EQ(solid.GetFaceNum(), 361);
    EXPECT_EQ(solid.getPointRecord(400).Coord[0], -9);
    for (const auto& f : solid.Faces) {
        float nx, ny, nz;
        f->NormalVector(nx, ny, nz);
        // Every grid face must face +y, so culling depends only on the eye's height.
        EXPECT_GT(ny, 0);
    }
    grid.cull(0, 5, 0);
    EXPECT_FALSE(solid.Faces[0]->IsCulled);
    grid.cull(0, 0.00005f, 30);  // eye nearly in the ground plane
    EXPECT_TRUE(solid.Faces[0]->IsCulled);
    GridSolid3D row;
    row.initialize(0, 1, 1, 0, 1, 5);
    // With one point along one axis, no cell can be formed and the grid has no faces.
    EXPECT_EQ(row.getSolid()->GetFaceNum(), 0);

    kelvo::platform::Picture pic(120, 120);
    pic.setBackColor(0);
    pic.cls();
    AxesXYZ axes;
    axes.draw(pic, 10, 0, 0, 0, true, 0, 0);  // looking along x: y points up from the corner
    EXPECT_EQ(pic.pixel(10, 105), 0xFFFFFFu);
    // After drawing, the axes restore the picture's fore colour.
    EXPECT_EQ(pic.foreColor(), 0u);
}

TEST(Vector3DDrawer, LineAndSquareAtTheStart) {
    kelvo::platform::Picture pic(40, 40);
    pic.setBackColor(0);
    pic.cls();
    Vector3D v;
    v.initializeXYZ(10, 0, 0);
    Vector3DDrawer::draw(pic, &v, toScreen(), 100, 0, 0, 0, 0xFFFF00, 0);
    // The vector (10, 0, 0) maps to pixel (30, 20), so pixel (25, 20) lies on its line.
    EXPECT_EQ(pic.pixel(25, 20), 0xFFFF00u);  // on the line
    EXPECT_EQ(pic.pixel(15, 17), 0xFFFF00u);  // left side of the square
    EXPECT_EQ(pic.pixel(5, 5), 0u);
    EXPECT_EQ(pic.foreColor(), 0u);

    pic.cls();
    // Neither a start at the eye nor a null vector draws anything, which the check on pixel (25,
    // 20) confirms.
    Vector3DDrawer::draw(pic, &v, toScreen(), 0, 0, 0, 0, 0xFFFF00, 0);  // start at the eye
    Vector3DDrawer::draw(pic, nullptr, toScreen(), 100, 0, 0, 0, 0xFFFF00, 0);
    EXPECT_EQ(pic.pixel(25, 20), 0u);
}
