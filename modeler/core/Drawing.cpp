// Drawing and screen regions of the editor's faces, solids, profiles and
// workplanes on a viewport picture (Trans x and y are its pixels).
#include <cmath>

#include "modeler/core/GDIRegion.h"
#include "modeler/core/M3Ops.h"
#include "modeler/core/Profile.h"
#include "modeler/core/Solid3d.h"
#include "modeler/core/Vector3D.h"
#include "modeler/core/Vector3DDrawer.h"
#include "modeler/core/WorkPlane.h"
#include "platform/Color.h"
#include "platform/Numbers.h"
#include "platform/draw/Picture.h"
#include "platform/Services.h"

namespace kelvo::modeler {

namespace {

// Nearest whole pixel; nullopt outside the 32-bit range.
std::optional<int> pixel(float v) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected along with
    // infinities and values too large for an int.
    if (!(std::fabs(v) < 2147483647.0f)) return std::nullopt;
    return kelvo::nearestLong(v);
}

// Saves the four drawing attributes and puts them back at the end of a scope.
class PictureStyleGuard {
public:
    explicit PictureStyleGuard(platform::Picture& pic)
        : pic_(pic), fill_(pic.fillStyle()), draw_(pic.drawStyle()), fore_(pic.foreColor()), fillColor_(pic.fillColor()) {}
    // Restores the attributes on every exit from the scope, early returns included.
    ~PictureStyleGuard() {
        pic_.setFillColor(fillColor_);
        pic_.setForeColor(fore_);
        pic_.setFillStyle(fill_);
        pic_.setDrawStyle(draw_);
    }
    PictureStyleGuard(const PictureStyleGuard&) = delete;
    PictureStyleGuard& operator=(const PictureStyleGuard&) = delete;

private:
    platform::Picture& pic_;
    int fill_, draw_;
    uint32_t fore_, fillColor_;
};

// The screen polygon of a face's vertices; nullopt when a coordinate does not fit.
std::optional<std::vector<QPoint>> screenPolygon(const Solid3d& solid, const std::vector<int32_t>& pointIndex) {
    std::vector<QPoint> points;
    points.reserve(pointIndex.size());
    for (int32_t n : pointIndex) {
        // Reads each vertex through trans; a single vertex that does not fit discards the whole
        // polygon rather than drawing a shape with a missing corner.
        const float* t = trans(solid.pointAt(n));
        const auto x = pixel(t[0]), y = pixel(t[1]);
        if (!x || !y) return std::nullopt;
        points.emplace_back(*x, *y);
    }
    return points;
}

}  // namespace

// ---- faces ----

void Face3d::drawWith(platform::Picture& pic, int32_t color, bool wireFrame) {
    PictureStyleGuard guard(pic);
    pic.setFillColor(static_cast<uint32_t>(color));
    // Only wire frames set their own outline and transparent fill; otherwise the fill and draw
    // styles come from the caller, such as the invisible outline Solid3d::draw sets.
    if (wireFrame) {
        pic.setFillStyle(platform::vbFSTransparent);
        pic.setDrawStyle(platform::vbSolid);
        pic.setForeColor(static_cast<uint32_t>(color));
    }
    const auto points = screenPolygon(solid(), pointIndex);
    // Nothing is drawn when any vertex does not fit.
    if (points) pic.polygon(points->data(), static_cast<int>(points->size()));
}

namespace {
// Whether a face is to be drawn at all: visible, three vertices, one on the picture.
bool onPicture(const Solid3d& solid, const Face3d& face, const platform::Picture& pic) {
    if (face.IsCulled || face.pointIndex.size() < 3) return false;
    const auto points = screenPolygon(solid, face.pointIndex);
    if (!points) return false;
    const float w = pic.scaleWidth(), h = pic.scaleHeight();
    for (const QPoint& p : *points)
        if (!(p.x() < 0 || p.y() < 0 || p.x() > w || p.y() > h)) return true;
    return false;
}
}  // namespace

void Face3d::DrawForceColor(platform::Picture& pic, const ShadeContext& ctx, int32_t FRed, int32_t FGreen,
                            int32_t FBlue, bool wireFrame) {
    if (!onPicture(solid(), *this, pic)) return;
    const auto color = shadeForceColor(ctx, FRed, FGreen, FBlue);
    // When the shading gives no colour, the ambient colour of the forced components is used
    // instead.
    drawWith(pic, color ? *color : ambientColor(ctx, FRed, FGreen, FBlue), wireFrame);
}

void Face3d::DrawNoForceColor(platform::Picture& pic, const ShadeContext& ctx, bool wireFrame) {
    if (!onPicture(solid(), *this, pic)) return;
    const auto color = shadeNoForceColor(ctx);
    drawWith(pic, color ? *color : ambientColor(ctx, 0, 0, 0), wireFrame);
}

