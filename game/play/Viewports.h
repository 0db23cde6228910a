#pragma once
// The split screen of a match, the projection of a viewport and the lights of the arena.
#include <cstdint>
#include <vector>

#include "engine3d/Object3D.h"
#include "engine3d/ScenePass.h"
#include "engine3d/shared/Matrix4.h"

namespace kelvo::match { class ArenaGrid; }

namespace kelvo::play {

// One viewport's place in the window, in the window's scale units (halves stay fractional).
struct ViewportRect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ViewportRect&) const = default;
};

// The viewports of 1 to 4 humans in a window of W x H: one fills it; two are a top and a
// bottom half; three take the top-left, top-right and bottom-left quarters; four the quarters
// in reading order. Any other count gives none (the canvases stay where they are).
std::vector<ViewportRect> viewportLayout(int32_t humans, int16_t W, int16_t H);

// A viewport's camera for its picture of SW x SH: the eye at the spherical position, looking at
// the focus, `scale` pixels to the unit, the focus at (SW / 2, SH / 2 + SH / 3.5).
engine::OrbitView viewportView(float azimuth, float elevation, float eyeDistance, float scale, float focusX,
                               float focusY, float focusZ, float SW, float SH);
// Its whole transform of the scene to the picture.
Matrix4 createProjectionMatrix(float azimuth, float elevation, float eyeDistance, float scale, float focusX,
                               float focusY, float focusZ, float SW, float SH);

// The ten white lights over the corners and centre of a width x height arena (cells of
// `increment`), at heights 3 and 0; with enhanced lights one coloured light more over every
// power-up block of the collision grid, in the grid's scan order.
engine::LightList createLightSources(int32_t width, int32_t height, int32_t increment, bool enhancedLights,
                                     const match::ArenaGrid& arena);

// The light colour of a block's anchor kind: its power-up's channel at 100 (blue for any
// other kind).
void anchorLightColour(int32_t kind, int16_t& r, int16_t& g, int16_t& b);

}  // namespace kelvo::play
