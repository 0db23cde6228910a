/*
 * Mouse tools that act through a ToolEvent. Navigation tools turn mouse movement into changes of
 * the view record. Each selector first deselects everything through the host, then tests every
 * workplane, solid, face or profile region against the click in the current view, marks what it
 * hits and highlights its tree node, and hands the chosen list to the document. The profile tool
 * maps clicks to model points on the one selected workplane, adds them to the document, and draws
 * the cursor's coordinates and its distance from the last point.
 */
#include "modeler/ui/MouseTools.h"

#include <cmath>

#include "modeler/core/GDIRegion.h"
#include "modeler/core/M3Ops.h"
#include "platform/Numbers.h"
#include "platform/draw/Picture.h"

namespace kelvo::modeler {

// ---- navigation ----

ToolResult NavigationTool::handleMouseMoveLeftClick(ToolEvent& e) {
    // Without view specs nothing moves and null is returned.
    if (!e.viewSpecs) return nullptr;
    ViewRecord r = e.viewSpecs->getViewRecord();
    // The movement is measured from the mouse position stored in the record and scaled by the
    // sensitivity.
    drag(r, e.mouseX - r.lastMouseX, e.mouseY - r.lastMouseY, e.MouseSensivity);
    e.viewSpecs->setViewRecord(r);
    return e.viewSpecs;
}

void ClickHandleRotate::drag(ViewRecord& r, int32_t dX, int32_t dY, double s) const {
    // With s = 0.5 and dX = 10, eyeTheta grows by 5.
    r.eyeTheta = static_cast<float>(r.eyeTheta + s * dX);
    r.eyePhi = static_cast<float>(r.eyePhi + s * dY);
}

void ClickHandleScroll::drag(ViewRecord& r, int32_t dX, int32_t dY, double s) const {
    // s times the movement, divided by 0.001 and by 2, is 500 s per pixel: s = 0.01 and dX = 4 pan
    // by 20.
    r.panX = static_cast<float>(r.panX + s * dX / 0.001 / 2);
    r.panY = static_cast<float>(r.panY + s * dY / 0.001 / 2);
}

void ClickHandleZoom::drag(ViewRecord& r, int32_t /*dX*/, int32_t dY, double s) const {
    // Only vertical movement zooms, by about 333 s per pixel: s = 0.003 and dY = 10 add 10.
    r.zoom = static_cast<float>(r.zoom + s * dY / 0.001 / 3);
}

// ---- picking ----

namespace {

Matrix4 viewMatrixOf(const ToolEvent& e) {
    // Built from the picture that sent the event and the current record, so the picking uses the
    // same view as the drawing.
    return PlovaneOpsConsts::getViewMatrix(e.messageSender, e.viewSpecs->getViewRecord());
}

// A node that is not in the tree (a profile still being drawn) is passed over.
void highlight(ToolEvent& e, const QString& key, int32_t color) { e.host.highlightNode(key, color); }

// Picking sees what the view draws: each solid is culled from the eye and
// transformed before its regions are built, and left unculled afterwards.
// `visit` gets the solid and its 1-based number in the tree.
template <class Visit>
void pickSolids(ToolEvent& e, Visit visit) {
    float ex, ey, ez;
    PlovaneOpsConsts::eyePosition(e.viewSpecs->getViewRecord(), ex, ey, ez);
    const Matrix4 M = viewMatrixOf(e);
    // Every solid is counted, picked or not, so n matches the solid's position in the s-keys of
    // the tree.
    int n = 1;
    for (const auto& s : e.host.document().getSolids()) {
        s->Culled(false);
        s->cull(ex, ey, ez);
        s->ApplyFull(M);
        visit(s, n);
        s->Culled(false);
        ++n;
    }
}

}  // namespace

ToolResult ClickHandleWorkPlaneSelector::handleLeftClick(ToolEvent& e) {
    if (!e.viewSpecs) return nullptr;
    // Clearing first leaves marks only on what this click hits.
    e.host.deselectAll();
    WorkPlaneList chosen;
    int n = 1;
    for (const auto& w : e.host.document().getWorkPlanes()) {
        // Each plane is transformed, tested and then reset, whether it is hit or not.
        w->ApplyFull(viewMatrixOf(e));
        // Every plane under the click is chosen, so overlapping planes give several, which
        // startProfile refuses.
        if (const auto region = w->createRegion(); region && region->inRegion(e.mouseX, e.mouseY)) {
            w->setSelected(true);
            chosen.push_back(w);
            highlight(e, QStringLiteral("w%1").arg(n), 65535);
        }
        w->resetTransformedPoints();
        ++n;
    }
    e.host.document().setSelectedWorkplanes(std::move(chosen));
    return e.viewSpecs;
}

void ClickHandleFaceSelector::getData(std::vector<kelvo::ObjectRef>& datum, std::vector<kelvo::ObjectRef>& castGuide) {
    datum.clear();
    // The datum is emptied and the cast guide holds one new Face3d.
    castGuide = {std::make_shared<Face3d>()};
}

ToolResult ClickHandleFaceSelector::handleLeftClick(ToolEvent& e) {
    if (!e.viewSpecs) return nullptr;
    e.host.deselectAll();
    SelectedFaces chosen;
    pickSolids(e, [&](const auto& s, int n) {
        const FaceList faces = s->getFaces();
        for (const auto& pair : s->createFaceRegionEncaps(true, true, 2)) {
            const auto region = std::static_pointer_cast<GDIRegion>(pair->getRegion());
            const auto face = std::static_pointer_cast<Face3d>(pair->getFace());
            // Pairs missing a region or a face are passed over.
            if (!region || !face || !region->inRegion(e.mouseX, e.mouseY)) continue;
            face->setSelected(true);
            chosen.push_back(face);
            // The face's node key carries its position in the solid's face list.
            const auto at = std::find(faces.begin(), faces.end(), face);
            // The third face of the second solid gets the key f3-s2; a face not found in the list
            // is still selected but gets no highlight.
            if (at != faces.end()) highlight(e, QStringLiteral("f%1-s%2").arg(at - faces.begin() + 1).arg(n), 16776960);
        }
    });
    e.host.document().setSelectedFaces(std::move(chosen));
    return e.viewSpecs;
}

ToolResult ClickHandleSolidSelector::handleLeftClick(ToolEvent& e) {
    if (!e.viewSpecs) return nullptr;
    e.host.deselectAll();
    SolidList chosen;
    pickSolids(e, [&](const auto& s, int n) {
        // The first region under the click selects the solid, and the break keeps it from being
        // added twice.
        for (const auto& region : s->createRegions(true, true, 2)) {
            if (region && region->inRegion(e.mouseX, e.mouseY)) {
                s->setSelected(true);
                chosen.push_back(s);
                highlight(e, QStringLiteral("s%1").arg(n), 255);
                break;
            }
        }
    });
    e.host.document().setSelectedSolids(std::move(chosen));
    return e.viewSpecs;
}

ToolResult ClickHandleProfileSelector::handleLeftClick(ToolEvent& e) {
    if (!e.viewSpecs) return nullptr;
    e.host.deselectAll();
    const Matrix4 M = viewMatrixOf(e);
    ProfileList chosen;
    int n = 1;
    for (const auto& p : e.host.document().getProfiles()) {
        // Profiles without points are skipped, but n still counts them so the r-keys keep their
        // positions.
        if (p->getPointCount() > 0) {
            if (const auto region = p->createRegion(M, 2); region && region->inRegion(e.mouseX, e.mouseY)) {
                chosen.push_back(p);
                highlight(e, QStringLiteral("r%1").arg(n), 16711935);
                p->setSelected(true);
            }
        }
        ++n;
    }
    e.host.document().setSelectedProfiles(std::move(chosen));
    // Unlike the other selectors, this returns null.
    return nullptr;
}

// ---- profile drawing ----

void ClickHandleProfile::getData(std::vector<kelvo::ObjectRef>& datum, std::vector<kelvo::ObjectRef>& /*castGuide*/) {
    auto o = std::make_shared<COrientation>();
    // The orientation passed on is the one that guess_ has built from the clicks.
    o->setOrientation(guess_.getOrientation());
    datum = {o};
}

std::optional<PointRecord> ClickHandleProfile::mapToModel(const ViewRecord& view, int width, int height, float x,
                                                          float y) const {
    const Matrix4 M = PlovaneOpsConsts::getViewMatrix(width, height, view);
    std::vector<double> values;
    values.reserve(16);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) values.push_back(M(i, j));
    MathArray inverse;
    try {
        inverse = math_.Inv(MathArray::matrix(4, 4, values));
    } catch (const std::exception&) {
        return std::nullopt;  // a singular view (zoom 0) has no model point
    }
    // A throw or an empty result both mean that no point is found.
    if (inverse.isEmpty()) return std::nullopt;
    Matrix4 Minv;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            // Indexing from the array's own lower bounds keeps the copy right whatever base Inv
            // returns.
            const double value = inverse.at(inverse.lower(1) + i - 1, inverse.lower(2) + j - 1);
            if (!std::isfinite(value)) return std::nullopt;
            Minv(i, j) = static_cast<float>(value);
        }
    // The screen point is taken at depth 0 with w = 1; q[3] is set to 1 afterwards, whatever the
    // transform gave.
    const float p[4] = {x, y, 0, 1};
    float q[4];
    M3Ops::transformPoint(p, Minv, q);
    q[3] = 1;
    PointRecord r{};
    for (int i = 0; i < 4; ++i) r.Coord[i] = r.Trans[i] = q[i];
    return r;
}