std::shared_ptr<GDIRegion> Face3d::createRegion(int regionFillMode) const {
    auto region = std::make_shared<GDIRegion>();
    // A face whose polygon does not fit still yields a region object, with no polygon created in
    // it.
    if (const auto points = screenPolygon(solid(), pointIndex)) region->createPolygonRegion(*points, regionFillMode);
    return region;
}

// ---- solids ----

void Solid3d::draw(platform::Picture& pic, const ShadeContext& ctx, bool ResetAfterDraw, bool wireFrame,
                   int32_t FRed, int32_t FGreen, int32_t FBlue, int32_t FFaceRed, int32_t FFaceGreen,
                   int32_t FFaceBlue) {
    const FaceList faces = facesToDraw();
    pic.setDrawStyle(platform::vbInvisible);
    // Forcing needs all three components set; a single -1 sends unselected faces to their own
    // shading. Selected faces always take the FFace colours.
    const bool forced = FRed != -1 && FGreen != -1 && FBlue != -1;
    for (const auto& face : faces) {
        if (face->isSelected())
            face->DrawForceColor(pic, ctx, FFaceRed, FFaceGreen, FFaceBlue, wireFrame);
        else if (forced)
            face->DrawForceColor(pic, ctx, FRed, FGreen, FBlue, wireFrame);
        else
            face->DrawNoForceColor(pic, ctx, wireFrame);
    }
    if (ResetAfterDraw) resetTransformedPoints();
    // The picture is left with solid outline and solid fill, not the styles it had before the
    // call.
    pic.setDrawStyle(platform::vbSolid);
    pic.setFillStyle(platform::vbFSSolid);
}

void Solid3d::DrawCounted(platform::Picture& pic, const ShadeContext& ctx, bool ResetAfterDraw, int32_t count) {
    const FaceList faces = facesToDraw();
    pic.setDrawStyle(platform::vbInvisible);
    int32_t drawn = 0;
    for (const auto& face : faces) {
        // Counts every face taken from the list, including those onPicture skips, so count = 3
        // stops after the first three faces whether or not they were drawn; a count of 0 or less
        // draws none.
        if (drawn++ >= count) break;
        face->DrawNoForceColor(pic, ctx, false);
    }
    if (ResetAfterDraw) resetTransformedPoints();
    pic.setDrawStyle(platform::vbSolid);
}

std::vector<std::shared_ptr<GDIRegion>> Solid3d::createRegions(bool useSortedFaces, bool excludeCulledFaces,
                                                               int regionFillMode) const {
    std::vector<std::shared_ptr<GDIRegion>> out;
    // One region per kept face, in sorted order or in Faces order.
    for (const auto& face : useSortedFaces ? SortFaces() : Faces)
        if (!(excludeCulledFaces && face->IsCulled)) out.push_back(face->createRegion(regionFillMode));
    return out;
}

std::vector<std::shared_ptr<kelvo::FaceRegionEncap>> Solid3d::createFaceRegionEncaps(bool useSortedFaces,
                                                                                     bool excludeCulledFaces,
                                                                                     int regionFillMode) const {
    std::vector<std::shared_ptr<kelvo::FaceRegionEncap>> out;
    for (const auto& face : useSortedFaces ? SortFaces() : Faces) {
        if (excludeCulledFaces && face->IsCulled) continue;
        auto pair = std::make_shared<kelvo::FaceRegionEncap>();
        pair->setFace(face);
        pair->setRegion(face->createRegion(regionFillMode));
        out.push_back(std::move(pair));
    }
    return out;
}

// ---- profiles ----

void Profile::draw(platform::Picture& pic, int32_t profileRed, int32_t profileGreen, int32_t profileBlue) const {
    // An invisible profile draws nothing and changes no attribute.
    if (!visible_) return;
    PictureStyleGuard guard(pic);
    pic.setFillStyle(platform::vbFSTransparent);
    pic.setDrawStyle(platform::vbSolid);
    pic.setForeColor(selected_ ? platform::rgb(profileRed + 255, profileGreen, profileBlue + 255)
                               : platform::rgb(profileRed, profileGreen, profileBlue));
    bool first = true;
    for (const auto& p : points_) {
        const PointRecord r = p->getRecord();
        const auto x = pixel(trans(r)[0]), y = pixel(trans(r)[1]);
        if (!x || !y) {
            first = true;  // an unplaceable point breaks the line
            continue;
        }
        // At the start or after a break the pen moves without drawing, so a point that does not
        // fit splits the outline into separate runs.
        if (first)
            pic.moveTo(*x, *y);
        else
            pic.lineTo(*x, *y);
        first = false;
    }
}

