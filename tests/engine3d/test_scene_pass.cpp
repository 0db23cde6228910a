// The scene pass's contract: every picture starts from fresh culled marks and leaves no point
// transformed, counted draws offer only the first faces, forced colours reach every object,
// the backdrop comes first and the rest is drawn far to near, hidden objects reach the screen undrawn.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine3d/Math3D.h"
#include "engine3d/Mesh.h"
#include "engine3d/ScenePass.h"
#include "engine3d/Walls.h"
#include "platform/Color.h"
#include "platform/draw/Picture.h"

namespace {

using namespace kelvo::engine;
using kelvo::platform::blueOf;
using kelvo::platform::greenOf;
using kelvo::platform::redOf;

// Squares of side 2 in the plane z = 0, facing the eye on +z, centred at x = centres[k].
std::shared_ptr<Solid3d> squares(std::initializer_list<float> centres, float r, float g, float b) {
    auto s = std::make_shared<Solid3d>();
    int32_t first = 1;
    for (float x : centres) {
        s->addPoints({x - 1, -1, 0, x + 1, -1, 0, x + 1, 1, 0, x - 1, 1, 0});
        s->AddFace({first, first + 1, first + 2, first + 3});
        first += 4;
    }
    s->SetAmbientCoefficients(r, g, b);
    return s;
}

Matrix4 translation(float x, float y, float z) {
    Matrix4 m;
    M3Ops::translationMatrix(m, x, y, z);
    return m;
}

// A 200 x 200 picture seen from (0, 0, 10), 20 pixels to the unit, the origin in the middle.
struct PassTest : ::testing::Test {
    kelvo::platform::Picture pic{200, 200};
    ScenePass pass{pic};

