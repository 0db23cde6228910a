// Lighting and drawing of faces and solids.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine3d/FaceSteps.h"
#include "engine3d/Solid3d.h"
#include "engine3d/shared/MathFaults.h"
#include "engine3d/shared/SharedMath.h"
#include "platform/Numbers.h"
#include "platform/draw/Picture.h"
#include "platform/Services.h"

namespace kelvo::engine {

namespace facesteps {

// One corner buffer per thread, reused from call to call; fillScreenCorners draws whatever it
// holds at that moment, so it must be filled for the current face first.
std::vector<QPoint>& screenPoints() {
    static thread_local std::vector<QPoint> points;
    return points;
}

// True only when the specular term is certainly below 0.125. |RdotV| must be at most 0.75, and the
// exponent is n - 1 rounded. For example, n = 3 gives exponent 2 and a bound of 0.75^3, about
// 0.42. With k = 0.5 and a brightest channel of 0.5, the product is about 0.105, so the result is
// true.
bool specularRoundsAway(float RdotV, float n, float k, const LightSource& L) {
    // Written as a negated test so that a NaN RdotV also gives false.
    if (!(std::fabs(RdotV) <= 0.75f)) return false;
    const double exponent = std::nearbyint(double(n) - 1.0);
    // Rejects NaN and exponents outside [1, 1e6], which also keeps the table index conversion in
    // range.
    if (!(exponent >= 1 && exponent <= 1e6)) return false;
    // 0.75^(exponent + 1), rounded up a little; the power only shrinks past the table.
    static const std::array<double, 65> powers = [] {
        // Entry i is 0.75^i, raised a hair so that rounding cannot make the bound too small.
        std::array<double, 65> p{};
        double v = 1;
        for (double& e : p) {
            e = v * (1 + 1e-12);
            v *= 0.75;
        }
        return p;
    }();
    const double bound = powers[std::size_t(std::min(exponent + 1, 64.0))];
    const double brightest = std::max({std::fabs(double(L.Ir)), std::fabs(double(L.Ig)), std::fabs(double(L.Ib))});
    return bound * std::fabs(double(k)) * brightest < 0.125;  // false for NaN or infinity
}

// Fill and outline share the one colour, so the face's edge matches its body. When the polygon
// call fails, the given message is reported as a critical fault under the program title.
void fillScreenCorners(Picture& pic, uint32_t color, const char* failure) {
    pic.setFillColor(color);
    pic.setForeColor(pic.fillColor());
    const auto& pts = screenPoints();
    if (!pic.polygon(pts.data(), int(pts.size()))) {
        reportMathFault({failure, platform::vbCritical, platform::programTitle(), true});
    }
}

}  // namespace facesteps

// Passes the corner list, the corner count and the owning solid's cull distance on to the shared
// lighting step.
uint32_t Face3d::litColor(const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y,
                          float eye_z, bool UseShift, bool useCoord2, int32_t r, int32_t g, int32_t b) const {
    return facesteps::litColor(corners(), indices_.size(), *this, container_->cullDistance(), light_sources,
                               ambient_light, eye_x, eye_y, eye_z, UseShift, useCoord2, r, g, b);
}

// A culled face or one with fewer than 3 corners is never drawn. Otherwise the corners are checked
// against the picture's scale width and height.
bool Face3d::screenPointsOnPicture(const Picture& pic) const {
    if (culled_ || indices_.size() < 3) return false;
    return facesteps::screenCornersOnPicture(corners(), indices_.size(), pic.scaleWidth(), pic.scaleHeight());
}

void Face3d::drawFace(const DrawContext& ctx, bool forced, int32_t r, int32_t g, int32_t b) {
    Picture& pic = ctx.picture();
    // A face with no usable screen corners is skipped before any colour is worked out.
    if (!screenPointsOnPicture(pic)) return;
    facesteps::fillScreenCorners(
        pic, litColor(ctx.lightList(), ctx.ambient, ctx.eyeX, ctx.eyeY, ctx.eyeZ, ctx.useShift, ctx.useCoord2, r, g, b),
        forced ? "Error in polygon API in face3d.drawForceColor.  Make sure face3D has color components!"
                : "Error in polygon API in Face3d.drawNoForceColor. Make sure face3D has color components!");
}

bool Solid3d::draw(const DrawContext& ctx) {
    // When countedFaces is set it becomes the number of faces to draw; otherwise the int32 maximum
    // lets every face through. The return is always false.
    drawFaces(ctx, ctx.countedFaces ? facesteps::toInt(*ctx.countedFaces) : std::numeric_limits<int32_t>::max());
    return false;
}

void Solid3d::drawFaces(const DrawContext& ctx, int32_t count) {
    // A forced colour takes a negative channel as 0.
    const bool forced = ctx.forcesColour();
    // For example, a forced red of -5 is drawn as 0. Without a forced colour, all three channels
    // are passed as 0.
    const int32_t r = forced ? std::max(ctx.forcedRed, 0) : 0, g = forced ? std::max(ctx.forcedGreen, 0) : 0,
                  b = forced ? std::max(ctx.forcedBlue, 0) : 0;
    drawFaces(ctx, count, forced, r, g, b);
}

void Solid3d::drawOwnColours(const DrawContext& ctx) {
    // Draws every face in its own colours, whatever the context asks for.
    drawFaces(ctx, std::numeric_limits<int32_t>::max(), false, 0, 0, 0);
}

void Solid3d::drawFaces(const DrawContext& ctx, int32_t count, bool forced, int32_t r, int32_t g, int32_t b) {
    // A culled solid draws nothing and also skips the transformed-point reset below.
    if (isCulled_) return;
    // Only a non-convex solid drawn with hidden surfaces needs its faces reordered before drawing.
    if (hideSurfaces_ && !isConvex_) SortFaces();
    // The count is clamped to at least 1, so a count of 0 or less still draws the first face. For
    // example, count 5 on 3 faces draws 3.
    const std::size_t offered = std::min<std::size_t>(faces_.size(), std::size_t(std::max(count, 1)));
    for (std::size_t k = 0; k < offered; ++k) faces_[k]->drawFace(ctx, forced, r, g, b);
    // The reset happens only after every offered face has been drawn.
    if (ctx.resetAfterDraw) resetTransformedPoints();
}

}  // namespace kelvo::engine
