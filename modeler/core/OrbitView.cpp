/*
 * Gives the eye position on the orbit sphere, and builds the world-to-screen matrix from the
 * look-at matrix, a pixel scale and a shift to the centre point.
 */
#include "modeler/core/OrbitView.h"

#include "modeler/core/M3Ops.h"

namespace kelvo::modeler {

void OrbitView::eye(float& x, float& y, float& z) const { M3Ops::sphericalToCartesian(distance, azimuth, elevation, x, y, z); }

Matrix4 OrbitView::toScreen() const {
    Matrix4 look, scale, centre;
    // The perspective flag is passed as 1 or 0 to pick the projection.
    M3Ops::lookAtMatrixSpherical(look, perspective ? 1 : 0, distance, elevation, azimuth, focusX, focusY, focusZ, 0, 1,
                                 0);
    // The y scale is negated so that world up goes up the picture. Without pixelsPerUnitUp, both
    // axes use pixelsPerUnit.
    M3Ops::scaleMatrix(scale, pixelsPerUnit, -pixelsPerUnitUp.value_or(pixelsPerUnit), 1);
    M3Ops::translationMatrix(centre, centreX, centreY, 0);
    return M3Ops::product(look, M3Ops::product(scale, centre));
}

}  // namespace kelvo::modeler
