#pragma once
// The turning 3D models of the screens (garage, shop, surroundings preview): a camera on a
// sphere around the origin, four fitted lights, the model drawn at ambient 200 through the
// engine's scene pass.
#include <cstdint>
#include <memory>

#include "engine3d/Object3D.h"
#include "game/screens/Career.h"
#include "platform/draw/Picture.h"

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
// width, with the target at (W / xDivisor, H / yDivisor). The picture is not cleared.
void drawPreview(platform::Picture& pic, const engine::Object3DRef& model, const engine::LightList& lights,
                 const PreviewCamera& camera, float unitsAcross, float xDivisor, float yDivisor);

// Draws `model` turning inside `frame` (pixels of the picture), whatever its size: the model's
// bounding sphere, as the camera sees it, fills the circle inside the frame less a margin, so
// no turn of the model leaves the frame. The picture is not cleared.
void drawFittedPreview(platform::Picture& pic, const std::shared_ptr<engine::Mesh>& model,
                       const engine::LightList& lights, const PreviewCamera& camera, const TextRect& frame);

}  // namespace kelvo::screens