std::optional<PointRecord> ClickHandleProfile::pointOnPlane(const ViewRecord& view, int width, int height, float x,
                                                            float y, const WorkPlane& plane) {
    // The plane of the workplane's square as drawn: through its first corner, normal to its
    // first two edges.
    const Solid3d& square = *plane.getSolid();
    // The plane is taken from points 1 to 3, so a square with fewer points gives none.
    if (square.pointCount() < 3) return std::nullopt;
    double p[3][3];
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) p[k][i] = square.pointAt(k + 1).Coord[i];
    const double a[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const double b[3] = {p[2][0] - p[1][0], p[2][1] - p[1][1], p[2][2] - p[1][2]};
    // For corners (0,0,0), (1,0,0) and (1,1,0), a = (1,0,0), b = (0,1,0) and n = (0,0,1), so the
    // third equation below is z = 0.
    const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};

    // The screen point (x, y) of a model point q is ((q M)1 / (q M)4, (q M)2 / (q M)4), so the
    // ray is the two planes (q M)1 - x (q M)4 = 0 and (q M)2 - y (q M)4 = 0; with the
    // workplane's plane that makes three equations A q = c.
    const Matrix4 M = PlovaneOpsConsts::getViewMatrix(width, height, view);
    double A[3][3], c[3];
    for (int row = 0; row < 2; ++row) {
        const double s = row == 0 ? x : y;
        // Points are row vectors, so the screen's first and second coordinates come from columns 1
        // and 2 of M; the translation row 4 moves to the right-hand side.
        for (int i = 0; i < 3; ++i) A[row][i] = M(i + 1, row + 1) - s * M(i + 1, 4);
        c[row] = -(M(4, row + 1) - s * M(4, 4));
    }
    for (int i = 0; i < 3; ++i) A[2][i] = n[i];
    // The plane through the first corner: n · q = n · p0.
    c[2] = n[0] * p[0][0] + n[1] * p[0][1] + n[2] * p[0][2];

    auto det = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double d = det(A);
    // |d| over the product of the rows' lengths is near 0 when the three planes barely meet.
    double scale = 1;
    for (const auto& r : A) scale *= std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    // The tolerance is relative: with row lengths 2, 3 and 1, d must exceed 6e-9. A NaN fails the
    // negated tests.
    if (!(scale > 0) || !(std::fabs(d) > 1e-9 * scale)) return std::nullopt;  // along the plane, or a flat view
    double q[3];
    for (int col = 0; col < 3; ++col) {
        double m[3][3];
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < 3; ++i) m[r][i] = i == col ? c[r] : A[r][i];
        // Cramer's rule: each coordinate is the determinant with that column replaced by c,
        // divided by d.
        q[col] = det(m) / d;
    }
    // Depth and w are the model point's third and fourth screen coordinates; the point is kept
    // only when its depth is below eyeR and w is above 0.001.
    const double depth = q[0] * M(1, 3) + q[1] * M(2, 3) + q[2] * M(3, 3) + M(4, 3);
    const double w = q[0] * M(1, 4) + q[1] * M(2, 4) + q[2] * M(3, 4) + M(4, 4);
    // w runs from 1 at the focus point to 0 at the eye (always 1 in parallel views): a point
    // next to the eye would land anywhere on the screen's far side.
    if (!(depth < view.eyeR) || !(w > 1e-3)) return std::nullopt;
    PointRecord r{};
    for (int i = 0; i < 3; ++i) {
        r.Coord[i] = r.Trans[i] = static_cast<float>(q[i]);
        // A coordinate that overflowed the float conversion rejects the point.
        if (!std::isfinite(r.Coord[i])) return std::nullopt;
    }
    r.Coord[3] = r.Trans[3] = 1;
    return r;
}

