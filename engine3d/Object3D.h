#pragma once
// The interface of everything drawn in 3D. Per picture an object goes through: Culled(false),
// ApplyFull model -> world where it moves, cull, ApplyFull world -> screen, clipEye, SetZMax/zmax
// for the depth sort (larger is nearer; scenes draw in ascending order), getRMinRMax to fit
// lights, draw, reset. ScenePass runs that order.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine3d/shared/LightSource.h"
#include "engine3d/shared/Matrix4.h"
#include "platform/Object.h"

namespace kelvo::platform {
class Picture;
}

namespace kelvo::engine {

using kelvo::LightSource;
using kelvo::Matrix4;
using platform::Picture;
using LightList = std::vector<std::shared_ptr<LightSource>>;

// The forced-colour channels of a draw: -1 in all three draws the faces' own colours. A solid
// that forces a colour writes 0 back into its negative channels.
class Object3D : public Object {
public:
    virtual void SetZMax() = 0;
    virtual float zmax() = 0;
    virtual bool draw(Picture& pic, const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y,
                      float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2, int32_t& FRed,
                      int32_t& FGreen, int32_t& FBlue) = 0;
    virtual bool DrawCounted(Picture& pic, const LightList& light_sources, int16_t ambient_light, float eye_x,
                             float eye_y, float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2,
                             float count, int32_t& FRed, int32_t& FGreen, int32_t& FBlue) = 0;
    virtual void reset() = 0;
    virtual void cull(float X, float Y, float z, bool useCoord2) = 0;
    virtual void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) = 0;
    // getRMinRMax for every light at once (light k's answer in Rmin[k], Rmax[k]); objects whose
    // points are shared by many faces override it to measure each point once per light.
    virtual void getRMinRMaxForLights(const LightList& lights, float* Rmin, float* Rmax) {
        for (std::size_t k = 0; k < lights.size(); ++k)
            getRMinRMax(Rmin[k], Rmax[k], lights[k]->X, lights[k]->Y, lights[k]->z);
    }
    virtual void clipEye(float r) = 0;
    virtual bool ApplyFull(const Matrix4& M, bool fromCoord, bool fromCoord2, bool fromTrans, bool toCoord,
                           bool toCoord2, bool toTrans) = 0;
    // Sets every culled mark to the value; Culled(false) starts a picture, since transforms skip
    // the faces still marked from the last one.
    virtual void Culled(bool new_val) = 0;

    // A picture's steps before the sort, as the scene pass takes them: Culled(false), the move
    // to Coord2 when there is one (then reset), cull; and the view: ApplyFull to Trans, clipEye.
    // Objects made of independent parts (trails) take each part through them at once.
    virtual void place(const Matrix4* move, float X, float Y, float z, bool useCoord2) {
        Culled(false);
        if (move) {
            ApplyFull(*move, true, false, false, false, true, false);
            reset();
        }
        cull(X, Y, z, useCoord2);
    }
    virtual void view(const Matrix4& toScreen, bool useCoord2, float eyeDistance) {
        ApplyFull(toScreen, !useCoord2, useCoord2, false, false, false, true);
        clipEye(eyeDistance);
    }
    // Runs `step` on each part in drawing order, inside what the object's draw sets up around its
    // parts (a trail's tint); an object drawn whole runs it on itself.
    virtual void eachPartInTurn(Picture&, const std::function<void(Object3D& part)>& step) { step(*this); }
};

using Object3DRef = std::shared_ptr<Object3D>;

// The smallest Rmin and the largest Rmax that the parts report for the light (1e30 and -1e30
// when there are none).
// The same for every light at once; `lo` and `hi` are working space of the lights' count.
template <class Parts>
void widestRanges(const Parts& parts, const LightList& lights, float* Rmin, float* Rmax, float* lo, float* hi) {
    std::fill(Rmin, Rmin + lights.size(), 1e30f);
    std::fill(Rmax, Rmax + lights.size(), -1e30f);
    for (const auto& part : parts) {
        part->getRMinRMaxForLights(lights, lo, hi);
        for (std::size_t k = 0; k < lights.size(); ++k) {
            Rmin[k] = std::min(Rmin[k], lo[k]);
            Rmax[k] = std::max(Rmax[k], hi[k]);
        }
    }
}

template <class Parts>
void widestRange(const Parts& parts, float& Rmin, float& Rmax, float light_x, float light_y, float light_z) {
    Rmin = 1e30f;
    Rmax = -1e30f;
    for (const auto& part : parts) {
        float lo, hi;
        part->getRMinRMax(lo, hi, light_x, light_y, light_z);
        Rmin = std::min(Rmin, lo);
        Rmax = std::max(Rmax, hi);
    }
}

}  // namespace kelvo::engine
