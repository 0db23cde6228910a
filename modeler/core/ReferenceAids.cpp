/*
 * GridSolid3D builds the grid as a flat solid from the lattice helpers, forwards transform, cull
 * and clip calls to it, and draws it with an empty light list. AxesXYZ keeps four points (the
 * origin and three unit ends), projects them through an OrbitView scaled to the picture, and draws
 * three labelled lines. Afterwards it restores the picture's draw style and colour.
 */
#include "modeler/core/ReferenceAids.h"

#include "engine3d/shared/GridLattice.h"
#include "modeler/core/M3Ops.h"
#include "modeler/core/OrbitView.h"
#include "platform/Numbers.h"
#include "platform/draw/Picture.h"

namespace kelvo::modeler {

GridSolid3D::GridSolid3D() : gridSolid_(std::make_shared<Solid3d>()) {}

bool GridSolid3D::initialize(float x1, float deltax, int16_t xnum, float z1, float deltaz, int16_t znum) {
    x1_ = x1;
    deltax_ = deltax;
    xnum_ = xnum;
    z1_ = z1;
    deltaz_ = deltaz;
    znum_ = znum;
    auto solid = std::make_shared<Solid3d>();
    // The height callback returns 0, so every lattice point lies on y = 0.
    const std::vector<float> coords = kelvo::gridLatticePoints(x1, deltax, xnum, z1, deltaz, znum, [](float, float) { return 0.0f; });
    solid->addPointsArray(coords.data(), coords.size());
    // Each lattice face gives four point numbers, which become one quadrilateral.
    for (const auto& f : kelvo::gridLatticeFaces(xnum, znum)) solid->AddFace({f[0], f[1], f[2], f[3]});
    // The old grid is replaced only once the new one is fully built.
    gridSolid_ = solid;
    return true;
}

void GridSolid3D::draw(platform::Picture& pic, const ShadeContext& ctx, bool ResetAfterDraw, int32_t FRed,
                       int32_t FGreen, int32_t FBlue) {
    // The static empty list outlives the call. Swapping it into a copy of ctx leaves the caller's
    // context and lights untouched.
    static const LightList noLights;
    ShadeContext unlit = ctx;
    unlit.lights = &noLights;
    gridSolid_->draw(pic, unlit, ResetAfterDraw, true, FRed, FGreen, FBlue, 0, 100, 0);
}

void GridSolid3D::resetTransformedPoints() {
    gridSolid_->resetTransformedPoints();
    // Clears every face's cull flag along with the transformed-point flags.
    gridSolid_->Culled(false);
}

AxesXYZ::AxesXYZ() : axisPoints_(std::make_shared<Solid3d>()) {
    // Point 1 is the origin and points 2 to 4 are the unit ends on x, y and z; draw reads them as
    // P[0] to P[3].
    axisPoints_->addPoints({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
}

void AxesXYZ::projectPoints(const Matrix4& M) {
    for (int32_t k = 1; k <= axisPoints_->pointCount(); ++k) {
        PointRecord r = axisPoints_->getPointRecord(k);
        M3Ops::transformPoint(coord(r), M, trans(r));
        axisPoints_->setPointRecord(k, r);
    }
}

void AxesXYZ::draw(platform::Picture& pic, float EyeR, float EyeTheta, float EyePhi, int16_t ProjectionType,
                   bool shiftToBottomLeft, float shiftx, float shifty) {
    OrbitView view;
    view.distance = EyeR;
    view.azimuth = EyeTheta;
    view.elevation = EyePhi;
    view.perspective = ProjectionType == 1;
    const float W = pic.scaleWidth(), H = pic.scaleHeight();
    // On a 1200-pixel-wide picture, one axis unit is 100 pixels, and in the corner the origin sits
    // at x = 100.
    view.pixelsPerUnit = W / 12;
    view.pixelsPerUnitUp = H / 12;
    view.centreX = shiftToBottomLeft ? W / 12 : (W + shiftx) / 2;
    view.centreY = shiftToBottomLeft ? H - H / 12 : (H + shifty) / 2;
    projectPoints(view.toScreen());

    QPoint P[4];
    for (int k = 0; k < 4; ++k) {
        const float* t = trans(axisPoints_->pointAt(k + 1));
        // If any projected point is NaN or beyond ±2e9, the comparison fails and nothing is drawn,
        // which keeps nearestLong within range.
        if (!(std::fabs(t[0]) < 2e9f && std::fabs(t[1]) < 2e9f)) return;
        P[k] = QPoint(kelvo::nearestLong(t[0]), kelvo::nearestLong(t[1]));
    }
    // The current style and colour are saved so the picture is left as it was found.
    const int drawStyle = pic.drawStyle();
    const uint32_t foreColor = pic.foreColor();
    pic.setDrawStyle(platform::vbSolid);
    pic.setForeColor(16777215);
    const char* labels[3] = {"X", "Y", "Z"};
    for (int axis = 1; axis <= 3; ++axis) {
        pic.moveTo(P[0].x(), P[0].y());
        pic.lineTo(P[axis].x(), P[axis].y());
        pic.textOut(P[axis].x(), P[axis].y(), labels[axis - 1]);
    }
    pic.setDrawStyle(drawStyle);
    pic.setForeColor(foreColor);
}

}  // namespace kelvo::modeler
