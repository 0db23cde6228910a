/*
 * Builds the plane's geometry into a fresh Solid3d on initialize, then forwards projection and eye
 * clipping to it only while the plane is visible. The constructor's empty solid lets those calls
 * run before initialize. initialize builds the new solid completely before replacing the old one.
 */
#include "modeler/core/WorkPlane.h"

#include "modeler/core/M3Ops.h"

namespace kelvo::modeler {

WorkPlane::WorkPlane() : solid_(std::make_shared<Solid3d>()) {}

void WorkPlane::initialize(float workPlaneSize, float xRotate, float yRotate, float workPlaneOffset,
                           int32_t workPlaneColor) {
    xRotation_ = xRotate;
    yRotation_ = yRotate;
    size_ = workPlaneSize;
    offset_ = workPlaneOffset;

    const float h = workPlaneSize / 2;
    Matrix4 rx, ry;
    M3Ops::rotationMatrixX(rx, xRotate);
    M3Ops::rotationMatrixY(ry, yRotate);
    // The corners go around the square in order, so face 1..4 is a closed outline; example: size
    // 10 puts them at +-5 on x and y. The fifth point, the origin, stays at the origin under both
    // rotations.
    const float corners[5][3] = {
        {-h, -h, workPlaneOffset}, {-h, h, workPlaneOffset}, {h, h, workPlaneOffset}, {h, -h, workPlaneOffset}, {0, 0, 0}};
    auto solid = std::make_shared<Solid3d>();
    for (const auto& c : corners) {
        float p[4] = {c[0], c[1], c[2], 1};
        M3Ops::transformPointAffine(p, rx, p);
        M3Ops::transformPointAffine(p, ry, p);
        solid->addPoints({p[0], p[1], p[2]});
    }
    solid->AddFace({1, 2, 3, 4});
    solid_ = solid;
    color_ = workPlaneColor;
}

void WorkPlane::ApplyFull(const Matrix4& M) {
    if (!visible_) return;
    solid_->Culled(false);
    solid_->ApplyFull(M, false);
}

void WorkPlane::clipEye(float EyeR) {
    if (visible_) solid_->clipEye(EyeR);
}

std::shared_ptr<kelvo::CPoint3D> WorkPlane::getCenterCoord() const {
    auto p = std::make_shared<kelvo::CPoint3D>();
    p->setRecord(solid_->getPointRecord(5));
    return p;
}

}  // namespace kelvo::modeler
