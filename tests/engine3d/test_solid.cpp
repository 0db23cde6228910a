/*
 * Tests for Solid3d. They cover culling against an eye point and a cull distance, the source and
 * target slots a transform reads and writes, and the point marks that let each point move only
 * once between resets. They also check that placing by the identity matches the general transform
 * bit for bit, how points and faces are built, the zmax depth key and eye-plane clipping, the
 * depth sort of faces, and the point-in-face test. A last test covers GDIRegion hit testing.
 * screenSolid fills the Trans slot directly, so sorting and depth checks need no projection first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "engine3d/GDIRegion.h"
#include "engine3d/Math3D.h"
#include "engine3d/MeshIO.h"
#include "engine3d/Solid3d.h"
#include "platform/Error.h"

namespace {

using namespace kelvo::engine;
using kelvo::PointRecord;

// The culled mark of each face, in face-list order.
std::vector<bool> culledFlags(const Solid3d& s) {
    std::vector<bool> out;
    for (const auto& f : s.Faces()) out.push_back(f->isCulled());
    return out;
}

// A solid whose points already carry the given screen coordinates (x, y, depth).
Solid3dRef screenSolid(const std::vector<std::array<float, 3>>& trans) {
    auto s = std::make_shared<Solid3d>();
    // addPoints takes flat x, y, z triples. The loop below then copies the same values into Trans
    // with w = 1, for points numbered from 1.
    for (const auto& t : trans) s->addPoints({t[0], t[1], t[2]});
    for (int k = 1; k <= int(trans.size()); ++k) {
        PointRecord r = s->getPointRecord(k);
        std::copy(trans[k - 1].begin(), trans[k - 1].end(), r.Trans);
        r.Trans[3] = 1;
        s->setPointRecord(k, r);
    }
    return s;
}

TEST(Solid3d, CullKeepsExactlyTheFacesTurnedToTheEye) {
    auto cube = PrimitiveMaker::makeCube(0, 0, 0, 2);
    // After Culled the solid reports culled until cull clears at least one face. From (0, 0, 10)
    // only the third face, the one facing +z, is kept.
    cube->Culled(false);
    EXPECT_TRUE(cube->isCulled());
    cube->cull(0, 0, 10, false);
    EXPECT_EQ(culledFlags(*cube), (std::vector<bool>{true, true, false, true, true, true}));  // only +z
    EXPECT_FALSE(cube->isCulled());

    cube->Culled(false);
    cube->cull(10, 10, 10, false);
    const auto flags = culledFlags(*cube);
    // Seen from the corner (10, 10, 10), exactly three faces turn towards the eye.
    EXPECT_EQ(std::count(flags.begin(), flags.end(), false), 3);

    // Beyond the cull distance everything goes, the solid too.
    auto far = std::make_shared<SolidBehavior>();
    far->setCullDistance(5);
    cube->setSolidBehavior(far);
    cube->Culled(false);
    // The eye is 10 away and the limit is 5, so every face is culled and so is the solid. A null
    // behaviour is refused, and the old one stays.
    cube->cull(0, 0, 10, false);
    EXPECT_TRUE(cube->isCulled());
    EXPECT_FALSE(cube->setSolidBehavior(nullptr));
    EXPECT_EQ(cube->getSolidBehavior(), far);
}

TEST(Solid3d, AVertexExactlyAtTheCullDistanceKeepsItsFace) {
    Solid3d s;
    s.addPoints({0, 0, 0, 1, 0, 0, 0, 1, 0});
    s.AddFace({1, 2, 3});
    auto behavior = std::make_shared<SolidBehavior>();
    behavior->setCullDistance(10);
    s.setSolidBehavior(behavior);
    s.Culled(false);
    // The distances are 10, sqrt(101) and sqrt(101). A vertex exactly at the limit is enough to
    // keep the face, so the test is inclusive.
    s.cull(0, 0, 10, false, false);  // point 1 is exactly 10 away, the others farther
    EXPECT_FALSE(s.getFace(1)->isCulled());
    s.Culled(true);
    s.cull(0, 0, 10, false, true);  // the distance test alone never clears a cull
    EXPECT_TRUE(s.getFace(1)->isCulled());
    EXPECT_TRUE(s.isCulled());
}

TEST(Solid3d, FacesWithFewerThanThreeCornersAreCulledAndLeftAlone) {
    Solid3d s;
    s.addPoints({0, 0, 0, 1, 0, 0});
    s.AddFace({1, 2});
    s.AddFace(std::span<const int32_t>{});
    s.Culled(false);
    // Faces with two corners or none are culled. When forced back on, getRMinRMax leaves the 1e30
    // and -1e30 starting values unchanged.
    s.cull(0, 0, 10, false);
    EXPECT_EQ(culledFlags(s), (std::vector<bool>{true, true}));
    float lo, hi;
    s.getFace(1)->setCulled(false);
    s.getFace(1)->getRMinRMax(lo, hi, 0, 0, 0);
    EXPECT_EQ(lo, 1e30f);
    EXPECT_EQ(hi, -1e30f);
}

TEST(Solid3d, TransformPicksSlotsAndTransformsEachPointOncePerReset) {
    auto cube = PrimitiveMaker::makeCube(0, 0, 0, 2);
    cube->Culled(false);
    Matrix4 shift;
    shift = Matrix4::identity();
    shift(4, 1) = 5;
    EXPECT_EQ(cube->getPointRecord(1).Coord2[0], 0);
    cube->transform(shift, Slot::Coord, Slot::Coord2);
    // Cube corners lie at x = plus or minus 1, and row 4 holds the shift, so point 1 moves from 1
    // to 6.
    EXPECT_EQ(cube->getPointRecord(1).Coord2[0], 6);  // shared by three faces, moved once
    cube->transform(shift, Slot::Coord2, Slot::Coord2);
    EXPECT_EQ(cube->getPointRecord(1).Coord2[0], 6);  // no reset: untouched
    cube->resetTransformedPoints();
    cube->transform(shift, Slot::Coord2, Slot::Coord2);
    // After the reset the point moves again, from 6 to 11.
    EXPECT_EQ(cube->getPointRecord(1).Coord2[0], 11);
}

TEST(Solid3d, PlacingByTheIdentityGivesWhatTheFullTransformGives) {
    // Signed zeros, infinities, NaN and a w other than 1, bit for bit as the widened sums give them.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::array<float, 4>> points = {
        {1.5f, -2, 3e30f, 1}, {-0.0f, 0.0f, -0.0f, 1}, {inf, 1, 2, 1}, {1, -inf, 2, 1}, {nan, 0, 0, 1}, {4, 6, 8, 2},
    };
    auto s = std::make_shared<Solid3d>();
    for (const auto& p : points) s->addPoints({p[0], p[1], p[2]});
    std::vector<int32_t> all;
    for (int k = 1; k <= int(points.size()); ++k) {
        PointRecord r = s->getPointRecord(k);
        std::copy(points[std::size_t(k - 1)].begin(), points[std::size_t(k - 1)].end(), r.Coord);
        s->setPointRecord(k, r);
        all.push_back(k);
    }
    s->AddFace(std::span<const int32_t>(all));
    s->Culled(false);
    const Matrix4 identity = Matrix4::identity();
    s->transform(identity, Slot::Coord, Slot::Coord2);
    for (int k = 1; k <= int(points.size()); ++k) {
        float expected[4];
        // memcmp compares all four floats, including signed zeros and NaN bits, and the last point
        // also checks a w of 2.
        M3Ops::transformPoint(points[std::size_t(k - 1)].data(), identity, expected);
        const PointRecord r = s->getPointRecord(k);
        EXPECT_EQ(std::memcmp(r.Coord2, expected, sizeof expected), 0) << "point " << k;
    }
}

TEST(Solid3d, BuildingAndCoefficients) {
    Solid3d s;
    // Index 0 holds a zero record, so points are numbered from 1.
    ASSERT_EQ(s.getPoints().size(), 1u);  // one zero record before any point
    // Seven values make two whole triples, and the seventh is dropped. Each new point gets w = 1.
    s.addPoints({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(s.pointCount(), 2);
    EXPECT_EQ(s.getPointRecord(2).Coord[0], 4);
    EXPECT_EQ(s.getPointRecord(2).Coord[3], 1);
    s.AddFace({1, 2, 1});
    s.SetSpecularCoefficients(0.1f, 30);
    EXPECT_EQ(s.getFace(1)->SpecularN, 30.0f);
    // Faces are numbered from 1, so index 0 and any index past the last face give null.
    EXPECT_EQ(s.getFace(2), nullptr);
    EXPECT_EQ(s.getFace(0), nullptr);
}

TEST(Solid3d, DepthKeyIsAtLeastZeroWhenAFaceIsCulled) {
    auto s = screenSolid({{0, 0, -5}, {1, 0, -5}, {0, 1, -3}, {5, 5, -9}, {6, 5, -9}, {5, 6, -9}});
    s->AddFace({1, 2, 3});
    s->AddFace({4, 5, 6});
    s->SetZMax();
    // The depths are -5, -5, -3 and -9, -9, -9, so the largest unculled depth is -3.
    EXPECT_EQ(s->zmax(), -3);
    s->getFace(2)->setCulled(true);
    s->SetZMax();
    // With a face culled the key rises to 0, even though face 1 is still live at -3.
    EXPECT_EQ(s->zmax(), 0);
    s->clipEye(-4);  // a vertex at or behind the eye plane culls the face
    EXPECT_TRUE(s->getFace(1)->isCulled());
    Solid3d empty;
    empty.SetZMax();
    // A solid with no faces keeps the -1e30 starting value.
    EXPECT_EQ(empty.zmax(), -1e30f);
}

TEST(DepthSort, FarFacesComeFirstAndTouchingExtentsDoNotConflict) {
    // A near square over [0,10] and a far one over [5,15]: the far one must be drawn first.
    auto s = screenSolid({{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5},
                          {5, 0, 1}, {15, 0, 1}, {15, 10, 1}, {5, 10, 1},
                          {10, 0, 1}, {20, 0, 1}, {20, 10, 1}, {10, 10, 1}});
    auto nearFace = s->AddFace({1, 2, 3, 4});
    auto farFace = s->AddFace({5, 6, 7, 8});
    // The x ranges [0, 10] and [5, 15] overlap, and the square at depth 1 is the far one, so it
    // moves ahead of the near square at depth 5. Points 9 to 12 are unused here.
    s->SortFaces();
    EXPECT_EQ(s->Faces(), (FaceList{farFace, nearFace}));

    auto touching = screenSolid({{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5},
                                 {10, 0, 1}, {20, 0, 1}, {20, 10, 1}, {10, 10, 1}});
    auto a = touching->AddFace({1, 2, 3, 4});
    auto b = touching->AddFace({5, 6, 7, 8});
    // The ranges [0, 10] and [10, 20] meet only at x = 10, which is no overlap, so the input order
    // stands.
    touching->SortFaces();
    EXPECT_EQ(touching->Faces(), (FaceList{a, b}));
}

TEST(DepthSort, CulledFacesLeadReversedAndCyclesEnd) {
    auto s = screenSolid({{0, 0, 0}, {10, 0, 10}, {10, 10, 10}, {0, 10, 0},
                          {0, 0, 10}, {10, 0, 0}, {10, 10, 0}, {0, 10, 10}});
    auto a = s->AddFace({1, 2, 3, 4});  // depth rises to the right
    auto b = s->AddFace({5, 6, 7, 8});  // depth falls to the right: the two cross
    auto c = s->AddFace({1, 2, 3});
    auto d = s->AddFace({5, 6, 7});
    c->setCulled(true);
    d->setCulled(true);
    // a is nearer on one half and b on the other, so neither can go first cleanly. The sort must
    // still finish, with culled d and c leading in reverse order and either order for the rest.
    s->SortFaces();
    ASSERT_EQ(s->GetFaceNum(), 4);
    EXPECT_EQ(s->Faces()[0], d);
    EXPECT_EQ(s->Faces()[1], c);
    const FaceList rest(s->Faces().begin() + 2, s->Faces().end());
    EXPECT_TRUE(rest == (FaceList{a, b}) || rest == (FaceList{b, a}));
}

TEST(DepthSort, PointInsideEitherWinding) {
    auto s = screenSolid({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    // The same square is given in both windings, and both must report (5, 5) inside and (15, 5)
    // outside.
    auto ccw = s->AddFace({1, 2, 3, 4});
    auto cw = s->AddFace({4, 3, 2, 1});
    for (const auto& f : {ccw, cw}) {
        EXPECT_TRUE(f->PointInside(5, 5));
        EXPECT_FALSE(f->PointInside(15, 5));
    }
}

TEST(GDIRegion, HitTestsAndBadPointLists) {
    GDIRegion region;
    auto corner = [](int x, int y) {
        auto p = std::make_shared<CPointAPI>();
        p->setPoint(x, y);
        return std::static_pointer_cast<kelvo::Object>(p);
    };
    // The triangle has its hypotenuse on x + y = 60. The rectangle from (45, 45) lies wholly
    // beyond that edge, while the one from (0, 0) reaches over the corner (10, 10).
    region.createRegionCPointAPI({corner(10, 10), corner(50, 10), corner(10, 50)}, 1);
    EXPECT_TRUE(region.inRegion(20, 20));
    EXPECT_FALSE(region.inRegion(60, 60));
    EXPECT_FALSE(region.rectWithinRegionParameter(45, 45, 100, 100));
    EXPECT_TRUE(region.rectWithinRegionParameter(0, 0, 15, 15));

    // An empty list, or one holding anything other than CPointAPI, raises error 1 and keeps the
    // earlier region.
    for (const auto& bad : {std::vector<kelvo::ObjectRef>{}, {corner(0, 0), std::make_shared<Solid3d>()}}) {
        try {
            region.createRegionCPointAPI(bad, 1);
            ADD_FAILURE() << "no error";
        } catch (const kelvo::Error& e) {
            EXPECT_EQ(e.number(), 1);
            EXPECT_STREQ(e.what(), "Error creating region in GDIRegion.  Points collection must contain CPointAPI only");
        }
        EXPECT_TRUE(region.inRegion(20, 20));  // the earlier region stays
    }
}

}  // namespace