std::shared_ptr<GDIRegion> Profile::createRegion(const Matrix4& matrix3DTo2D, int fillmode) const {
    std::vector<QPoint> vertices;
    vertices.reserve(points_.size());
    for (const auto& p : points_) {
        PointRecord r = p->getRecord();
        float out[4];
        M3Ops::transformPoint(coord(r), matrix3DTo2D, out);
        const auto x = pixel(out[0]), y = pixel(out[1]);
        // Unlike draw, this projects with the given matrix rather than trans, and drops points
        // that do not fit while keeping the rest.
        if (x && y) vertices.emplace_back(*x, *y);
    }
    auto region = std::make_shared<GDIRegion>();
    region->createPolygonRegion(vertices, fillmode);
    return region;
}

// ---- workplanes ----

void WorkPlane::draw(platform::Picture& pic, int fillStyleMode, int32_t selectedR, int32_t selectedG,
                     int32_t selectedB) {
    if (!visible_) return;
    uint32_t c = static_cast<uint32_t>(color_);
    // A selected workplane shifts each channel of its colour by the given amounts.
    if (selected_)
        c = platform::rgb(platform::redOf(c) + selectedR, platform::greenOf(c) + selectedG,
                          platform::blueOf(c) + selectedB);
    {
        PictureStyleGuard guard(pic);
        pic.setFillStyle(fillStyleMode);
        pic.setFillColor(c);
        pic.setForeColor(c);
        pic.setDrawStyle(platform::vbSolid);
        // The corners are the solid's points 1 to 4; the outline runs 0-1-2-3-0 back to its start
        // before the polygon fills with fillStyleMode.
        if (const auto corners = screenPolygon(*solid_, {1, 2, 3, 4})) {
            const auto& q = *corners;
            pic.moveTo(q[0].x(), q[0].y());
            for (int i : {1, 2, 3, 0}) pic.lineTo(q[static_cast<std::size_t>(i)].x(), q[static_cast<std::size_t>(i)].y());
            pic.polygon(q.data(), 4);
        }
    }
    // The inner scope has restored the styles by now; the reset runs even when the corners did not
    // fit.
    solid_->resetTransformedPoints();
}

std::shared_ptr<GDIRegion> WorkPlane::createRegion() {
    if (!isVisible()) return nullptr;
    // Sorted, non-culled faces with fill mode 2; a workplane must yield exactly one region, and
    // anything else shows a message box and gives null. An invisible workplane gives null without
    // one.
    const auto regions = solid_->createRegions(true, true, 2);
    if (regions.size() == 1) return regions.front();
    platform::MsgBox("Error in region Algorithm for workPlane.  See createRegion in class WorkPlane",
                     platform::vbCritical | platform::vbOKOnly);
    return nullptr;
}

}  // namespace kelvo::modeler

// ---- vector marks ----

namespace kelvo::modeler::Vector3DDrawer {

void draw(platform::Picture& pic, const Vector3D* v, const Matrix4& viewMatrix, float eyeDistance, float shiftx,
          float shifty, float shiftZ, uint32_t vColor, int lineStyle) {
    if (!v) return;
    // Both ends are homogeneous model-space points, the vector placed at the shift offset.
    const float start[4] = {shiftx, shifty, shiftZ, 1};
    const float end[4] = {shiftx + v->getX(), shifty + v->getY(), shiftZ + v->getZ(), 1};
    float S[4], E[4];
    M3Ops::transformPoint(start, viewMatrix, S);
    M3Ops::transformPoint(end, viewMatrix, E);
    // A vector with either end at or beyond the eye distance in view depth is not drawn.
    if (S[2] >= eyeDistance || E[2] >= eyeDistance) return;
    const auto sx = pixel(S[0]), sy = pixel(S[1]), ex = pixel(E[0]), ey = pixel(E[1]);
    // The marker is a 10-pixel square centred on the start: a start at (100, 50) gives corners
    // 95..105 by 45..55.
    const auto left = pixel(S[0] - 5), right = pixel(S[0] + 5), top = pixel(S[1] - 5), bottom = pixel(S[1] + 5);
    if (!sx || !sy || !ex || !ey || !left || !right || !top || !bottom) return;

    // Only draw style, fill style and fore colour are changed, so only these three are saved and
    // put back.
    const int drawStyle = pic.drawStyle(), fillStyle = pic.fillStyle();
    const uint32_t foreColor = pic.foreColor();
    pic.setForeColor(vColor);
    pic.setDrawStyle(lineStyle);
    pic.setFillStyle(platform::vbFSTransparent);
    pic.moveTo(*sx, *sy);
    pic.lineTo(*ex, *ey);
    const QPoint square[4] = {{*left, *top}, {*right, *top}, {*right, *bottom}, {*left, *bottom}};
    pic.polygon(square, 4);
    pic.setDrawStyle(drawStyle);
    pic.setForeColor(foreColor);
    pic.setFillStyle(fillStyle);
}

}  // namespace kelvo::modeler::Vector3DDrawer
