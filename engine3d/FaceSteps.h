#pragma once
// The per-face steps of a picture written once over any list of corners: a solid's faces reach
// their points through point numbers, a trail wall holds its four points in place. `corner(k)`
// gives the face's k-th corner (from 0) as a PointRecord.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <QPoint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine3d/Math3D.h"
#include "engine3d/Object3D.h"
#include "engine3d/shared/PointRecord.h"
#include "engine3d/shared/SharedMath.h"

namespace kelvo::engine::facesteps {

using kelvo::PointRecord;

inline const float* cornerSlot(const PointRecord& r, Slot s) {
    return s == Slot::Coord ? r.Coord : s == Slot::Coord2 ? r.Coord2 : r.Trans;
}

// Round half to even into a whole number; out-of-range and NaN sums saturate instead of being
// undefined (an enormous attenuation must not wrap a channel round).
inline int32_t toInt(double v) {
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

// Whether sqrt(dx^2 + dy^2 + dz^2) > limit, as computed in double. The root is taken only near
// the limit: far from it the squared distance decides alone (sqrt is monotone and correctly
// rounded, so a margin of a millionth cannot change the answer).
struct FarTest {
    double limit, nearBelow, farAbove;
    explicit FarTest(double l) : limit(l), nearBelow(l * l * (1 - 1e-6)), farAbove(l * l * (1 + 1e-6)) {}
    bool far(const float* p, float X, float Y, float z) const {
        const double dx = double(p[0]) - X, dy = double(p[1]) - Y, dz = double(p[2]) - z;
        const double d2 = dx * dx + dy * dy + dz * dz;
        if (d2 < nearBelow && limit > 0) return false;
        if (d2 > farAbove && limit > 0 && std::isfinite(farAbove)) return true;
        return std::sqrt(d2) > limit;
    }
};

// A matrix made ready for many points: widened to double once (M3Ops::transformPoint's sums in
// the same order, so the same results), and the identity recognised bit for bit (a -0 would
// change the signs of zero sums), which the world placing of scenery and trails uses.
class PointMover {
public:
    explicit PointMover(const Matrix4& M) : identity_(isExactIdentity(M)) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) m[i][j] = M.m[i][j];
    }
    void apply(const float* p, float* out) const {
        // For a finite point with w = 1 the identity's sums are x + 0 + 0 + 0 and so on: the
        // coordinate itself, but +0 for -0.
        if (identity_ && p[3] == 1 && std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])) {
            out[0] = p[0] + 0.0f;
            out[1] = p[1] + 0.0f;
            out[2] = p[2] + 0.0f;
            out[3] = 1;
            return;
        }
        M3Ops::transformPointBy(p, *this, out);
    }
    double m[4][4];

private:
    static bool isExactIdentity(const Matrix4& M) {
        static const Matrix4 identity = Matrix4::identity();
        return std::memcmp(&M.m, &identity.m, sizeof M.m) == 0;
    }
    bool identity_;
};

// (p2 - p1) x (p3 - p2).
inline void normalOf(const float* p1, const float* p2, const float* p3, float& Nx, float& Ny, float& Nz) {
    kelvo::crossProduct(Nx, Ny, Nz, p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2], p3[0] - p2[0], p3[1] - p2[1],
                        p3[2] - p2[2]);
}

// Whether every one of the points lies beyond the cull distance on `slot`: then every face
// over them is culled, facing the eye or not, and a solid need not ask face by face.
inline bool allBeyond(const PointRecord* points, std::size_t count, Slot slot, float X, float Y, float z,
                      float cullDistance) {
    if (count == 0) return false;
    const FarTest test(cullDistance);
    for (std::size_t k = 0; k < count; ++k)
        if (!test.far(cornerSlot(points[k], slot), X, Y, z)) return false;
    return true;
}

// The face's culled mark after a cull on `slot` from the eye (X, Y, z): back faces (when asked)
// and faces whose every corner lies beyond the cull distance.
template <class Corner>
bool culledAfter(const Corner& corner, std::size_t n, bool culled, Slot slot, float X, float Y, float z,
                 bool backFace, float cullDistance) {
    if (backFace) {
        if (n < 3) {
            culled = true;  // no plane to face the eye with: never drawn
        } else {
            const float* p1 = cornerSlot(corner(0), slot);
            float Nx, Ny, Nz;
            normalOf(p1, cornerSlot(corner(1), slot), cornerSlot(corner(2), slot), Nx, Ny, Nz);
            const double d = (double(p1[0]) - X) * Nx + (double(p1[1]) - Y) * Ny + (double(p1[2]) - z) * Nz;
            culled = !(d <= -0.0001);  // edge-on, from behind or undefined: culled
        }
    }
    if (!culled) {
        const FarTest test(cullDistance);
        std::size_t far = 0;
        for (std::size_t k = 0; k < n; ++k)
            if (test.far(cornerSlot(corner(k), slot), X, Y, z)) ++far;
        culled = far == n;
    }
    return culled;
}

// Whether some corner lies at or behind the eye plane (Trans z >= r).
template <class Corner>
bool reachesEye(const Corner& corner, std::size_t n, float r) {
    for (std::size_t k = 0; k < n; ++k)
        if (corner(k).Trans[2] >= r) return true;
    return false;
}

// The largest Trans z; -1e30 without corners.
template <class Corner>
float deepest(const Corner& corner, std::size_t n) {
    float z = -1e30f;
    for (std::size_t k = 0; k < n; ++k) z = std::max(z, corner(k).Trans[2]);
    return z;
}

