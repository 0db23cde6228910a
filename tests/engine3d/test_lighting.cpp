#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine3d/Solid3d.h"
#include "platform/Color.h"
#include "platform/draw/Picture.h"
#include "tests/engine3d/DrawWith.h"

using kelvo::engine::testing::drawWith;

namespace {

using namespace kelvo::engine;
using kelvo::platform::rgb;

// A triangle in the x/y plane at the origin, facing +z, with Coord2 = Coord.
struct Triangle {
    std::shared_ptr<Solid3d> solid = std::make_shared<Solid3d>();
    std::shared_ptr<Face3d> face;
    explicit Triangle(float size = 1) {
        solid->addPoints({0, 0, 0, size, 0, 0, 0, size, 0});
        face = solid->AddFace({1, 2, 3});
        for (int k = 1; k <= 3; ++k) {
            auto r = solid->getPointRecord(k);
            std::copy(r.Coord, r.Coord + 4, r.Coord2);
            solid->setPointRecord(k, r);
        }
    }
};

std::shared_ptr<kelvo::LightSource> lightAt(float x, float y, float z, float kdist, float rmin) {
    auto l = std::make_shared<kelvo::LightSource>();
    l->initialize(x, y, z, 100, 100, 100);
    l->Kdist = kdist;
    l->Rmin = rmin;
    return l;
}

TEST(Lighting, LightsThatMustAddNothing) {
    Triangle t;
    t.face->AmbientKr = 0.5f;
    t.face->DiffuseKr = 1;
    t.face->SpecularK = 0.5f;
    t.face->SpecularN = 2;
    const uint32_t unlit = t.face->litColor({}, 200, 0, 0, 10, false, true, 0, 0, 0);
    struct Case {
        const char* what;
        std::shared_ptr<kelvo::LightSource> light;
    } cases[] = {
        {"behind the face", lightAt(0, 0, -10, 0, 10)},
        {"zero attenuation denominator", lightAt(0, 0, 10, -10, 10)},
        {"at the first corner", lightAt(0, 0, 0, 0, 10)},
    };
    for (const auto& c : cases) EXPECT_EQ(t.face->litColor({c.light}, 200, 0, 0, 10, false, true, 0, 0, 0), unlit) << c.what;
    EXPECT_NE(t.face->litColor({lightAt(0, 0, 10, 0, 10)}, 200, 0, 0, 10, false, true, 0, 0, 0), unlit);

    // The shifted position is used only when asked for.
    auto shifted = lightAt(0, 0, -10, 0, 10);
    shifted->ShiftLightSource(0, 20);
    EXPECT_EQ(t.face->litColor({shifted}, 200, 0, 0, 10, false, true, 0, 0, 0), unlit);
    EXPECT_NE(t.face->litColor({shifted}, 200, 0, 0, 10, true, true, 0, 0, 0), unlit);
}

TEST(Lighting, SpecularSignFollowsTheExponentAndFarFacesGoBlack) {
    Triangle t;
    t.face->AmbientKr = 0.5f;
    t.face->SpecularK = 0.1f;
    // Light straight above the first corner, eye below the plane: R.V = -0.5.
    const auto light = lightAt(0, 0, 10, 0, 10);
    const float ex = float(std::sqrt(0.75) * 10), ez = -5;
    // Ambient 100, faded by 10 x 1.13 / 190: 94; an odd exponent takes 0.0125 x 100 first.
    t.face->SpecularN = 30;
    EXPECT_EQ(t.face->litColor({light}, 200, ex, 0, ez, false, true, 0, 0, 0), rgb(94, 0, 0));
    t.face->SpecularN = 3;
    EXPECT_EQ(t.face->litColor({light}, 200, ex, 0, ez, false, true, 0, 0, 0), rgb(93, 0, 0));

    // At 0.9 of the cull distance the fade (1.017) clamps to 1: black whatever the light.
    t.face->AmbientKr = t.face->AmbientKg = t.face->AmbientKb = 1;
    EXPECT_EQ(t.face->litColor({light}, 200, 0, 0, 171, false, true, 255, 255, 255), 0u);
}

TEST(Lighting, SmallSpecularTermsRoundAsWritten) {
    // R.V = -0.5 as above. The term 100 x k x (-0.5)^n goes to every channel, rounded: a term
    // under a half must vanish and one of a half or more must count. Red adds the ambient 100,
    // all fade by 0.0595; green and blue keep what is left of the term (never below 0).
    Triangle t;
    t.face->AmbientKr = 0.5f;
    const auto light = lightAt(0, 0, 10, 0, 10);
    const float ex = float(std::sqrt(0.75) * 10), ez = -5;
    struct Case {
        float n, k;
        int red, others;
    } cases[] = {
        {30, 0.1f, 94, 0},  // 1e-10: nothing
        {9, 1, 94, 0},      // -0.195: nothing
        {7, 1, 93, 0},      // -0.78: one less
        {8, 4, 96, 2},      // +1.56: two more
        {2, 0.02f, 94, 0},  // just under +0.5: nothing
        {2, 0.06f, 95, 1},  // just under +1.5: one more
        {1, 0.01f, 94, 0},  // the power of one is the base itself: -0.5 rounds to 0
        {0, 0.01f, 95, 1},  // the power of zero is 1: one more
    };
    for (const auto& c : cases) {
        t.face->SpecularN = c.n;
        t.face->SpecularK = c.k;
        EXPECT_EQ(t.face->litColor({light}, 200, ex, 0, ez, false, true, 0, 0, 0), rgb(c.red, c.others, c.others))
            << "n " << c.n << ", k " << c.k;
    }
}

TEST(Lighting, ForcedColourCountsAndOffPictureFaces) {
    Triangle t(20);
    Matrix4 toScreen = Matrix4::identity();
    toScreen(4, 1) = 5;
    toScreen(4, 2) = 5;
    t.solid->Culled(false);
    t.solid->setIsCulled(false);
    t.solid->transform(toScreen, Slot::Coord, Slot::Trans);
    t.face->AmbientKg = 1;
    auto noFade = std::make_shared<SolidBehavior>();
    noFade->setCullDistance(1e9f);
    t.solid->setSolidBehavior(noFade);
    kelvo::platform::Picture pic(40, 40);
    pic.setFillStyle(kelvo::platform::vbFSSolid);

    int32_t r = 255, g = -1, b = -1;
    t.solid->draw(drawWith(pic, {}, 100, 0, 0, 0, false, false, true, r, g, b));
    EXPECT_EQ(pic.pixel(8, 8), rgb(255, 100, 0));  // negative channels of a forced colour count as 0

    // A culled solid draws nothing and keeps its transformed marks.
    t.solid->setIsCulled(true);
    pic.cls();
    t.solid->draw(drawWith(pic, {}, 100, 0, 0, 0, false, true, true, r, g, b));
    EXPECT_EQ(pic.pixel(8, 8), 0xFFFFFFu);
    EXPECT_TRUE(t.solid->hasTransformedPoint(1));

    // Wholly left of the picture: not drawn. A corner exactly on the right edge counts as in,
    // though no pixel shows; a drawn face leaves its colour as the picture's FillColor.
    for (auto [dx, drawn] : {std::pair{-30.0f, false}, {35.0f, true}}) {
        Triangle moved(20);
        Matrix4 m = Matrix4::identity();
        m(4, 1) = dx;
        m(4, 2) = 5;
        moved.solid->Culled(false);
        moved.solid->setIsCulled(false);
        moved.solid->transform(m, Slot::Coord, Slot::Trans);
        kelvo::platform::Picture small(35, 40);
        small.setFillColor(0x123456);
        int32_t fr = 1, fg = 2, fb = 3;
        moved.solid->draw(drawWith(small, {}, 200, 0, 0, 0, false, false, true, fr, fg, fb));
        EXPECT_EQ(small.fillColor() != 0x123456u, drawn) << dx;
    }
}

}  // namespace
