#pragma once
// The editor's camera, the game's orbit view in the editor's own arithmetic (its matrix
// products keep single-precision running sums, so its pictures differ from the game's in
// the last bits): an eye on the sphere of `distance` round the world origin, at `azimuth` and
// `elevation`, looking at the focus; `pixelsPerUnit` pixels to the unit on the focal plane,
// y up, the focus drawn at (centreX, centreY).
#include <optional>

#include "modeler/core/SharedTypes.h"

namespace kelvo::modeler {

struct OrbitView {
    float focusX = 0, focusY = 0, focusZ = 0;
    float distance = 1, azimuth = 0, elevation = 0;
    float pixelsPerUnit = 1;
    // Up the picture, when it differs from across (the axis cross fills a twelfth of each side).
    std::optional<float> pixelsPerUnitUp;
    float centreX = 0, centreY = 0;
    bool perspective = true;  // false: a parallel projection

    void eye(float& x, float& y, float& z) const;
    // World -> screen.
    Matrix4 toScreen() const;
};

}  // namespace kelvo::modeler
