#pragma once
// Draws a vector into a viewport picture as a line from its start point with a
// 10 x 10 pixel square around the start (no arrow head); the extrusion preview
// shows the extrusion direction with it. The caller passes the viewport's
// world-to-screen matrix and eye distance (from its view record).
#include <cstdint>

#include "modeler/core/SharedTypes.h"

namespace kelvo::platform {
class Picture;
}

namespace kelvo::modeler {

class Vector3D;

namespace Vector3DDrawer {
// Nothing is drawn for a null vector or when either end lies at or behind the eye.
void draw(platform::Picture& pic, const Vector3D* v, const Matrix4& viewMatrix, float eyeDistance, float shiftx,
          float shifty, float shiftZ, uint32_t vColor, int lineStyle);
}  // namespace Vector3DDrawer

}  // namespace kelvo::modeler