std::optional<PointRecord> ClickHandleProfile::pointAt(ToolEvent& e, int width, int height, float x, float y) const {
    const ViewRecord view = e.viewSpecs->getViewRecord();
    const WorkPlaneList& planes = e.host.document().getSelectedWorkplanes();
    // Only one selected, non-null workplane gives a point on a plane; otherwise the click goes
    // through the inverse view.
    if (planes.size() == 1 && planes.front()) return pointOnPlane(view, width, height, x, y, *planes.front());
    return mapToModel(view, width, height, x, y);  // the window refuses the point with its message
}

ToolResult ClickHandleProfile::handleLeftClick(ToolEvent& e) {
    // Recorded before the point is tried, so the rubber line starts at the click even when no
    // point is found.
    lastClickX_ = e.mouseX;
    lastClickY_ = e.mouseY;
    if (e.viewSpecs) {
        if (const auto point = pointAt(e, e.messageSender.width(), e.messageSender.height(),
                                       static_cast<float>(e.mouseX), static_cast<float>(e.mouseY))) {
            // Kept only when a point was mapped, so the distances shown are measured from it.
            lastPoint_ = *point;
            e.host.document().addProfilePoint(*point);
        }
    }
    // Every click's screen position goes to guess_, whether or not a point was added.
    guess_.addAngle(static_cast<float>(e.mouseX), static_cast<float>(e.mouseY));
    return nullptr;
}

