#include "game/screens/Preview.h"

#include "engine3d/Math3D.h"
#include "engine3d/Mesh.h"

#include <algorithm>
#include <cmath>

namespace kelvo::screens {

float modelRadius(const engine::Mesh& mesh) {
    float radius = 0;
    for (const auto& solid : mesh.solids())
        for (int32_t k = 1; k <= solid->pointCount(); ++k) {
            const PointRecord p = solid->getPointRecord(k);
            radius = std::max(radius, std::sqrt(p.Coord[0] * p.Coord[0] + p.Coord[1] * p.Coord[1] + p.Coord[2] * p.Coord[2]));
        }
    return radius;
}

void PreviewCamera::turn() {
    azimuth -= 0.06283186f;
    if (azimuth < 0) azimuth = static_cast<float>(azimuth + 6.28318530717958);
    else if (azimuth > 6.2831855f) azimuth = static_cast<float>(azimuth - 6.28318530717958);
}

engine::LightList createPreviewLights() {
    engine::LightList lights;
    const float at[4][3] = {{10, 10, 0}, {-10, 10, 0}, {0, -10, 10}, {0, 10, 10}};
    for (const auto& p : at) {
        auto light = std::make_shared<LightSource>();
        light->initialize(p[0], p[1], p[2], 190, 190, 190);
        lights.push_back(std::move(light));
    }
    return lights;
}

void drawPreview(platform::Picture& pic, engine::Object3D& model, const engine::LightList& lights,
                 const PreviewCamera& camera, float unitsAcross, float xDivisor, float yDivisor, float modelRadius) {
    namespace M3 = engine::M3Ops;
    // The camera frames a model of the size it was set for (about half the units across from
    // the centre); a larger model is seen from proportionally farther, so it fits the same way.
    PreviewCamera view = camera;
    if (const float designed = unitsAcross / 2; modelRadius > designed) {
        const float grow = modelRadius / designed;
        view.distance *= grow;
        unitsAcross *= grow;
    }
    float ex, ey, ez;
    M3::sphericalToCartesian(view.distance, view.azimuth, view.elevation, ex, ey, ez);
    const float W = static_cast<float>(pic.width()), H = static_cast<float>(pic.height());
    Matrix4 look, scale, shift, toScreen, full;
    M3::lookAtMatrixSpherical(look, 1, view.distance, view.elevation, view.azimuth, 0, 0, 0, 0, 1, 0);
    M3::scaleMatrix(scale, W / unitsAcross, -W / unitsAcross, 1);
    M3::translationMatrix(shift, W / xDivisor, H / yDivisor, 0);
    M3::multiplyMatrix(toScreen, scale, shift);
    M3::multiplyMatrix(full, look, toScreen);

    model.cull(ex, ey, ez, false);
    model.ApplyFull(full, true, false, false, false, false, true);
    model.clipEye(view.distance);
    for (const auto& light : lights) {
        float nearest = 1e30f, farthest = -1e30f;
        model.getRMinRMax(nearest, farthest, light->X, light->Y, light->z);
        if (!(nearest < 1e30f)) nearest = 1e30f;
        if (!(farthest > -1e30f)) farthest = -1e30f;
        light->Rmin = nearest;
        light->Kdist = farthest - 2 * nearest;
    }
    int32_t r = -1, g = -1, b = -1;
    model.draw(pic, lights, 200, ex, ey, ez, false, true, false, r, g, b);
    model.reset();
}

}  // namespace kelvo::screens
