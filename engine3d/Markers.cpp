/*
 * Two screen markers. DeathGrid lays out a flat grid of homogeneous points, then on each draw
 * builds a view from its stored eye, followed by a scale and a move. It projects every point into
 * Trans and fills each cell as a four-corner polygon. SetPersBounds must run before drawing, since
 * it sets the point count and indexing. AxesXYZ projects a fixed origin and three unit points
 * through a view sized to the picture and draws labelled lines from the origin.
 */
#include "engine3d/Markers.h"

#include <QPoint>
#include <algorithm>
#include <cmath>

#include "platform/Color.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace kelvo::engine {

namespace {
constexpr float kTwoPi = 6.2831853f;

// Pixel position: the transformed x and y, each rounded to the nearest integer.
QPoint screen(const PointRecord& p) {
    return {nearestLong(p.Trans[0]), nearestLong(p.Trans[1])};
}
}  // namespace

void DeathGrid::SetPersBounds(float X1, float deltax, int32_t xnum, float z1, float deltaz, int32_t znum) {
    // A negative count becomes 0, which leaves no points and no cells. The product is taken in
    // size_t.
    xnum_ = std::max(0, xnum);
    znum_ = std::max(0, znum);
    points_.assign(static_cast<std::size_t>(xnum_) * static_cast<std::size_t>(znum_), PointRecord{});
    for (int32_t j = 0; j < znum_; ++j)
        for (int32_t i = 0; i < xnum_; ++i) {
            // Row-major storage: point (i, j) sits at j * xnum + i.
            PointRecord& p = points_[index(i, j)];
            p.Coord[0] = X1 + static_cast<float>(i) * deltax;
            p.Coord[2] = z1 + static_cast<float>(j) * deltaz;
            // w = 1 marks a point, so the perspective divide applies to it.
            p.Coord[3] = 1;
        }
}

void DeathGrid::SetPersEye(float EyeR, float EyePhi, float EyeTheta, float FocusX, float FocusY, float FocusZ) {
    eyeR_ = EyeR;
    eyePhi_ = EyePhi;
    eyeTheta_ = EyeTheta;
    focus_[0] = FocusX;
    focus_[1] = FocusY;
    focus_[2] = FocusZ;
}

void DeathGrid::PersApplyFull(const Matrix4& M, bool CoordToCoord) {
    for (PointRecord& p : points_) M3Ops::transformPoint(p.Coord, M, CoordToCoord ? p.Coord : p.Trans);
}

void DeathGrid::DrawDeath(platform::Picture& pic, float SScale, float TransX, float TransY) {
    // The azimuth is reset to 0 rather than reduced by 2 pi, so any overshoot past 2 pi is
    // dropped.
    if (eyeTheta_ >= kTwoPi) eyeTheta_ = 0;
    Matrix4 view, scale, move, st, full;
    // Projection type 1 adds perspective by the eye distance. eyePhi_ is the elevation, eyeTheta_
    // the azimuth, and +y is up.
    M3Ops::lookAtMatrixSpherical(view, 1, eyeR_, eyePhi_, eyeTheta_, focus_[0], focus_[1], focus_[2], 0, 1, 0);
    // The negative y scale flips the picture so that +y points up on screen.
    M3Ops::scaleMatrix(scale, SScale, -SScale, 1);
    M3Ops::translationMatrix(move, TransX, TransY, 0);
    M3Ops::multiplyMatrix(st, scale, move);
    // With row vectors, full = view * (scale * move) applies the view first, then the scale, then
    // the move.
    M3Ops::multiplyMatrix(full, view, st);
    // Writes into Trans, leaving the model coordinates in Coord untouched for the next frame.
    PersApplyFull(full, false);

    platform::SavedAttributes keep(pic);
    pic.setFillStyle(0);
    pic.setFillColor(0);
    pic.setDrawStyle(0);
    pic.setForeColor(platform::rgb(100, 100, 100));
    // A grid of xnum by znum points has (xnum - 1) * (znum - 1) cells; for example, 3 by 3 points
    // give 4 cells. Fewer than 2 points along either side draws nothing.
    for (int32_t j = 0; j + 1 < znum_; ++j)
        for (int32_t i = 0; i + 1 < xnum_; ++i) {
            const QPoint cell[4] = {screen(point(i, j)), screen(point(i + 1, j)), screen(point(i + 1, j + 1)),
                                    screen(point(i, j + 1))};
            // The first failed cell shows the message and stops, so the remaining cells are not
            // drawn.
            if (!pic.polygon(cell, 4)) {
                platform::MsgBox("The Polygon API has failed in Section theGrid.DrawDeath",
                                 platform::vbCritical, "Error drawing");
                return;
            }
        }
}

// Point 0 is the origin and points 1 to 3 are the unit points on x, y and z, each with w = 1.
AxesXYZ::AxesXYZ() : points_(4) {
    const float at[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (std::size_t k = 0; k < 4; ++k) {
        std::copy(at[k], at[k] + 3, points_[k].Coord);
        points_[k].Coord[3] = 1;
    }
}

void AxesXYZ::draw(platform::Picture& pic, float EyeR, float EyeTheta, float EyePhi, int16_t ProjectionType) {
    const float w = static_cast<float>(pic.width()), h = static_cast<float>(pic.height());
    // A unit axis spans a third of the picture's smaller side; for example, a 600 by 300 picture
    // gives 100 pixels.
    const float s = std::min(w, h) / 3.0f;
    Matrix4 view, scale, move, st, full;
    // EyePhi is passed in the elevation slot and EyeTheta in the azimuth slot; the view looks at
    // the origin with +y up.
    M3Ops::lookAtMatrixSpherical(view, ProjectionType, EyeR, EyePhi, EyeTheta, 0, 0, 0, 0, 1, 0);
    M3Ops::scaleMatrix(scale, s, -s, 1);
    M3Ops::translationMatrix(move, w / 2, h / 2, 0);
    M3Ops::multiplyMatrix(st, scale, move);
    M3Ops::multiplyMatrix(full, view, st);
    for (PointRecord& p : points_) M3Ops::transformPoint(p.Coord, full, p.Trans);

    // Each axis runs from the projected origin to its own projected unit point.
    const QPoint origin = screen(points_[0]);
    const char* labels[3] = {"X", "Y", "Z"};
    for (std::size_t k = 1; k <= 3; ++k) {
        const QPoint end = screen(points_[k]);
        pic.moveTo(origin.x(), origin.y());
        pic.lineTo(end.x(), end.y());
        pic.textOut(end.x(), end.y(), labels[k - 1]);
    }
}

}  // namespace kelvo::engine