// Smallest and largest distance from the light to the Coord corners.
template <class Corner>
void lightRange(const Corner& corner, std::size_t n, float& Rmin, float& Rmax, float light_x, float light_y,
                float light_z) {
    Rmin = 1e30f;
    Rmax = -1e30f;
    for (std::size_t k = 0; k < n; ++k) {
        const float* c = corner(k).Coord;
        const float dx = c[0] - light_x, dy = c[1] - light_y, dz = c[2] - light_z;
        const float d2 = float(double(dx) * dx + double(dy) * dy + double(dz) * dz);
        Rmin = std::min(Rmin, d2);
        Rmax = std::max(Rmax, d2);
    }
    Rmin = std::sqrt(Rmin);
    Rmax = std::sqrt(Rmax);
}

// Screen corners of the face being drawn; reused so that drawing allocates nothing per face.
std::vector<QPoint>& screenPoints();

// Puts the screen corners in screenPoints(); false when every corner is off the picture
// (w x h, drawn when some corner lies on it, even if the polygon would cover it anyway).
template <class Corner>
bool screenCornersOnPicture(const Corner& corner, std::size_t n, float w, float h) {
    auto& pts = screenPoints();
    pts.resize(n);  // storage kept from face to face
    QPoint* out = pts.data();
    for (std::size_t k = 0; k < n; ++k) {
        const float* t = corner(k).Trans;
        out[k] = QPoint(toInt(t[0]), toInt(t[1]));
    }
    for (std::size_t k = 0; k < n; ++k)
        if (!(out[k].x() < 0 || out[k].x() > w || out[k].y() < 0 || out[k].y() > h)) return true;
    return false;
}

// Whether the specular term RdotV^n * k * I rounds away in every channel: when |RdotV| <= 3/4 it
// adds less than an eighth to a whole-numbered channel, which its rounding then gives back
// unchanged, so the long power is not needed. Anything else (NaN, n of 0 or out of range, the
// power's own messages) takes the full path.
bool specularRoundsAway(float RdotV, float n, float k, const LightSource& L);

// The lighting coefficients of a face: colour channels 0..1, SpecularN the specular exponent.
struct Coefficients {
    float DiffuseKr = 0, DiffuseKg = 0, DiffuseKb = 0;
    float AmbientKr = 0, AmbientKg = 0, AmbientKb = 0;
    float SpecularK = 0, SpecularN = 0;
};

// The lit colour (0x00BBGGRR) of a face of at least one corner, from channels starting at
// r, g, b. K is anything with the coefficients' members (a Face3d, Coefficients).
template <class Corner, class K>
uint32_t litColor(const Corner& corner, std::size_t n, const K& coefficients, float cullDistance,
                  const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y, float eye_z,
                  bool UseShift, bool useCoord2, int32_t r, int32_t g, int32_t b) {
    const Slot slot = useCoord2 ? Slot::Coord2 : Slot::Coord;
    const float* P = cornerSlot(corner(0), slot);
    float Nx = 0, Ny = 0, Nz = 0;  // fewer than three corners: no normal, and NaN below
    if (n >= 3) normalOf(P, cornerSlot(corner(1), slot), cornerSlot(corner(2), slot), Nx, Ny, Nz);
    {
        const float length = float(std::sqrt(double(Nx) * Nx + double(Ny) * Ny + double(Nz) * Nz));
        Nx = float(double(Nx) / length);  // a degenerate face gets NaN and no diffuse or specular light
        Ny = float(double(Ny) / length);
        Nz = float(double(Nz) / length);
    }

    // The view vector is the same for every light.
    float Vx = eye_x - P[0], Vy = eye_y - P[1], Vz = eye_z - P[2];
    const float vLength = float(std::sqrt(double(Vx) * Vx + double(Vy) * Vy + double(Vz) * Vz));
    if (vLength != 0) {
        Vx = float(Vx / double(vLength));
        Vy = float(Vy / double(vLength));
        Vz = float(Vz / double(vLength));
    }

    const K& c = coefficients;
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
        r = toInt(double(L.Ir) * c.DiffuseKr * a + r);
        g = toInt(double(L.Ig) * c.DiffuseKg * a + g);
        b = toInt(double(L.Ib) * c.DiffuseKb * a + b);

        const double twoNdotL = 2.0 * NdotL;
        const float RdotV = float(Vx * (twoNdotL * Nx - Lx) + Vy * (twoNdotL * Ny - Ly) + Vz * (twoNdotL * Nz - Lz));
        if (specularRoundsAway(RdotV, c.SpecularN, c.SpecularK, L)) continue;
        const float s = float(double(kelvo::SngRoot(RdotV, c.SpecularN)) * c.SpecularK);
        r = toInt(double(L.Ir) * s + r);
        g = toInt(double(L.Ig) * s + g);
        b = toInt(double(L.Ib) * s + b);
    }

    double total = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const float* q = corner(k).Coord2;
        const double dx = double(eye_x) - q[0], dy = double(eye_y) - q[1], dz = double(eye_z) - q[2];
        total += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    float fade = float(total / double(n) / cullDistance * 1.13);
    if (fade > 1) fade = 1;
    if (!(fade >= 0)) fade = 0;

    r = toInt(double(ambient_light) * c.AmbientKr + r);
    g = toInt(double(ambient_light) * c.AmbientKg + g);
    b = toInt(double(ambient_light) * c.AmbientKb + b);
    r = toInt(r - double(fade) * r);
    g = toInt(g - double(fade) * g);
    b = toInt(b - double(fade) * b);
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

// Fills and outlines screenPoints() in `color`; a failing fill ends the program after `failure`.
void fillScreenCorners(Picture& pic, uint32_t color, const char* failure);

}  // namespace kelvo::engine::facesteps
