/*
 * Tests how Transformed3d sweeps a stored curve into a solid. Each transformation is applied to
 * the original curve and yields its own band of points and triangles; Transform(true) also adds
 * two caps. The tests pin the point and face numbering, that a repeated Transform rebuilds rather
 * than adds, and behaviour with no solid. They also cover copying of transformation matrices and
 * the errors thrown when caps cannot be built.
 */
#include <gtest/gtest.h>

#include "modeler/core/M3Ops.h"
#include "modeler/core/Transformed3d.h"
#include "platform/Error.h"

using namespace kelvo::modeler;

namespace {

// The closed unit square, its fifth point repeating the first.
void addSquare(Transformed3d& t) {
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}})
        t.AddCurvePoint(x, y, 0);
}

Matrix4 translation(float x, float y, float z) {
    Matrix4 m;
    M3Ops::translationMatrix(m, x, y, z);
    return m;
}

}  // namespace

TEST(Transformed3d, SweptNumberingAndCaps) {
    Transformed3d t;
    addSquare(t);
    t.SetTransformation(translation(0, 0, 1));
    t.Transform(true);
    const auto faces = t.getFaces();
    // Five curve points each give a near and a far point; the four sides give eight triangles, and
    // the caps make ten faces.
    ASSERT_EQ(t.getPoints().size(), 10u);
    ASSERT_EQ(faces.size(), 10u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(faces[i]->NumPts, 3);
    EXPECT_EQ(faces[0]->pointIndex, (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(faces[1]->pointIndex, (std::vector<int32_t>{3, 4, 2}));
    EXPECT_EQ(faces[8]->pointIndex, (std::vector<int32_t>{7, 5, 3, 1}));
    EXPECT_EQ(faces[9]->pointIndex, (std::vector<int32_t>{4, 6, 8, 10}));
    // The caps come last, so the far cap carries order number 10.
    EXPECT_EQ(faces[9]->getOrderNum(), 10);
    // Near and far points alternate.
    const auto p = t.getPoints();
    EXPECT_EQ(p[0]->getRecord().Coord[2], 0);
    EXPECT_EQ(p[1]->getRecord().Coord[2], 1);
}

TEST(Transformed3d, EveryTransformationActsOnTheStoredCurve) {
    for (int bands : {1, 2, 5}) {
        Transformed3d t;
        addSquare(t);
        // Each translation by j is applied to the stored curve, not to the previous band.
        for (int j = 1; j <= bands; ++j) t.SetTransformation(translation(0, 0, static_cast<float>(j)));
        t.Transform(false);
        const auto points = t.getPoints();
        // Every band adds its own 10 points and 8 triangles; Transform(false) adds no caps.
        EXPECT_EQ(points.size(), static_cast<std::size_t>(2 * 5 * bands));
        EXPECT_EQ(t.getFaces().size(), static_cast<std::size_t>(2 * 4 * bands));
        if (bands >= 2) {
            // Band 2 joins the curve at z + 1 to the curve at z + 2, with points of its own.
            EXPECT_EQ(points[10]->getRecord().Coord[2], 1);
            EXPECT_EQ(points[11]->getRecord().Coord[2], 2);
        }
    }
    // A second Transform rebuilds from scratch.
    Transformed3d t;
    addSquare(t);
    t.SetTransformation(translation(0, 0, 1));
    t.Transform(true);
    // Transforming twice must give 10 points, not 20, because the solid is rebuilt.
    t.Transform(true);
    EXPECT_EQ(t.getPoints().size(), 10u);
}

TEST(Transformed3d, WithoutSolidAndCopies) {
    Transformed3d empty;
    // With no solid, queries return zero, empty lists or false, and setters do nothing.
    EXPECT_EQ(empty.zmax(), 0);
    EXPECT_TRUE(empty.getPoints().empty());
    EXPECT_TRUE(empty.getFaces().empty());
    EXPECT_FALSE(empty.HideSurfaces());
    empty.SetAmbientCoefficients(1, 1, 1);  // no solid: nothing happens

    Matrix4 m = translation(0, 0, 1);
    Transformed3d t;
    addSquare(t);
    t.SetTransformation(m);
    m(4, 3) = 50;
    // SetTransformation copies the matrix, so the later edit does not reach transformation 1,
    // which is numbered from 1.
    EXPECT_EQ(t.transformation(1)(4, 3), 1);

    // Caps need a transformation and two curve points.
    Transformed3d noBands;
    addSquare(noBands);
    // Transform throws if there is no transformation or fewer than two curve points.
    EXPECT_THROW(noBands.Transform(true), kelvo::Error);
    Transformed3d onePoint;
    onePoint.AddCurvePoint(0, 0, 0);
    onePoint.SetTransformation(translation(0, 0, 1));
    EXPECT_THROW(onePoint.Transform(true), kelvo::Error);

    auto solid = std::make_shared<Solid3d>();
    t.setSolid(solid);
    EXPECT_EQ(t.getSolid(), solid);  // shared, not copied
}
