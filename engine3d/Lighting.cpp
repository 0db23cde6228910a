// Lighting and drawing of faces and solids.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <QPoint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine3d/Solid3d.h"
#include "engine3d/shared/SharedMath.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace kelvo::engine {

namespace {

// Round half to even into a whole number; out-of-range and NaN sums saturate instead of being
// undefined (an enormous attenuation must not wrap a channel round).
int32_t toInt(double v) {
#if defined(__SSE2__)
    // In range, the processor's conversion rounds as nearbyint does (both in the current
    // rounding mode), without a library call: a lit face rounds some thirty times.
    if (v > -2147483648.0 && v < 2147483647.0) return _mm_cvtsd_si32(_mm_set_sd(v));
#endif
    if (std::isnan(v)) return 0;
    v = std::nearbyint(v);
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

// Screen points of the face being drawn; reused so that drawing allocates nothing per face.
std::vector<QPoint>& screenPoints() {
    static thread_local std::vector<QPoint> points;
    return points;
}

// Whether the specular term RdotV^n * k * I rounds away in every channel: when |RdotV| <= 3/4 it
// adds less than an eighth to a whole-numbered channel, which its rounding then gives back
// unchanged, so the long power is not needed. Anything else (NaN, n of 0 or out of range, the
// power's own messages) takes the full path.
bool specularRoundsAway(float RdotV, float n, float k, const LightSource& L) {
    if (!(std::fabs(RdotV) <= 0.75f)) return false;
    const double exponent = std::nearbyint(double(n) - 1.0);
    if (!(exponent >= 1 && exponent <= 1e6)) return false;
    // 0.75^(exponent + 1), rounded up a little; the power only shrinks past the table.
    static const std::array<double, 65> powers = [] {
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

}  // namespace

uint32_t Face3d::litColor(const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y,
                          float eye_z, bool UseShift, bool useCoord2, int32_t r, int32_t g, int32_t b) const {
    const float* P = useCoord2 ? point(indices_[0]).Coord2 : point(indices_[0]).Coord;
    float Nx, Ny, Nz;
    UnitNormalVector(Nx, Ny, Nz, useCoord2);

    // The view vector is the same for every light.
    float Vx = eye_x - P[0], Vy = eye_y - P[1], Vz = eye_z - P[2];
    const float vLength = float(std::sqrt(double(Vx) * Vx + double(Vy) * Vy + double(Vz) * Vz));
    if (vLength != 0) {
        Vx = float(Vx / double(vLength));
        Vy = float(Vy / double(vLength));
        Vz = float(Vz / double(vLength));
    }

    for (const auto& light : light_sources) {
        const LightSource& L = *light;
        float Lx = (UseShift ? L.X2 : L.X) - P[0];
        float Ly = L.Y - P[1];
        float Lz = (UseShift ? L.z2 : L.z) - P[2];
        const float dist = float(std::sqrt(double(Lx) * Lx + double(Ly) * Ly + double(Lz) * Lz));
        if (dist != 0) {
            Lx = float(Lx / double(dist));
            Ly = float(Ly / double(dist));
            Lz = float(Lz / double(dist));
        }
        const float NdotL = float(double(Lx) * Nx + double(Ly) * Ny + double(Lz) * Nz);
        if (!(NdotL > 0)) continue;  // behind the face, at its first point, or a degenerate normal
        const double denominator = double(L.Kdist) + dist;
        if (denominator == 0) continue;  // no defined attenuation: the light adds nothing
        const float att = float((double(L.Kdist) + L.Rmin) / denominator);
        const float a = std::fabs(float(double(NdotL) * att));
        r = toInt(double(L.Ir) * DiffuseKr * a + r);
        g = toInt(double(L.Ig) * DiffuseKg * a + g);
        b = toInt(double(L.Ib) * DiffuseKb * a + b);

        const double twoNdotL = 2.0 * NdotL;
        const float RdotV = float(Vx * (twoNdotL * Nx - Lx) + Vy * (twoNdotL * Ny - Ly) + Vz * (twoNdotL * Nz - Lz));
        if (specularRoundsAway(RdotV, SpecularN, SpecularK, L)) continue;
        const float s = float(double(kelvo::SngRoot(RdotV, SpecularN)) * SpecularK);
        r = toInt(double(L.Ir) * s + r);
        g = toInt(double(L.Ig) * s + g);
        b = toInt(double(L.Ib) * s + b);
    }

    double total = 0;
    for (int32_t index : indices_) {
        const float* c = point(index).Coord2;
        const double dx = double(eye_x) - c[0], dy = double(eye_y) - c[1], dz = double(eye_z) - c[2];
        total += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    float fade = float(total / double(indices_.size()) / container_->cullDistance() * 1.13);
    if (fade > 1) fade = 1;
    if (!(fade >= 0)) fade = 0;

    r = toInt(double(ambient_light) * AmbientKr + r);
    g = toInt(double(ambient_light) * AmbientKg + g);
    b = toInt(double(ambient_light) * AmbientKb + b);
    r = toInt(r - double(fade) * r);
    g = toInt(g - double(fade) * g);
    b = toInt(b - double(fade) * b);
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

bool Face3d::screenPointsOnPicture(const Picture& pic) const {
    if (culled_ || indices_.size() < 3) return false;
    auto& pts = screenPoints();
    const std::size_t n = indices_.size();
    pts.resize(n);  // storage kept from face to face
    QPoint* out = pts.data();
    const PointRecord* points = container_->points_.data();
    for (std::size_t k = 0; k < n; ++k) {
        const float* t = points[indices_[k] - 1].Trans;
        out[k] = QPoint(toInt(t[0]), toInt(t[1]));
    }
    // Drawn when some corner lies on the picture, even if the polygon would cover it anyway.
    const float w = pic.scaleWidth(), h = pic.scaleHeight();
    for (std::size_t k = 0; k < n; ++k)
        if (!(out[k].x() < 0 || out[k].x() > w || out[k].y() < 0 || out[k].y() > h)) return true;
    return false;
}

void Face3d::fill(Picture& pic, uint32_t color, const char* failure) const {
    pic.setFillColor(color);
    pic.setForeColor(pic.fillColor());
    const auto& pts = screenPoints();
    if (!pic.polygon(pts.data(), int(pts.size()))) {
        platform::MsgBox(failure, platform::vbCritical, platform::programTitle());
        platform::End();
    }
}

void Face3d::drawFace(const DrawContext& ctx, bool forced, int32_t r, int32_t g, int32_t b) {
    Picture& pic = ctx.picture();
    if (!screenPointsOnPicture(pic)) return;
    fill(pic,
         litColor(ctx.lightList(), ctx.ambient, ctx.eyeX, ctx.eyeY, ctx.eyeZ, ctx.useShift, ctx.useCoord2, r, g, b),
         forced ? "Error in polygon API in face3d.drawForceColor.  Make sure face3D has color components!"
                : "Error in polygon API in Face3d.drawNoForceColor. Make sure face3D has color components!");
}

bool Solid3d::draw(const DrawContext& ctx) {
    drawFaces(ctx, ctx.countedFaces ? toInt(*ctx.countedFaces) : std::numeric_limits<int32_t>::max());
    return false;
}

void Solid3d::drawFaces(const DrawContext& ctx, int32_t count) {
    // A forced colour takes a negative channel as 0.
    const bool forced = ctx.forcesColour();
    const int32_t r = forced ? std::max(ctx.forcedRed, 0) : 0, g = forced ? std::max(ctx.forcedGreen, 0) : 0,
                  b = forced ? std::max(ctx.forcedBlue, 0) : 0;
    drawFaces(ctx, count, forced, r, g, b);
}

void Solid3d::drawOwnColours(const DrawContext& ctx) {
    drawFaces(ctx, std::numeric_limits<int32_t>::max(), false, 0, 0, 0);
}

void Solid3d::drawFaces(const DrawContext& ctx, int32_t count, bool forced, int32_t r, int32_t g, int32_t b) {
    if (isCulled_) return;
    if (hideSurfaces_ && !isConvex_) SortFaces();
    const std::size_t offered = std::min<std::size_t>(faces_.size(), std::size_t(std::max(count, 1)));
    for (std::size_t k = 0; k < offered; ++k) faces_[k]->drawFace(ctx, forced, r, g, b);
    if (ctx.resetAfterDraw) resetTransformedPoints();
}

}  // namespace kelvo::engine
