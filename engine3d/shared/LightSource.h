#pragma once
// A point light. X2/z2 are the position shifted with the world, used when a draw asks for it;
// Rmin and Kdist are the attenuation terms (Rmin + Kdist) / (distance + Kdist), set by the
// renderers every frame.
#include <cstdint>

#include "platform/Object.h"

namespace kelvo {

class LightSource : public Object {
public:
    float X = 0, Y = 0, z = 0;
    float X2 = 0, z2 = 0;
    float Ir = 0, Ig = 0, Ib = 0;
    float Kdist = 0;
    float Rmin = 0;

    // Position and intensity; the shifted position and the attenuation terms stay.
    void initialize(float new_x, float new_y, float new_z, int16_t i_r, int16_t i_g, int16_t i_b) {
        X = new_x;
        Y = new_y;
        z = new_z;
        Ir = i_r;
        Ig = i_g;
        Ib = i_b;
    }
    // Moves the light with the world by whole offsets in x and z (y never moves).
    void ShiftLightSource(int32_t PX, int32_t PZ) {
        X2 = X + static_cast<float>(PX);
        z2 = z + static_cast<float>(PZ);
    }
};

// Fitting a light to what it lights: the nearest and farthest distance over every part
// (each part's own range taken in turn), then Rmin := nearest, Kdist := farthest - 2 nearest.
struct LightRange {
    float nearest = 1e30f, farthest = -1e30f;

    void take(float rmin, float rmax) {
        if (rmin < nearest) nearest = rmin;
        if (rmax > farthest) farthest = rmax;
    }
    void fit(LightSource& light) const {
        light.Rmin = nearest;
        light.Kdist = farthest - 2 * nearest;
    }
};

}  // namespace kelvo
