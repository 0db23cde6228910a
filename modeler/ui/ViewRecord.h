#pragma once
// One viewport's camera (ViewRecord), its holder object (viewInfo) and the
// shared view procedures: the presets, the world-to-screen matrices and the
// small helpers the dialogs use.
#include <cstdint>
#include <memory>

#include "modeler/core/OrbitView.h"
#include "modeler/core/SharedTypes.h"
#include "platform/Object.h"

namespace kelvo::platform {
class Picture;
}

namespace kelvo::modeler {

struct ViewRecord {
    int32_t lastMouseX = 0;
    int32_t lastMouseY = 0;
    float panX = 0;  // the focus is drawn at x = (ScaleWidth + panX) / 2
    float panY = 0;
    float zoom = 0;  // pixels per world unit at the focus
    bool backfaceRemoval = false;
    bool wireFrame = false;
    float eyeR = 0;  // eye distance; also the perspective and clip distance
    float eyeTheta = 0;
    float eyePhi = 0;
    int32_t projectionType = 0;  // 1 perspective, 0 parallel
    int32_t focusX = 0;
    int32_t focusY = 0;
    int32_t focusZ = 0;

    // Whether the two records draw the same picture: all but the last pointer position.
    bool drawsAs(const ViewRecord& o) const {
        return panX == o.panX && panY == o.panY && zoom == o.zoom && backfaceRemoval == o.backfaceRemoval &&
               wireFrame == o.wireFrame && eyeR == o.eyeR && eyeTheta == o.eyeTheta && eyePhi == o.eyePhi &&
               projectionType == o.projectionType && focusX == o.focusX && focusY == o.focusY && focusZ == o.focusZ;
    }
};

// Carries a copy of a view record to the tools and dialogs and back.
class viewInfo : public kelvo::Object {
public:
    viewInfo() = default;
    explicit viewInfo(const ViewRecord& r) : record_(r) {}
    void setViewRecord(const ViewRecord& view) { record_ = view; }
    ViewRecord getViewRecord() const { return record_; }

private:
    ViewRecord record_{};
};

namespace PlovaneOpsConsts {
constexpr double kPi = 3.14159265358979;
enum ViewConst : int32_t { Top = 1, Front = 2, Side = 3, Isometric = 4 };

// Puts the eye on a preset direction; other constants show a message and change nothing.
void setOrthoView(int32_t viewConst, ViewRecord& view);
// The record's camera on a surface `width` x `height`: `zoom` pixels to the unit, the focus at
// the pan-shifted centre.
OrbitView orbitView(int width, int height, const ViewRecord& view);
Matrix4 getViewMatrix(int width, int height, const ViewRecord& view);
Matrix4 getViewMatrix(const platform::Picture& pic, const ViewRecord& view);
void splitRGB(int32_t colour, int32_t& r, int32_t& g, int32_t& b);
inline int32_t boolToCheckValue(bool b) { return b ? 1 : 0; }
void getPointXYZ(const PointRecord& point, float& x, float& y, float& z);
// The eye's world position of a record (the focus is the origin).
void eyePosition(const ViewRecord& view, float& x, float& y, float& z);
}  // namespace PlovaneOpsConsts

}  // namespace kelvo::modeler
