/*
 * Drives the extrusion builder and its helpers. Text input is validated with exactly one message
 * per failure, and the length and increment count become rings of 4x4 transformations. Extra
 * Rotate and Scale entries are spread over the subdivisions, and In, Out and Split place the slab.
 * The fixture installs a FakeMessageBox in SetUp and restores the default services in TearDown, so
 * each test sees only the messages it causes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "modeler/core/Extrusion.h"
#include "modeler/core/M3Ops.h"
#include "modeler/core/SweepBuilder.h"
#include "platform/Error.h"
#include "tests/modeler/core/SolidChecks.h"
#include "tests/support/Fakes.h"

using namespace kelvo::modeler;
using kelvo::platform::FakeMessageBox;

namespace {

using Outline = std::vector<std::array<float, 3>>;

// Counter-clockwise seen from +z, so its normal is +z.
const Outline kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

// The first point is added again to close the outline, so the unit square holds five points. The
// preview start further down averages all five: (0+1+1+0+0) / 5 = 0.4.
std::shared_ptr<Profile> closedProfile(const Outline& outline) {
    auto p = std::make_shared<Profile>();
    for (const auto& v : outline) p->addPointRecord(modelPoint(v[0], v[1], v[2]));
    p->addCPoint(p->getPoints().front());
    return p;
}

void expectOutward(const Transformed3d& t, const char* what) { checks::expectOutward(*t.getSolid(), what); }

void expectRange(const Transformed3d& t, int axis, float lo, float hi) {
    const auto& solid = *t.getSolid();
    float mn = 1e30f, mx = -1e30f;
    for (int32_t k = 1; k <= solid.pointCount(); ++k) {
        mn = std::min(mn, solid.pointAt(k).Coord[axis]);
        mx = std::max(mx, solid.pointAt(k).Coord[axis]);
    }
    EXPECT_NEAR(mn, lo, 1e-5);
    EXPECT_NEAR(mx, hi, 1e-5);
}

ExtrusionInput input(const std::string& length, const std::string& increments) {
    ExtrusionInput in;
    in.lengthText = length;
    in.incrementsText = increments;
    return in;
}

class ExtrusionTest : public ::testing::Test {
protected:
    void SetUp() override { kelvo::platform::services().setMessageBox(box); }
    void TearDown() override { kelvo::platform::services().restoreDefaults(); }
    std::shared_ptr<FakeMessageBox> box = std::make_shared<FakeMessageBox>();
};

}  // namespace

TEST_F(ExtrusionTest, ValidationMessages) {
    const std::string badLength = "Invalid Extrusion Length.  Value must be present and numeric.";
    const std::string badIncrement =
        "Invalid Extrusion Increment.  Value must be present and greater than or equal to 1.";
    struct Case { std::string length, increments; std::vector<std::string> entries; std::string message; };
    // "1,5" fails as non-numeric, and "1e39" parses but is out of range. An increment below 1,
    // such as 0.5, is rejected. With one Rotate entry, 9000 increments already exceed the
    // subdivision limit.
    const Case cases[] = {
        {"", "1", {}, badLength},
        {"abc", "1", {}, badLength},
        {"1,5", "1", {}, badLength},
        {"1e39", "1", {}, "Invalid Extrusion Length.  Value is out of range."},
        {"1", "", {}, badIncrement},
        {"1", "abc", {}, badIncrement},
        {"1", "0.5", {}, badIncrement},
        {"1", "40000", {}, "Invalid Extrusion Increment.  Too many subdivisions and transformations for one solid."},
        {"1", "9000", {"Rotate(1,2,3)"},
         "Invalid Extrusion Increment.  Too many subdivisions and transformations for one solid."},
        {"1", "1", {"Rotate(1,,3)"}, "Invalid Additional Transformation.  Each entry needs three numeric values: Rotate(1,,3)"},
        {"1", "1", {"Scale(1,5,2,3)"},
         "Invalid Additional Transformation.  Each entry needs three numeric values: Scale(1,5,2,3)"},
    };
    ExtrusionBuilder builder;
    ASSERT_TRUE(builder.initialize(closedProfile(kSquare)));
    for (const Case& c : cases) {
        ExtrusionInput in = input(c.length, c.increments);
        in.entries = c.entries;
        box->calls.clear();
        EXPECT_EQ(builder.extrude(in), nullptr) << c.length << "/" << c.increments;
        ASSERT_EQ(box->calls.size(), 1u);
        EXPECT_EQ(box->calls[0].text, c.message);
        EXPECT_EQ(box->calls[0].title, "Invalid Extrusion Input");
        EXPECT_EQ(box->calls[0].style, kelvo::platform::vbInformation);
    }
    // Failed attempts leave no extrusion on the builder, which still works afterwards. Spaces
    // around the numbers are accepted.
    EXPECT_EQ(builder.getExtrusion(), nullptr);
    EXPECT_NE(builder.extrude(input(" 1.5 ", "2")), nullptr);
}

TEST_F(ExtrusionTest, StepsAndRepetition) {
    struct Case { std::string length, increments; std::vector<float> rings; };
    // Rings are spaced length / increments apart, and their count is 1 plus (increments - 1)
    // rounded half to even. 1.4 gives one ring at 7 / 1.4 = 5; 2.5 gives 1 + round(1.5) = 3 rings
    // 2.4 apart; 3.5 gives 1 + round(2.5) = 3.
    const Case cases[] = {
        {"4", "1", {4}},
        {"6", "3", {2, 4, 6}},
        {"6", "2.5", {2.4f, 4.8f, 7.2f}},  // 1.5 rounds to 2 more copies: 1.2 L
        {"7", "1.4", {5}},
        {"6", "3.5", {6 / 3.5f, 12 / 3.5f, 18 / 3.5f}},  // 2.5 rounds to even: 2 more copies
    };
    for (const Case& c : cases) {
        ExtrusionBuilder builder;
        ASSERT_TRUE(builder.initialize(closedProfile(kSquare)));
        const auto t = builder.extrude(input(c.length, c.increments));
        ASSERT_TRUE(t);
        ASSERT_EQ(t->transformationCount(), static_cast<int>(c.rings.size())) << c.increments;
        // transformation is numbered from 1, and element (4, 3) holds that ring's z translation.
        for (std::size_t j = 0; j < c.rings.size(); ++j)
            EXPECT_NEAR(t->transformation(static_cast<int>(j) + 1)(4, 3), c.rings[j], 1e-5) << c.increments;
        // For this square each ring adds 8 faces, plus 2 for the ends, so 3 rings give 26.
        EXPECT_EQ(t->getFaces().size(), 8 * c.rings.size() + 2);
        expectOutward(*t, c.increments.c_str());
    }
}

TEST_F(ExtrusionTest, AdditionalEntriesAreDividedByTheSubdivisions) {
    auto entry = parseTransformationEntry("Rotate( 0 , 1.5 ,0)");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->kind, "Rotate");
    EXPECT_EQ(entry->y, 1.5f);
    EXPECT_EQ(formatTransformationEntry("Translate", "1", "2", "3"), "Translate(1,2,3)");

    // Length 6 over 3 subdivisions divides each entry by 3. The translation becomes 2, the Y
    // rotation 1.5 / 3 = 0.5 radians, and the scale 2 / 3.
    const auto steps = extrusionStepList(0, 0, 6, 3, {*entry, {"Scale", 2, 3, 4}, {"Shear", 1, 1, 1}});
    ASSERT_EQ(steps.size(), 5u);  // translation, X, Y, Z rotations, scale; unknown kinds add nothing
    EXPECT_EQ(steps[0](4, 3), 2);
    EXPECT_FLOAT_EQ(steps[2](3, 1), std::sin(0.5f));
    EXPECT_FLOAT_EQ(steps[4](1, 1), 2.0f / 3);  // divided, not the s-th root
    EXPECT_EQ(accumulatedTransformations(steps, 3).size(), 15u);

    ExtrusionBuilder builder;
    ASSERT_TRUE(builder.initialize(closedProfile(kSquare)));
    ExtrusionInput in = input("6", "3");
    // The empty entry adds no steps. The Rotate entry gives a translation plus three rotations, 4
    // steps per subdivision, so 3 subdivisions make 12 rings.
    in.entries = {"Rotate(0,1.5,0)", ""};
    const auto t = builder.extrude(in);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->transformationCount(), 12);
    // The running products: ring j is ring j - 1 moved by M(j).
    for (int j = 2; j <= 12; ++j) {
        Matrix4 next;
        // The builder's four steps per subdivision match the first four of steps, since there is
        // no scale here, so ring j's step is steps[(j - 1) % 4]. Only the z translation is
        // compared.
        M3Ops::multiplyMatrix(next, t->transformation(j - 1), steps[static_cast<std::size_t>((j - 1) % 4)]);
        EXPECT_NEAR(next(4, 3), t->transformation(j)(4, 3), 1e-5) << j;
    }
}

TEST_F(ExtrusionTest, OrientationsBuildTheSameSlabFacingOut) {
    const auto profile = closedProfile(kSquare);
    const auto before = profile->getPoints();
    struct Case { ExtrudeOrientation o; const char* length; float lo, hi; };
    // In and Split give the same range for 6 and -6. Out puts the slab on -6..0, and Split centres
    // it on z = 0. Each non-flat case holds 1 x 1 x 6 = 6 of volume.
    const Case cases[] = {
        {ExtrudeOrientation::In, "6", 0, 6},     {ExtrudeOrientation::In, "-6", 0, 6},
        {ExtrudeOrientation::Out, "6", -6, 0},   {ExtrudeOrientation::Split, "6", -3, 3},
        {ExtrudeOrientation::Split, "-6", -3, 3},
        // A length of 0 is taken: a flat solid whose rings coincide.
        {ExtrudeOrientation::In, "0", 0, 0},     {ExtrudeOrientation::Out, "0", 0, 0},
        {ExtrudeOrientation::Split, "0", 0, 0},
    };
    for (const Case& c : cases) {
        ExtrusionBuilder builder;
        ASSERT_TRUE(builder.initialize(profile));
        ExtrusionInput in = input(c.length, "2");
        in.orientation = c.o;
        const auto t = builder.extrude(in);
        ASSERT_TRUE(t);
        expectRange(*t, 2, c.lo, c.hi);
        if (c.hi == c.lo) {
            // Coincident rings enclose nothing, so the volume is exactly 0 and the outward check
            // is not applied.
            EXPECT_EQ(checks::signedVolume(*t->getSolid()), 0) << "flat";
            continue;
        }
        expectOutward(*t, c.length);
        EXPECT_NEAR(checks::signedVolume(*t->getSolid()), 6, 1e-4) << c.length;
    }
    // The point list copied before the loop still matches, so no orientation altered the shared
    // profile.
    EXPECT_EQ(profile->getPoints(), before);  // Out reversed a copy only
    EXPECT_TRUE(box->calls.empty());
}

TEST_F(ExtrusionTest, NormalsFromTheWholeOutline) {
    // Drawn on a floor-parallel plane: extrudes along y, no conversion message.
    ExtrusionValues v;
    v.length = 2;
    const auto floor = buildSweptSolid({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, v);
    expectRange(*floor, 1, 0, 2);
    expectOutward(*floor, "floor");
    // An L shape whose first corner is concave.
    const Outline ell = {{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 2 - 2}, {2, 0, 0}, {2, 1, 0}};
    const auto concave = buildSweptSolid(ell, v);
    expectRange(*concave, 2, 0, 2);
    EXPECT_NEAR(checks::signedVolume(*concave->getSolid()), 3 * 2, 1e-4);  // not inside out
    // A tilted plane.
    const auto tilted = buildSweptSolid({{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}}, v);
    expectOutward(*tilted, "tilted");
    EXPECT_TRUE(box->calls.empty());

    // Collinear points throw from the low-level builder, while initialize turns the same outline
    // into a false result and one message.
    EXPECT_THROW(buildSweptSolid({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, v), kelvo::Error);
    ExtrusionBuilder builder;
    EXPECT_FALSE(builder.initialize(closedProfile({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}})));
    ASSERT_EQ(box->calls.size(), 1u);
    EXPECT_EQ(box->calls[0].text, "Profile is of un-extrudable shape.  Please redraw or alter profile.");
    EXPECT_EQ(box->calls[0].title, "Unable to Extrude Profile");
    EXPECT_FALSE(builder.initialize(nullptr));
    EXPECT_EQ(box->calls[1].title, "Extrusion Error");
}

TEST(SweepBuilder, PlacingAndColouring) {
    ExtrusionValues v;
    v.length = 1;
    auto solid = buildSweptSolid(kSquare, v);
    Matrix4 move;
    M3Ops::translationMatrix(move, 10, 0, 0);
    placeSolid(*solid, move);
    expectRange(*solid, 0, 10, 11);
    // Colours are read with red in the low byte. 0x0000FF gives ambient red 1 and blue 0, and
    // 0xFF0000 gives diffuse blue 1.
    setSurface(*solid, Surface::fromColors(0x0000FF, 0xFF0000, 0.25f, 8));
    // Face 0 gets the default surface, whose ambient green is 0.5, while face 1 keeps the colours
    // set above.
    setFaceSurface(*solid->getFaces()[0], Surface{});
    const auto& red = *solid->getFaces()[1];
    EXPECT_EQ(red.AmbientKr, 1);
    EXPECT_EQ(red.AmbientKb, 0);
    EXPECT_EQ(red.DiffuseKb, 1);
    EXPECT_EQ(red.SpecularN, 8);
    EXPECT_EQ(solid->getFaces()[0]->AmbientKg, 0.5f);  // left for the rider's colour
}

TEST_F(ExtrusionTest, SurfaceCoefficients) {
    ExtrusionBuilder builder;
    ASSERT_TRUE(builder.initialize(closedProfile(kSquare)));
    auto t = builder.extrude(input("1", "1"));
    for (const auto& f : t->getFaces()) {
        EXPECT_EQ(f->AmbientKg, 0.5f);
        EXPECT_EQ(f->DiffuseKb, 0.5f);
        EXPECT_EQ(f->SpecularK, 0.5f);
        EXPECT_EQ(f->SpecularN, 50);
    }
    ExtrusionInput in = input("1", "1");
    in.surface.ambientColor = 0x00FFFF;  // the initial yellow
    in.surface.specularKPercent = 37;
    in.surface.specularN = 12;
    t = builder.extrude(in);
    const auto& f = *t->getFaces()[0];
    // Channels are divided by 256, so 255 gives 255 / 256 rather than 1. The diffuse stays at its
    // 0.5 default, and 37 percent becomes 0.37.
    EXPECT_EQ(f.AmbientKr, 255.0f / 256);
    EXPECT_EQ(f.AmbientKg, 255.0f / 256);
    EXPECT_EQ(f.AmbientKb, 0);
    EXPECT_EQ(f.DiffuseKr, 0.5f);
    EXPECT_EQ(f.SpecularK, 0.37f);
    EXPECT_EQ(f.SpecularN, 12);

    float x, y, z;
    builder.previewStart(x, y, z);
    EXPECT_FLOAT_EQ(x, 0.4f);  // the closing repetition counts like any point
    EXPECT_FLOAT_EQ(y, 0.4f);
}

TEST_F(ExtrusionTest, CommandRunsTheDialogPerProfile) {
    int shown = 0;
    // The second call returns no solid, so that profile adds nothing.
    auto extrudeAll = [&](ExtrusionBuilder& b) { return ++shown == 2 ? nullptr : b.extrude(input("1", "1")); };
    // With no profiles a message is shown and the callback never runs.
    EXPECT_TRUE(extrudeSelectedProfiles({}, extrudeAll).empty());
    ASSERT_EQ(box->calls.size(), 1u);
    EXPECT_EQ(box->calls[0].text,
              "Unable to extrude since no profiles were selected.  Please select profile before extruding.");
    EXPECT_EQ(shown, 0);

    const auto added = extrudeSelectedProfiles(
        {closedProfile(kSquare), closedProfile(kSquare), closedProfile({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}),
         closedProfile(kSquare)},
        extrudeAll);
    // The callback runs for profiles 1, 2 and 4. The second returns null, and the flat third is
    // refused before the callback, which leaves two solids.
    EXPECT_EQ(shown, 3);  // the flat profile never reaches the dialog
    EXPECT_EQ(added.size(), 2u);

    // A failure while a profile is handled ends the command.
    shown = 0;
    const auto stopped = extrudeSelectedProfiles({closedProfile(kSquare), closedProfile(kSquare)},
                                                 [&](ExtrusionBuilder&) -> std::shared_ptr<Transformed3d> {
                                                     ++shown;
                                                     // The raised error ends the command at the first
                                                     // profile, and no solid is kept. The last message is
                                                     // the un-extrudable one.
                                                     kelvo::raise(6, "test", "Overflow");
                                                 });
    EXPECT_TRUE(stopped.empty());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(box->calls.back().text, "Profile is of un-extrudable shape.  Please redraw or alter profile.");
}

TEST(TransformationList, UpAndDownWrapAround) {
    TransformationList list;
    // Empty entries are not added.
    for (const char* e : {"a", "", "b", "c"}) list.add(e);
    ASSERT_EQ(list.entries(), (std::vector<std::string>{"a", "b", "c"}));
    list.select(0);
    // Moving the first entry up wraps it to the end, and the selection follows it to index 2.
    // Moving it down from the end wraps it back to 0.
    list.moveUp();
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(list.selected(), 2);
    list.moveDown();
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.selected(), 0);
    list.select(1);
    list.moveDown();
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"a", "c", "b"}));
    list.select(-1);
    list.moveUp();
    list.remove();
    EXPECT_EQ(list.entries().size(), 3u);
    list.select(0);
    list.remove();
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"c", "b"}));
}
