#pragma once
// The turning 3D models of the screens (garage, shop, surroundings preview): a camera on a
// sphere around the origin, four fitted lights, the model drawn at ambient 200 on a picture.
#include <cstdint>

#include "engine3d/Object3D.h"
#include "platform/Picture.h"

namespace kelvo::engine {
class Mesh;
}

namespace kelvo::screens {

struct PreviewCamera {
    float distance = 6.0f;
    float azimuth = 0.0f;
    float elevation = static_cast<float>(3.14159265358979 / 9);

    // A hundredth of a turn clockwise, kept within one turn.
    void turn();
};

// Four lights of intensity 190 at (10, 10, 0), (-10, 10, 0), (0, -10, 10) and (0, 10, 10).
engine::LightList createPreviewLights();

// The distance of the mesh's farthest point from its origin.
float modelRadius(const engine::Mesh& mesh);

// Draws `model` seen from `camera`, scaled so that `unitsAcross` model units span the picture's
// width, with the target at (W / xDivisor, H / yDivisor); the lights are fitted to the model
// first. A model whose radius exceeds half of unitsAcross is seen from proportionally farther,
// so it fits as a model of the designed size does. The picture is not cleared; the model's
// transformed points are reset afterwards.
void drawPreview(platform::Picture& pic, engine::Object3D& model, const engine::LightList& lights,
                 const PreviewCamera& camera, float unitsAcross, float xDivisor, float yDivisor,
                 float modelRadius = 0);

}  // namespace kelvo::screens
