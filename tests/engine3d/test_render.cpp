// A mesh file written byte by byte goes through the whole frame: load, paint, place, cull,
// view, clip, sort and draw; the pixels show what was drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "MeshBytes.h"
#include "engine3d/Math3D.h"
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "engine3d/ScenePass.h"
#include "engine3d/Values.h"
#include "platform/Color.h"
#include "platform/draw/Picture.h"
#include "tests/engine3d/DrawWith.h"

using kelvo::engine::testing::drawWith;

namespace {

using namespace kelvo::engine;
namespace fs = std::filesystem;

using RenderTest = TempFolderTest;

TEST_F(RenderTest, LoadedMeshIsCulledSortedLitAndDrawn) {
    MeshBytes file;
    file.i32(5);
    // 1: the near square at z = 0, marked for painting; its first corner is (-1, -1, 0).
    file.points({-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}).i32(1).face({1, 2, 3, 4}, 0.5f, 0.5f, 0.5f, 0.5f, 2);
    // 2: a larger blue square behind it at z = -5.
    file.points({-3, -3, -5, 3, -3, -5, 3, 3, -5, -3, 3, -5}).i32(1).face({1, 2, 3, 4}, 0, 0, 1);
    // 3: a square to the right wound away from the eye.
    file.points({3, -1, 0, 3, 1, 0, 5, 1, 0, 5, -1, 0}).i32(1).face({1, 2, 3, 4}, 1, 1, 1);
    // 4: a huge square far beyond the cull distance.
    file.points({-400, -400, -300, 400, -400, -300, 400, 400, -300, -400, 400, -300}).i32(1).face({1, 2, 3, 4}, 1, 0, 0);
    // 5: faces with too few corners.
    file.points({0, 0, 1, 1, 0, 1}).i32(2).face({}, 1, 1, 1).face({1, 2}, 1, 1, 1);
    file.save(dir / "scene.xqm");

    OrbrinMeshIOClient reader;
    const auto solids = reader.OpenFile((dir / "scene").string());
    ASSERT_EQ(solids.size(), 5u);
    FaceColorSel paint;
    paint.initialize(std::make_shared<std::vector<kelvo::ObjectRef>>(std::vector<kelvo::ObjectRef>{
        std::make_shared<CSingle>(0.25f), std::make_shared<CSingle>(0.5f), std::make_shared<CSingle>(0.0f)}));
    Mesh mesh;
    for (const auto& s : solids) {
        ASSERT_EQ(s->execute(paint, nullptr), 0);
        mesh.addSolid(s);
    }

    // The eye at (0, 0, 10), 20 pixels to the unit, the origin in the middle.
    const Matrix4 frame = OrbitView{.distance = 10, .azimuth = float(M_PI / 2), .pixelsPerUnit = 20, .centreX = 100,
                                    .centreY = 100}
                              .toScreen();

    const Matrix4 unmoved = Matrix4::identity();
    mesh.place(&unmoved, 0, 0, 10, true);
    mesh.view(frame, true, 10);

    auto light = std::make_shared<kelvo::LightSource>();
    light->initialize(-1, -1, 10, 100, 100, 100);  // straight above the near square's first corner
    light->Rmin = 10;                              // attenuation 1 there
    kelvo::platform::Picture pic(200, 200);
    pic.cls();
    pic.setFillStyle(kelvo::platform::vbFSSolid);
    int32_t r = -1, g = -1, b = -1;
    mesh.draw(drawWith(pic, {light}, 50, 0, 0, 10, false, true, true, r, g, b));

    // Diffuse 25/50/0, specular 0.5 (10/sqrt(102))^2 * 100 = 49.02, ambient 50 x (0.25, 0.5, 0),
    // each step rounded half to even, then the fade sqrt(102) / 190 x 1.13 = 0.0600655.
    EXPECT_EQ(pic.pixel(100, 100), kelvo::platform::rgb(81, 117, 46));
    const uint32_t behind = pic.pixel(130, 100);  // the blue square around the near one
    EXPECT_EQ(kelvo::platform::redOf(behind), 0);
    EXPECT_EQ(kelvo::platform::greenOf(behind), 0);
    EXPECT_GT(kelvo::platform::blueOf(behind), 0);
    EXPECT_EQ(pic.pixel(170, 100), 0xFFFFFFu);  // back face skipped
    EXPECT_EQ(pic.pixel(5, 5), 0xFFFFFFu);      // the far square was culled
    EXPECT_TRUE(solids[3]->isCulled());
    EXPECT_EQ(mesh.solids().back(), solids[0]);  // drawn last: nearest
}

}  // namespace
