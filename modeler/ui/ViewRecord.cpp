#include "modeler/ui/ViewRecord.h"

#include "modeler/core/M3Ops.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace kelvo::modeler::PlovaneOpsConsts {

void setOrthoView(int32_t viewConst, ViewRecord& view) {
    switch (viewConst) {
    case Top: view.eyeTheta = 0, view.eyePhi = static_cast<float>(kPi / 2); break;
    case Front: view.eyeTheta = static_cast<float>(kPi / 2), view.eyePhi = 0; break;
    case Side: view.eyeTheta = 0, view.eyePhi = 0; break;
    case Isometric:
        view.eyeTheta = static_cast<float>(kPi / 5);
        view.eyePhi = static_cast<float>(kPi / 20);
        view.eyeR = 10;
        break;
    default:
        platform::MsgBox("Invalid setOrthoView viewConst Parameter.  View Change not performed.",
                         platform::vbOKOnly | platform::vbExclamation, "SetOrthoView Error");
    }
}

Matrix4 getOrbitViewMatrix(const ViewRecord& view) {
    Matrix4 m;
    M3Ops::lookAtMatrixSpherical(m, static_cast<int16_t>(view.projectionType), view.eyeR, view.eyePhi, view.eyeTheta,
                                 static_cast<float>(view.focusX), static_cast<float>(view.focusY),
                                 static_cast<float>(view.focusZ), 0, 1, 0);
    return m;
}

Matrix4 getScreenMatrix(int width, int height, const ViewRecord& view) {
    Matrix4 scale, shift;
    M3Ops::scaleMatrix(scale, view.zoom, -view.zoom, 1);
    M3Ops::translationMatrix(shift, (static_cast<float>(width) + view.panX) / 2,
                             (static_cast<float>(height) + view.panY) / 2, 0);
    return M3Ops::product(scale, shift);
}

Matrix4 getViewMatrix(int width, int height, const ViewRecord& view) {
    return M3Ops::product(getOrbitViewMatrix(view), getScreenMatrix(width, height, view));
}

Matrix4 getViewMatrix(const platform::Picture& pic, const ViewRecord& view) {
    return getViewMatrix(pic.width(), pic.height(), view);
}

void splitRGB(int32_t colour, int32_t& r, int32_t& g, int32_t& b) {
    const int32_t top = colour / 16777216;
    int32_t rest = colour - top * 16777216;
    b = rest / 65536;
    rest -= b * 65536;
    g = rest / 256;
    r = rest - g * 256;
}

void getPointXYZ(const PointRecord& point, float& x, float& y, float& z) {
    x = point.Coord[0];
    y = point.Coord[1];
    z = point.Coord[2];
}

void eyePosition(const ViewRecord& view, float& x, float& y, float& z) {
    M3Ops::sphericalToCartesian(view.eyeR, view.eyeTheta, view.eyePhi, x, y, z);
}

}  // namespace kelvo::modeler::PlovaneOpsConsts
