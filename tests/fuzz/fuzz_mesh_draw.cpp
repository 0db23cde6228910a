// What the game's mesh reader accepts can be placed, culled, lit and drawn: the whole frame of a
// loaded mesh, on a small picture. Numbers too large to draw raise the engine's errors.
#include <cmath>

#include "engine3d/Math3D.h"
#include "engine3d/Mesh.h"
#include "engine3d/ScenePass.h"
#include "engine3d/MeshIO.h"
#include "platform/Error.h"
#include "platform/draw/Picture.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/Fakes.h"
#include "tests/engine3d/DrawWith.h"

using kelvo::engine::testing::drawWith;

using namespace kelvo::engine;

KELVO_FUZZ_TARGET(mesh_draw) {
    kelvo::fuzz::prepare();
    std::vector<Solid3dRef> solids;
    try {
        solids = OrbrinMeshIOClient::parse({data, size}, "fuzz");
    } catch (const kelvo::Error&) {
        return 0;
    }
    static kelvo::platform::Picture pic(64, 48);
    static const Matrix4 frame =
        OrbitView{.distance = 10, .azimuth = float(M_PI / 2), .pixelsPerUnit = 8, .centreX = 32, .centreY = 24}
            .toScreen();
    Mesh mesh;
    for (const auto& s : solids) mesh.addSolid(s);
    auto light = std::make_shared<kelvo::LightSource>();
    light->initialize(-1, -1, 10, 100, 100, 100);
    light->Rmin = 10;
    try {
        pic.cls();
        pic.setFillStyle(kelvo::platform::vbFSSolid);
        const Matrix4 unmoved = Matrix4::identity();
        mesh.place(&unmoved, 0, 0, 10, true);
        mesh.view(frame, true, 10);
        int32_t r = -1, g = -1, b = -1;
        mesh.draw(drawWith(pic, {light}, 50, 0, 0, 10, false, true, true, r, g, b));
    } catch (const kelvo::Error&) {
    } catch (const kelvo::platform::ProgramEnded&) {
    }
    return 0;
}
