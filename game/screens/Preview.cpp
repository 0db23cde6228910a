#include "game/screens/Preview.h"

#include "engine3d/Mesh.h"
#include "engine3d/ScenePass.h"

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

namespace {

// One picture of the model: the camera `distance` away, `scale` pixels per unit on the target's
// plane, the target at (x, y), the lights fitted to the model.
void render(platform::Picture& pic, const engine::Object3DRef& model, const engine::LightList& lights,
            const PreviewCamera& camera, float distance, float scale, float x, float y) {
    engine::OrbitView view;
    view.distance = distance;
    view.azimuth = camera.azimuth;
    view.elevation = camera.elevation;
    view.pixelsPerUnit = scale;
    view.centreX = x;
    view.centreY = y;
    engine::ScenePass pass(pic);
    pass.setView(view);
    pass.setLights(lights);
    pass.setAmbient(200);
    engine::ScenePass::Options options;
    options.useCoord2 = false;  // the model turns under a turning camera; it never moves itself
    pass.setOptions(options);
    engine::SceneContent content;
    content.items = {{model, std::nullopt}};
    content.lightTargets = {model.get()};
    pass.render(content);
}

}  // namespace

void drawPreview(platform::Picture& pic, const engine::Object3DRef& model, const engine::LightList& lights,
                 const PreviewCamera& camera, float unitsAcross, float xDivisor, float yDivisor) {
    const float W = static_cast<float>(pic.width()), H = static_cast<float>(pic.height());
    render(pic, model, lights, camera, camera.distance, W / unitsAcross, W / xDivisor, H / yDivisor);
}

void drawFittedPreview(platform::Picture& pic, const std::shared_ptr<engine::Mesh>& model,
                       const engine::LightList& lights, const PreviewCamera& camera, const TextRect& frame) {
    constexpr float kMargin = 0.1f;  // of the frame's half width and half height, kept clear
    const float roomX = (1 - kMargin) * 0.5f * static_cast<float>(frame.right - frame.left);
    const float roomY = (1 - kMargin) * 0.5f * static_cast<float>(frame.bottom - frame.top);
    const float x = 0.5f * static_cast<float>(frame.left + frame.right);
    const float y = 0.5f * static_cast<float>(frame.top + frame.bottom);

    // What the model sweeps as the camera goes round it: a cylinder about the vertical axis.
    float around = 0, low = 0, high = 0;
    for (const auto& solid : model->solids())
        for (int32_t k = 1; k <= solid->pointCount(); ++k) {
            const PointRecord p = solid->getPointRecord(k);
            const float* c = p.Coord;
            around = std::max(around, std::sqrt(c[0] * c[0] + c[2] * c[2]));
            low = std::min(low, c[1]);
            high = std::max(high, c[1]);
        }
    const float reach = std::sqrt(around * around + std::max(low * low, high * high));
    if (!(reach > 0) || !(roomX > 0) || !(roomY > 0)) {
        render(pic, model, lights, camera, camera.distance, 1, x, y);
        return;
    }
    // A large model is seen from farther, so the perspective stays as mild as for a small one.
    const float distance = std::max(camera.distance, 3.5f * reach);
    // The cylinder's rims as the camera sees them, on the target's plane (the azimuth does not
    // matter: the cylinder is the same from every side).
    const float up = std::sin(camera.elevation), level = std::cos(camera.elevation);
    float across = 0, top = -1e30f, bottom = 1e30f;
    constexpr int kSamples = 64;
    for (int k = 0; k < kSamples; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / kSamples;
        const float side = around * std::cos(angle), towards = around * std::sin(angle);
        for (const float h : {low, high}) {
            const float depth = h * up + towards * level;  // towards the eye
            const float grow = distance / (distance - depth);
            across = std::max(across, std::abs(side) * grow);
            const float height = (h * level - towards * up) * grow;
            top = std::max(top, height);
            bottom = std::min(bottom, height);
        }
    }
    const float scale = std::min(across > 0 ? roomX / across : 1e30f, top > bottom ? 2 * roomY / (top - bottom) : 1e30f);
    // The middle of those heights, not the model's origin, goes to the frame's centre.
    render(pic, model, lights, camera, distance, scale, x, y + 0.5f * (top + bottom) * scale);
}

}  // namespace kelvo::screens