ToolResult ClickHandleProfile::handleMiddleClick(ToolEvent& e) {
    e.host.closeProfile();
    return e.viewSpecs;
}

ToolResult ClickHandleProfile::handleMouseMove(ToolEvent& e) {
    // Kept for drawDatum, which maps the cursor again at each draw.
    mouseX_ = e.mouseX;
    mouseY_ = e.mouseY;
    return nullptr;
}

bool ClickHandleProfile::drawDatum(ToolEvent& e) {
    // Every path returns true.
    if (!e.viewSpecs) return true;
    platform::Picture& pic = e.messageSender;
    const auto c = pointAt(e, pic.width(), pic.height(), static_cast<float>(mouseX_), static_cast<float>(mouseY_));
    if (!c) return true;
    platform::SavedAttributes saved(pic);
    pic.setForeColor(16776960);
    pic.setDrawStyle(platform::vbSolid);
    std::vector<std::string> lines;
    auto number = [](float v) { return kelvo::singleText(v); };
    // A -1 in either coordinate of the last click skips the line and the distances.
    if (lastClickX_ != -1 && lastClickY_ != -1) {
        pic.moveTo(lastClickX_, lastClickY_);
        pic.lineTo(mouseX_, mouseY_);
        lines.push_back("X Dist: " + number(c->Coord[0] - lastPoint_.Coord[0]));
        lines.push_back("Y Dist: " + number(c->Coord[1] - lastPoint_.Coord[1]));
        lines.push_back("Z Dist: " + number(c->Coord[2] - lastPoint_.Coord[2]));
    }
    lines.push_back("X : " + number(c->Coord[0]));
    lines.push_back("Y : " + number(c->Coord[1]));
    lines.push_back("Z : " + number(c->Coord[2]));
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        const std::string& s = lines[static_cast<std::size_t>(i)];
        const int k = count - i;
        // Lines are right-aligned and stacked up from the bottom: with six lines the first sits
        // six text heights above the bottom edge and the last sits one.
        pic.textOut(pic.width() - kelvo::nearestLong(pic.textWidth(s)), pic.height() - k * kelvo::nearestLong(pic.textHeight(s)), s);
    }
    return true;
}

}  // namespace kelvo::modeler