    PassTest() {
        pass.setView(OrbitView{.distance = 10, .azimuth = float(M_PI / 2), .pixelsPerUnit = 20, .centreX = 100,
                               .centreY = 100});
        pic.setBackColor(0);
        pic.setFillStyle(kelvo::platform::vbFSSolid);
        clear();
    }
    void clear() { pic.cls(); }
    uint32_t at(float x, float y) const { return pic.pixel(int(100 + 20 * x), int(100 - 20 * y)); }
};

TEST_F(PassTest, EveryPictureStartsFromFreshMarksAndLeavesNoPointTransformed) {
    auto square = squares({0}, 0.5f, 0.5f, 0.5f);
    SceneContent content;
    content.items = {{square, translation(0, 0, 20)}};  // behind the eye: culled and clipped

    EXPECT_EQ(pass.render(content), 0);
    EXPECT_EQ(at(0, 0), 0u);

    // Faces culled in the last picture must move again, and points projected there must be
    // projected anew at the new place.
    for (float x : {2.0f, -2.0f}) {
        SCOPED_TRACE(x);
        clear();
        content.items = {{square, translation(x, 0, 0)}};
        EXPECT_EQ(pass.render(content), 1);
        EXPECT_NE(at(x, 0), 0u);
        EXPECT_EQ(at(-x, 0), 0u);
        EXPECT_EQ(at(0, 0), 0u);
        for (int32_t k = 1; k <= square->pointCount(); ++k) EXPECT_FALSE(square->hasTransformedPoint(k));
    }
}

TEST_F(PassTest, CountedDrawsOfferOnlyTheFirstFaces) {
    struct Case {
        std::optional<float> count;
        bool left, right;
    };
    for (const Case& c : {Case{std::nullopt, true, true}, Case{1, true, false}, Case{0, true, false},
                          Case{2, true, true}, Case{7, true, true}}) {
        SCOPED_TRACE(c.count ? *c.count : -1);
        clear();
        ScenePass::Options options;
        options.countedFaces = c.count;
        pass.setOptions(options);
        SceneContent content;
        content.items = {{squares({-2, 2}, 0.5f, 0.5f, 0.5f), Matrix4::identity()}};
        pass.render(content);
        EXPECT_EQ(at(-2, 0) != 0, c.left);
        EXPECT_EQ(at(2, 0) != 0, c.right);
    }
}

TEST_F(PassTest, ForcedColoursReachEveryObjectAndMinusOneKeepsTheFacesOwn) {
    SceneContent content;
    content.items = {{squares({-2}, 0, 0, 0.5f), Matrix4::identity()},
                     {squares({2}, 0, 0, 0.5f), Matrix4::identity()}};
    pass.render(content);
    for (float x : {-2.0f, 2.0f}) {
        EXPECT_EQ(greenOf(at(x, 0)), 0);
        EXPECT_GT(blueOf(at(x, 0)), 0);
    }

    // Green forced, red left at -1: a forcing draw turns the -1 into 0 and the next object
    // must still see the channels as the caller gave them.
    clear();
    ScenePass::Options options;
    options.forcedRed = -1;
    options.forcedGreen = 150;
    options.forcedBlue = -1;
    pass.setOptions(options);
    pass.render(content);
    for (float x : {-2.0f, 2.0f}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(redOf(at(x, 0)), 0);
        EXPECT_GT(greenOf(at(x, 0)), 100);
        EXPECT_GT(blueOf(at(x, 0)), 0);  // the face's own ambient part is still added
    }
}

TEST_F(PassTest, BackdropFirstThenFarToNearWhateverTheListOrder) {
    auto backdrop = squares({0}, 0.5f, 0, 0);  // red, nearest of all, yet drawn first
    auto nearGreen = squares({0.5f}, 0, 0.5f, 0);
    auto farBlue = squares({0}, 0, 0, 0.5f);
    SceneContent content;
    content.backdrop = {{backdrop, translation(0, 0, 2)}};
    content.items = {{nearGreen, translation(0, 0, 1)}, {farBlue, Matrix4::identity()}};
    EXPECT_EQ(pass.render(content), 2);
    EXPECT_GT(greenOf(at(0.25f, 0)), 0);  // the near square covers the far one
    EXPECT_GT(blueOf(at(-0.75f, 0)), 0);  // the far one shows beside it
    EXPECT_EQ(redOf(at(-0.75f, 0)), 0);   // and both cover the backdrop
}

TEST_F(PassTest, HiddenObjectsReachTheScreenButAreNeitherSortedNorDrawn) {
    auto shown = squares({0}, 0.5f, 0.5f, 0.5f);
    auto hidden = squares({0}, 0.5f, 0, 0);
    SceneContent content;
    content.items = {{shown, translation(-2, 0, 0)}};
    content.hidden = {{hidden, translation(2, 0, 0)}};
    EXPECT_EQ(pass.render(content), 1);
    EXPECT_NE(at(-2, 0), 0u);
    EXPECT_EQ(at(2, 0), 0u);
    // Its corners stand where a drawn square's would: (1, -1) to (3, 1) in the world.
    const kelvo::PointRecord first = hidden->getPointRecord(1), third = hidden->getPointRecord(3);
    EXPECT_NEAR(first.Trans[0], 120, 0.01);
    EXPECT_NEAR(first.Trans[1], 120, 0.01);
    EXPECT_NEAR(third.Trans[0], 160, 0.01);
    EXPECT_NEAR(third.Trans[1], 80, 0.01);
    for (int32_t k = 1; k <= hidden->pointCount(); ++k) EXPECT_FALSE(hidden->hasTransformedPoint(k));
}

TEST_F(PassTest, TrailsEnterTheSortAsTheirVisibleWallsAndCulledMeshesStayOut) {
    auto trail = std::make_shared<WallSegment>();
    trail->initialize(kelvo::platform::rgb(0, 200, 0), 1, 3, 0, std::make_shared<SolidBehavior>());
    trail->addFixedSegment(-3, 0);  // one wall across the view, standing on y = 0
    trail->addFixedSegment(-3, -4);
    auto hidden = std::make_shared<Mesh>();
    hidden->addSolid(squares({0}, 0.5f, 0.5f, 0.5f));
    Matrix4 behind = translation(0, 0, 30);

    SceneContent content;
    content.items = {{trail, Matrix4::identity()}, {hidden, behind}};
    // Two walls with length; the third, just started, has none; the mesh behind the eye is out.
    EXPECT_EQ(pass.render(content), 2);
    EXPECT_NE(at(0, 0.5f), 0u);
}

// A trail views its walls as it places them; a collect rule that leaves them out of the sort
// must still leave no point marked, or the next picture would not move them.
TEST_F(PassTest, WallsViewedButLeftOutOfTheSortMoveAgainInTheNextPicture) {
    auto trail = std::make_shared<WallSegment>();
    trail->initialize(kelvo::platform::rgb(0, 200, 0), 1, 3, 0, std::make_shared<SolidBehavior>());
    trail->addFixedSegment(-3, 0);

    SceneContent content;
    content.items = {{trail, Matrix4::identity()}};
    content.collect = [](const Object3DRef&, std::vector<Object3DRef>&) {};
    EXPECT_EQ(pass.render(content), 0);
    EXPECT_EQ(at(0, 0.5f), 0u);
    for (const auto& wall : trail->walls()) EXPECT_FALSE(wall->hasTransformedPoints());

    content.collect = nullptr;
    content.items = {{trail, translation(0, -2, 0)}};
    EXPECT_EQ(pass.render(content), 1);
    EXPECT_NE(at(0, -1.5f), 0u);
    EXPECT_EQ(at(0, 0.5f), 0u);
}

TEST(ScenePassLights, FittedToTheNearestAndFarthestFaceOfTheTargets) {
    auto nearSquare = squares({0}, 1, 1, 1);
    auto farSquare = squares({0}, 1, 1, 1);
    farSquare->transform(translation(0, 0, -8), Slot::Coord, Slot::Coord);
    kelvo::LightSource light;
    light.initialize(0, 0, 2, 255, 255, 255);
    ScenePass::fitLight(light, {nearSquare.get(), farSquare.get()});
    // Distances run to the corners: sqrt(1 + 1 + 4) near, sqrt(1 + 1 + 100) far.
    EXPECT_FLOAT_EQ(light.Rmin, std::sqrt(6.0f));
    EXPECT_FLOAT_EQ(light.Kdist, std::sqrt(102.0f) - 2 * std::sqrt(6.0f));

    ScenePass::fitLight(light, {});
    EXPECT_FLOAT_EQ(light.Rmin, 1e30f);
}

// What a picture shifts, fits and tints is its own: the caller's lights and the objects' tint
// queues are as they were, and the next picture without those options draws as before.
TEST_F(PassTest, ShiftFittingAndTintBelongToThePicture) {
    auto light = std::make_shared<kelvo::LightSource>();
    light->initialize(0, 0, 2, 255, 255, 255);
    light->Rmin = 7;
    light->Kdist = 9;
    auto plain = std::make_shared<Mesh>(), tinted = std::make_shared<Mesh>();
    plain->addSolid(squares({-2}, 0.5f, 0.5f, 0.5f));
    tinted->addSolid(squares({2}, 0.5f, 0.5f, 0.5f));
    auto outline = std::make_shared<VisualTransformer>();
    outline->initialize(0xFFFFFF, 0xFFFFFF, kelvo::platform::vbSolid, kelvo::platform::vbFSTransparent);

    SceneContent content;
    content.items = {{plain, std::nullopt}, {tinted, std::nullopt, outline}};
    content.lightTargets = {plain.get()};
    pass.setLights({light});
    ScenePass::Options options;
    options.useCoord2 = false;
    options.lightShift = {{5, -3}};
    pass.setOptions(options);
    EXPECT_EQ(pass.render(content), 2);
    EXPECT_NE(at(-2, 0), 0u);
    EXPECT_EQ(at(2, 0), 0u);  // drawn in outline: the middle stays empty
    EXPECT_NE(at(3, 0), 0u);

    EXPECT_FLOAT_EQ(light->Rmin, 7);
    EXPECT_FLOAT_EQ(light->Kdist, 9);
    EXPECT_FLOAT_EQ(light->X2, 0);
    EXPECT_TRUE(tinted->visualTransformers().empty());
    const kelvo::LightSource& used = *pass.frameLights().front();
    EXPECT_FLOAT_EQ(used.Rmin, std::sqrt(6.0f));  // to the nearest corners of the square at x = -2
    EXPECT_FLOAT_EQ(used.X2, 5);
    EXPECT_FLOAT_EQ(used.z2, -1);

    clear();
    content.items[1].tint = nullptr;
    content.lightTargets.clear();
    options.lightShift.reset();
    pass.setOptions(options);
    pass.render(content);
    EXPECT_NE(at(2, 0), 0u);
    EXPECT_EQ(pass.frameLights().front(), light);  // nothing to shift or fit: the caller's lights
}

}  // namespace
