/*
 * Checks how a Mesh handles its solids: a depth key taken from the solids' keys, a draw that sorts
 * solids far to near and applies only the first queued tint, regions in drawing order, light
 * distance ranges, per-face scripts and drawing a counted share of the faces. flatAt sets screen
 * points by hand, so most tests need no transform. CountingInit answers every face with one fixed
 * code.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine3d/GDIRegion.h"
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "platform/Color.h"
#include "platform/draw/Picture.h"
#include "tests/engine3d/DrawWith.h"

using kelvo::engine::testing::drawWith;

namespace {

using namespace kelvo::engine;

// A triangle solid whose screen points lie at depth z around (x, 10).
Solid3dRef flatAt(float x, float z) {
    // Only Trans is set: a right triangle with legs of 10 pixels, corners (x, 5), (x + 10, 5) and
    // (x, 15), all at depth z.
    auto s = std::make_shared<Solid3d>();
    s->addPoints({0, 0, 0, 1, 0, 0, 0, 1, 0});
    s->AddFace({1, 2, 3});
    const float trans[3][2] = {{x, 5}, {x + 10, 5}, {x, 15}};
    for (int k = 1; k <= 3; ++k) {
        auto r = s->getPointRecord(k);
        r.Trans[0] = trans[k - 1][0];
        r.Trans[1] = trans[k - 1][1];
        r.Trans[2] = z;
        s->setPointRecord(k, r);
    }
    return s;
}

// Answers every face with the same code.
struct CountingInit : IFaceInit {
    explicit CountingInit(int32_t code) : code(code) {}
    int32_t execute(Face3d&, const kelvo::ObjectRef&) override { return code; }
    // Throws, so any request for an error message ends the test with an exception.
    void getErrorMesage(int32_t) override { throw 0; }
    bool initialize(std::shared_ptr<std::vector<kelvo::ObjectRef>>) override { return true; }
    int32_t code;
};

TEST(Mesh, DepthKeyIsTheLargestSolidKeyButNeverBelowZero) {
    Mesh empty;
    EXPECT_EQ(empty.zmax(), 0.0f);
    EXPECT_EQ(CycleMesh().zmax(), 10.0f);
    EXPECT_EQ(empty.GetFaceNum(), 0);

    Mesh mesh;
    mesh.addSolid(flatAt(0, -3));
    mesh.addSolid(flatAt(0, -2));
    mesh.SetZMax();
    // Keys of -3 and -2 give a largest of -2, which is raised to 0; the solid at 3.5 then lifts
    // the key to 3.5.
    EXPECT_EQ(mesh.zmax(), 0.0f);
    mesh.addSolid(flatAt(0, 3.5f));
    mesh.SetZMax();
    EXPECT_EQ(mesh.zmax(), 3.5f);
    EXPECT_EQ(mesh.GetFaceNum(), 3);
}

TEST(Mesh, DrawSortsFarToNearAndAppliesOnlyTheFirstTint) {
    // Depths 5, -1 and 5 at x 20, 40 and 60: after drawing, the solid at -1 comes first and the
    // two at 5 keep their insert order.
    auto nearSolid = flatAt(20, 5), farSolid = flatAt(40, -1), tie = flatAt(60, 5);
    Mesh mesh;
    mesh.addSolid(nearSolid);
    mesh.addSolid(farSolid);
    mesh.addSolid(tie);
    mesh.Culled(false);
    for (const auto& s : mesh.solids()) s->setIsCulled(false);
    auto tint = std::make_shared<VisualTransformer>(), second = std::make_shared<VisualTransformer>();
    tint->initialize(0x0000FF, 0x0000FF, 0, 0);
    second->initialize(0xFF0000, 0xFF0000, 0, 0);
    mesh.enQueueVisualTransformer(tint);
    mesh.enQueueVisualTransformer(second);

    kelvo::platform::Picture pic(100, 30);
    pic.setForeColor(0x123456);
    pic.setFillStyle(kelvo::platform::vbFSTransparent);
    int32_t r = -1, g = -1, b = -1;
    EXPECT_TRUE(mesh.draw(drawWith(pic, {}, 200, 0, 0, 0, false, false, false, r, g, b)));
    EXPECT_EQ(mesh.solids(), (std::vector<Solid3dRef>{farSolid, nearSolid, tie}));  // equal keys keep their order
    EXPECT_EQ(pic.foreColor(), 0x123456u);
    EXPECT_EQ(pic.fillStyle(), kelvo::platform::vbFSTransparent);
    // Both tints are still queued after drawing.
    EXPECT_EQ(mesh.visualTransformers().size(), 2u);

    // Regions follow the new order.
    const auto regions = mesh.getGDIRegions(true, false, 1);
    ASSERT_EQ(regions.size(), 3u);
    // (42, 6) lies in the solid at x 40 and (22, 6) in the one at x 20, so regions follow the
    // sorted order.
    EXPECT_TRUE(regions[0]->inRegion(42, 6));
    EXPECT_TRUE(regions[1]->inRegion(22, 6));
}

TEST(CycleMesh, DrawsSolidUnlessATintSaysOtherwise) {
    for (bool tinted : {false, true}) {
        CycleMesh cycle;
        auto s = flatAt(10, 1);
        s->Culled(false);
        s->setIsCulled(false);
        s->getFace(1)->AmbientKb = 1;
        cycle.addSolid(s);
        if (tinted) {
            auto outlineOnly = std::make_shared<VisualTransformer>();
            // A tint with a transparent fill style leaves the triangle's inside unfilled.
            outlineOnly->initialize(0, 0, kelvo::platform::vbSolid, kelvo::platform::vbFSTransparent);
            cycle.enQueueVisualTransformer(outlineOnly);
        }
        kelvo::platform::Picture pic(40, 30);
        pic.setFillStyle(kelvo::platform::vbFSTransparent);
        pic.setDrawStyle(kelvo::platform::vbDash);
        int32_t r = -1, g = -1, b = -1;
        cycle.draw(drawWith(pic, {}, 200, 0, 0, 0, false, false, false, r, g, b));
        EXPECT_EQ(pic.pixel(12, 8) == 0xFFFFFFu, tinted);  // the inside is filled unless tinted
        // The fill and draw styles the picture had before drawing come back afterwards.
        EXPECT_EQ(pic.fillStyle(), kelvo::platform::vbFSTransparent);
        EXPECT_EQ(pic.drawStyle(), kelvo::platform::vbDash);
    }
}

TEST(Mesh, CountsLightRangesAndScripts) {
    Mesh mesh;
    for (float x : {0.0f, 20.0f}) mesh.addSolid(PrimitiveMaker::makeCube(x, 0, 0, 2));
    mesh.Culled(false);
    float lo, hi;
    mesh.getRMinRMax(lo, hi, -10, 0, 0);  // every face's corners: [9, 31] from the light
    // Cube corners lie 1 off the axis in y and z, so the nearest is the square root of 9 squared
    // plus 2 from the light and the farthest the square root of 31 squared plus 2.
    EXPECT_NEAR(lo, std::sqrt(81.0 + 2), 1e-4);
    EXPECT_NEAR(hi, std::sqrt(31.0 * 31 + 2), 1e-4);
    EXPECT_TRUE(mesh.isCulled());  // Culled(false) leaves solids culled until a cull pass
    mesh.cull(0, 0, 10, false);
    EXPECT_FALSE(mesh.isCulled());

    CountingInit fine(0), failing(4);
    EXPECT_EQ(mesh.execute(fine, nullptr), 0);
    // Faces answering 4 make the mesh answer 4; a mesh without faces answers 0.
    EXPECT_EQ(mesh.execute(failing, nullptr), 4);
    EXPECT_EQ(Mesh().execute(failing, nullptr), 0);
}

TEST(Mesh, DrawCountedRoundsTheCountHalfToEven) {
    // Counts of 2.5 and 3.5 round to the even 2 and 4; a count of 0 still shows the red of the
    // first face.
    for (auto [count, faces] : {std::pair{2.5f, 2}, {3.5f, 4}, {0.0f, 1}}) {
        Mesh mesh;
        auto s = std::make_shared<Solid3d>();
        s->addPoints({0, 0, 0, 10, 0, 0, 0, 10, 0, 20, 0, 0, 20, 10, 0});
        for (int k = 0; k < 5; ++k) s->AddFace({1, 2, 3});
        mesh.addSolid(s);
        s->Culled(false);
        s->setIsCulled(false);
        // The identity copies Coord into Trans, putting the shared triangle over pixel (2, 2).
        mesh.transform(Matrix4::identity(), Slot::Coord, Slot::Trans);
        // The five faces cover the same pixels; face k is drawn in red 20 k, so the red that
        // shows tells how many faces were offered.
        for (int k = 0; k < 5; ++k) s->getFace(k + 1)->AmbientKr = float(k + 1) / 10;
        kelvo::platform::Picture pic(30, 30);
        pic.setFillStyle(kelvo::platform::vbFSSolid);
        int32_t r = -1, g = -1, b = -1;
        mesh.draw(drawWith(pic, {}, 200, 0, 0, 0, false, false, false, r, g, b, count));
        EXPECT_EQ(kelvo::platform::redOf(pic.pixel(2, 2)), 20 * faces) << count;
    }
}

}  // namespace
