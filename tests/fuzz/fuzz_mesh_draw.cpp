// What the game's mesh reader accepts can be placed, culled, lit and drawn: the whole frame of a
// loaded mesh, on a small picture. Numbers too large to draw raise the engine's errors.
#include <cmath>

#include "engine3d/Math3D.h"
#include "engine3d/Mesh.h"
#include "engine3d/MeshIO.h"
#include "platform/Error.h"
#include "platform/Picture.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/Fakes.h"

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
    static const Matrix4 frame = [] {
        Matrix4 view, screen, toScreen, flip, m;
        M3Ops::lookAtMatrixSpherical(view, 1, 10, 0, float(M_PI / 2), 0, 0, 0, 0, 1, 0);
        M3Ops::scaleMatrix(flip, 8, -8, 1);
        M3Ops::translationMatrix(toScreen, 32, 24, 0);
        M3Ops::multiplyMatrix(screen, flip, toScreen);
        M3Ops::multiplyMatrix(m, view, screen);
        return m;
    }();
    Mesh mesh;
    for (const auto& s : solids) mesh.addSolid(s);
    auto light = std::make_shared<kelvo::LightSource>();
    light->initialize(-1, -1, 10, 100, 100, 100);
    light->Rmin = 10;
    try {
        pic.cls();
        pic.setFillStyle(kelvo::platform::vbFSSolid);
        mesh.Culled(false);
        mesh.ApplyFull(Matrix4::identity(), true, false, false, false, true, false);
        mesh.resetTransformedPoints();
        mesh.cull(0, 0, 10, true);
        mesh.ApplyFull(frame, false, true, false, false, false, true);
        mesh.clipEye(10);
        int32_t r = -1, g = -1, b = -1;
        mesh.draw(pic, {light}, 50, 0, 0, 10, false, true, true, r, g, b);
    } catch (const kelvo::Error&) {
    } catch (const kelvo::platform::ProgramEnded&) {
    }
    return 0;
}
