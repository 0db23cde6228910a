/*
 * Converts a view record into the camera the viewports draw with, sets the preset eye directions
 * and offers small colour and point helpers; the matrix and eye-position helpers both go through
 * orbitView.
 */
#include "modeler/ui/ViewRecord.h"

#include "platform/draw/Picture.h"
#include "platform/Services.h"

namespace kelvo::modeler::PlovaneOpsConsts {

void setOrthoView(int32_t viewConst, ViewRecord& view) {
    switch (viewConst) {
    case Top: view.eyeTheta = 0, view.eyePhi = static_cast<float>(kPi / 2); break;
    case Front: view.eyeTheta = static_cast<float>(kPi / 2), view.eyePhi = 0; break;
    case Side: view.eyeTheta = 0, view.eyePhi = 0; break;
    // Only this preset sets eyeR; the axis presets change just the two angles and keep the
    // distance, zoom, pan and focus.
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

OrbitView orbitView(int width, int height, const ViewRecord& view) {
    OrbitView o;
    o.focusX = static_cast<float>(view.focusX);
    o.focusY = static_cast<float>(view.focusY);
    o.focusZ = static_cast<float>(view.focusZ);
    o.distance = view.eyeR;
    o.azimuth = view.eyeTheta;
    o.elevation = view.eyePhi;
    o.pixelsPerUnit = view.zoom;
    // Pan shifts the centre by half its value: width 400 and panX 100 give centreX (400 + 100) / 2
    // = 250.
    o.centreX = (static_cast<float>(width) + view.panX) / 2;
    o.centreY = (static_cast<float>(height) + view.panY) / 2;
    o.perspective = static_cast<int16_t>(view.projectionType) == 1;
    return o;
}

Matrix4 getViewMatrix(int width, int height, const ViewRecord& view) { return orbitView(width, height, view).toScreen(); }

Matrix4 getViewMatrix(const platform::Picture& pic, const ViewRecord& view) {
    return getViewMatrix(pic.width(), pic.height(), view);
}

void splitRGB(int32_t colour, int32_t& r, int32_t& g, int32_t& b) {
    // The top byte is dropped, then blue, green and red are read from the high byte to the low
    // one: 65535 gives b 0, g 255, r 255.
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

// Passes a zero surface size, which in orbitView only feeds centreX and centreY.
void eyePosition(const ViewRecord& view, float& x, float& y, float& z) { orbitView(0, 0, view).eye(x, y, z); }

}  // namespace kelvo::modeler::PlovaneOpsConsts
