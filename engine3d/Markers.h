#pragma once
// Two small scene pieces the engine offers beside meshes: a flat perspective grid that turns
// slowly (a backdrop for a death screen) and an axis marker.
#include <cstdint>
#include <vector>

#include "engine3d/Math3D.h"
#include "engine3d/shared/PointRecord.h"

namespace kelvo::platform {
class Picture;
}

namespace kelvo::engine {

class DeathGrid {
public:
    // xnum by znum points: x from X1 in steps of deltax, z from z1 in steps of deltaz, y = 0.
    void SetPersBounds(float X1, float deltax, int32_t xnum, float z1, float deltaz, int32_t znum);
    void SetPersEye(float EyeR, float EyePhi, float EyeTheta, float FocusX, float FocusY, float FocusZ);
    // Transforms the model coordinates by M, into themselves (CoordToCoord) or into the
    // transformed coordinates.
    void PersApplyFull(const Matrix4& M, bool CoordToCoord);
    // Advances the eye's azimuth by 0.01 radian.
    void rotateDeathGrid() { eyeTheta_ += 0.01f; }
    // Draws the grid from its eye, scaled by SScale and moved by (TransX, TransY), as black cells
    // with grey outlines; the azimuth starts again at 0 once it reaches 2 pi.
    void DrawDeath(platform::Picture& pic, float SScale, float TransX, float TransY);

    float eyeTheta() const { return eyeTheta_; }
    const PointRecord& point(int32_t i, int32_t j) const { return points_[index(i, j)]; }

private:
    std::size_t index(int32_t i, int32_t j) const { return static_cast<std::size_t>(j) * xnum_ + i; }

    std::vector<PointRecord> points_;
    int32_t xnum_ = 0, znum_ = 0;
    float eyeR_ = 1, eyePhi_ = 0, eyeTheta_ = 0;
    float focus_[3] = {0, 0, 0};
};

class AxesXYZ {
public:
    AxesXYZ();
    // Projects the origin and the three unit points through a view of its own (the eye at
    // EyeR, EyeTheta, EyePhi looking at the origin, scaled to the picture and centred on it) and
    // draws the three axes from the origin, labelled "X", "Y" and "Z".
    void draw(platform::Picture& pic, float EyeR, float EyeTheta, float EyePhi, int16_t ProjectionType);

    const PointRecord& point(int i) const { return points_[static_cast<std::size_t>(i)]; }

private:
    std::vector<PointRecord> points_;
};

}  // namespace kelvo::engine
