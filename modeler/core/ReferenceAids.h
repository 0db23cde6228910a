#pragma once
// The viewports' orientation aids: the reference grid of unit squares on y = 0,
// drawn as grey wire lines and never lit, and an axis cross (three white lines
// labelled X, Y, Z) drawn in a corner or on the world origin at a fixed size.
#include <memory>

#include "modeler/core/Solid3d.h"

namespace kelvo::modeler {

class GridSolid3D : public kelvo::Object {
public:
    GridSolid3D();
    // xnum x znum points from (x1, 0, z1) in steps deltax, deltaz; one
    // quadrilateral per cell, its normal to +y when both steps have one sign.
    bool initialize(float x1, float deltax, int16_t xnum, float z1, float deltaz, int16_t znum);
    void ApplyFull(const Matrix4& M) { gridSolid_->ApplyFull(M, false); }
    void cull(float x, float y, float z) { gridSolid_->cull(x, y, z); }
    void clipEye(float r) { gridSolid_->clipEye(r); }
    void draw(platform::Picture& pic, const ShadeContext& ctx, bool ResetAfterDraw, int32_t FRed, int32_t FGreen,
              int32_t FBlue);
    void resetTransformedPoints();
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) const {
        gridSolid_->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
    }
    const std::shared_ptr<Solid3d>& getSolid() const { return gridSolid_; }

private:
    std::shared_ptr<Solid3d> gridSolid_;
    float x1_ = 0, deltax_ = 0, z1_ = 0, deltaz_ = 0;
    int16_t xnum_ = 0, znum_ = 0;
};

class AxesXYZ : public kelvo::Object {
public:
    AxesXYZ();
    // One axis unit spans a twelfth of the picture. In the bottom-left corner
    // when shiftToBottomLeft, else where the view shows the world origin.
    void draw(platform::Picture& pic, float EyeR, float EyeTheta, float EyePhi, int16_t ProjectionType,
              bool shiftToBottomLeft, float shiftx, float shifty);
    const std::shared_ptr<Solid3d>& getSolid() const { return axisPoints_; }

private:
    void projectPoints(const Matrix4& M);
    std::shared_ptr<Solid3d> axisPoints_;
};

}  // namespace kelvo::modeler
