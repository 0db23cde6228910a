/*
 * Holds a polygon face as 1-based positions into the point list of the solid that owns it, and
 * does all its geometry through those shared points. vertex looks a corner up in one of three
 * slots of the solid's point record: the original coordinates, a second coordinate set, or the
 * transformed ones. The Apply methods write one slot from another and skip points the solid
 * already marks as transformed, so a point shared by several faces is processed once. cull and
 * clipEye set IsCulled, which the transforms, zmax and getRMinRMax then honour. shade computes a
 * packed colour from lights, eye and the face's coefficients, and the depth tests compare faces on
 * transformed coordinates through DepthView snapshots.
 */
#include "modeler/core/Face3d.h"

#include <algorithm>
#include <cmath>

#include "modeler/core/M3Ops.h"
#include "modeler/core/Solid3d.h"
#include "modeler/core/Trigonometry.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

namespace kelvo::modeler {

namespace {

// Keeps a final channel in 0..255; it is applied only after all light contributions are summed.
int32_t clampChannel(int32_t c) { return std::clamp(c, 0, 255); }

// Raises an overflow error for values at or beyond the int32 limit, and for NaN, because the
// comparison is false in that case.
int32_t nearestChannel(double v) {
    if (!(std::fabs(v) < 2147483647.0)) kelvo::raise(6, "Face3d", "Overflow");
    return kelvo::nearestLong(v);
}

}  // namespace

// ---- point list ----

void Face3d::addIndex(int32_t index) {
    // NumPts mirrors pointIndex.size() after every change.
    pointIndex.push_back(index);
    NumPts = static_cast<int32_t>(pointIndex.size());
}

void Face3d::SetPoints(const std::vector<std::shared_ptr<CLong>>& pointsIndices) {
    // An empty list raises and leaves the face unchanged; a null entry becomes index 0.
    if (pointsIndices.empty()) kelvo::raise(5, "Face3d.SetPoints", "A face needs at least one point.");
    pointIndex.clear();
    for (const auto& p : pointsIndices) pointIndex.push_back(p ? p->getLong() : 0);
    NumPts = static_cast<int32_t>(pointIndex.size());
}

std::vector<std::shared_ptr<CLong>> Face3d::getIndexCollection() const {
    std::vector<std::shared_ptr<CLong>> out;
    out.reserve(pointIndex.size());
    // Creates fresh CLong objects on each call, so changing them does not change the face.
    for (int32_t n : pointIndex) out.push_back(std::make_shared<CLong>(n));
    return out;
}

// Reversing the winding turns over the normals computed from the first three corners.
void Face3d::switchIndexOrientation() { std::reverse(pointIndex.begin(), pointIndex.end()); }

bool Face3d::deletePointIndex(int32_t index) {
    // A face keeps at least three points, so a delete from a face of three or fewer is refused;
    // only the first matching index is removed.
    if (pointIndex.size() < 4) return false;
    const auto it = std::find(pointIndex.begin(), pointIndex.end(), index);
    if (it == pointIndex.end()) return false;
    pointIndex.erase(it);
    NumPts = static_cast<int32_t>(pointIndex.size());
    return true;
}

// ---- vertex access ----

Solid3d& Face3d::solid() const {
    // Checks both the raw owner and the weak container, so a face whose solid has gone raises
    // error 91 instead of reaching a dangling owner.
    if (!owner_ || solidContainer_.expired()) kelvo::raise(91, "Face3d", "Object variable or With block variable not set");
    return *owner_;  // one thread: the solid that is not expired stays alive for the call
}

const float* Face3d::vertex(const Solid3d& s, int k, Slot slot) const {
    // k counts from 1; any slot other than Coord and Coord2 reads the transformed coordinates.
    const PointRecord& r = s.pointAt(pointIndex[static_cast<std::size_t>(k - 1)]);
    switch (slot) {
        case Slot::Coord: return coord(r);
        case Slot::Coord2: return coord2(r);
        default: return trans(r);
    }
}

// ---- geometry ----

namespace {
void firstCornerNormal(const float* p1, const float* p2, const float* p3, float& Nx, float& Ny, float& Nz) {
    // The cross product of the first edge (p1 → p2) and the second edge (p2 → p3), not normalized;
    // only the first corner counts, so a concave first corner gives the reversed direction.
    M3Ops::crossProduct(Nx, Ny, Nz, p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2], p3[0] - p2[0], p3[1] - p2[1],
                        p3[2] - p2[2]);
}
}  // namespace

void Face3d::NormalVector(float& Nx, float& Ny, float& Nz) const {
    Nx = Ny = Nz = 0;
    // A face with fewer than three points gets the zero vector without touching the solid.
    if (pointIndex.size() < 3) return;
    const Solid3d& s = solid();
    firstCornerNormal(vertex(s, 1, Slot::Coord), vertex(s, 2, Slot::Coord), vertex(s, 3, Slot::Coord), Nx, Ny, Nz);
}

void Face3d::TransformedNormalVector(float& Nx, float& Ny, float& Nz) const {
    Nx = Ny = Nz = 0;
    if (pointIndex.size() < 3) return;
    const Solid3d& s = solid();
    firstCornerNormal(vertex(s, 1, Slot::Trans), vertex(s, 2, Slot::Trans), vertex(s, 3, Slot::Trans), Nx, Ny, Nz);
}

void Face3d::UnitNormalVector(float& Nx, float& Ny, float& Nz) const {
    NormalVector(Nx, Ny, Nz);
    const float length = static_cast<float>(std::sqrt(static_cast<double>(Nx) * Nx + static_cast<double>(Ny) * Ny +
                                                      static_cast<double>(Nz) * Nz));
    // Error 11 for a zero normal, which covers every face with fewer than three points as well as
    // collinear first corners.
    if (length == 0) kelvo::raise(11, "Face3d.UnitNormalVector", "Division by zero");
    Nx /= length;
    Ny /= length;
    Nz /= length;
}

void Face3d::GetTransformedPoint(int index, float& x, float& y, float& z) const {
    // index is 1-based, like vertex.
    if (index < 1 || index > static_cast<int>(pointIndex.size()))
        kelvo::raise(9, "Face3d.GetTransformedPoint", "Subscript out of range");
    const float* t = vertex(solid(), index, Slot::Trans);
    x = t[0];
    y = t[1];
    z = t[2];
}

void Face3d::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) const {
    // These sentinels are returned unrooted for a culled face or one with fewer than three points;
    // otherwise squared distances are compared in the loop and only the two extremes are rooted.
    // Distances use the original coordinates, not the transformed ones.
    Rmin = 1e30f;
    Rmax = -1e30f;
    if (IsCulled || pointIndex.size() < 3) return;
    const Solid3d& s = solid();
    for (int k = 1; k <= static_cast<int>(pointIndex.size()); ++k) {
        const float* c = vertex(s, k, Slot::Coord);
        const float dx = c[0] - light_x, dy = c[1] - light_y, dz = c[2] - light_z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        Rmin = std::min(Rmin, d2);
        Rmax = std::max(Rmax, d2);
    }
    Rmin = std::sqrt(Rmin);
    Rmax = std::sqrt(Rmax);
}

void Face3d::GetExtent(float& Xmin, float& xmax, float& ymin, float& ymax, float& Zmin, float& zmax) const {
    // An empty face leaves all six outputs untouched, so callers must initialize them beforehand.
    if (pointIndex.empty()) return;
    const Solid3d& s = solid();
    const float* t = vertex(s, 1, Slot::Trans);
    // Seeded from the first corner, so no sentinel values are needed.
    Xmin = xmax = t[0];
    ymin = ymax = t[1];
    Zmin = zmax = t[2];
    for (int k = 2; k <= static_cast<int>(pointIndex.size()); ++k) {
        t = vertex(s, k, Slot::Trans);
        Xmin = std::min(Xmin, t[0]);
        xmax = std::max(xmax, t[0]);
        ymin = std::min(ymin, t[1]);
        ymax = std::max(ymax, t[1]);
        Zmin = std::min(Zmin, t[2]);
        zmax = std::max(zmax, t[2]);
    }
}

// ---- transforms ----

template <typename Op>
void Face3d::transformVertices(Slot from, Slot to, Op op) {
    // Culled faces are not transformed, so their points keep their previous slot values unless
    // another face shares them.
    if (IsCulled) return;
    Solid3d& s = solid();
    for (int32_t n : pointIndex) {
        // The mark keeps a shared point from being transformed twice, which in an in-place pass
        // such as Coord to Coord would apply M to a point already moved.
        if (s.hasTransformedPoint(n)) continue;
        PointRecord& r = s.pointAt(n);
        float* src = from == Slot::Coord ? coord(r) : (from == Slot::Coord2 ? coord2(r) : trans(r));
        float* dst = to == Slot::Coord ? coord(r) : (to == Slot::Coord2 ? coord2(r) : trans(r));
        op(src, dst);
        s.activateTransformedPoint(n);
    }
}

// ToCoordinates sends the result to Coord2 instead of Trans.
void Face3d::ApplyFull(const Matrix4& M, bool ToCoordinates) {
    transformVertices(Slot::Coord, ToCoordinates ? Slot::Coord2 : Slot::Trans,
                      [&](const float* p, float* out) { M3Ops::transformPoint(p, M, out); });
}
void Face3d::ApplyFullTrans(const Matrix4& M) {
    transformVertices(Slot::Trans, Slot::Trans, [&](const float* p, float* out) { M3Ops::transformPoint(p, M, out); });
}
void Face3d::ApplyFullCoord2(const Matrix4& M) {
    transformVertices(Slot::Coord2, Slot::Trans, [&](const float* p, float* out) { M3Ops::transformPoint(p, M, out); });
}
void Face3d::ApplyFullCoord(const Matrix4& M) {
    transformVertices(Slot::Coord, Slot::Coord, [&](const float* p, float* out) { M3Ops::transformPoint(p, M, out); });
}
void Face3d::Apply(const Matrix4& M) {
    transformVertices(Slot::Coord, Slot::Trans,
                      [&](const float* p, float* out) { M3Ops::transformPointAffine(p, M, out); });
}
void Face3d::ApplyCoord(const Matrix4& M) {
    transformVertices(Slot::Coord, Slot::Coord,
                      [&](const float* p, float* out) { M3Ops::transformPointAffine(p, M, out); });
}

// ---- per view ----

void Face3d::cull(float x, float y, float z) {
    // A face with no points is always culled.
    if (pointIndex.empty()) {
        IsCulled = true;
        return;
    }
    float Nx, Ny, Nz;
    NormalVector(Nx, Ny, Nz);
    const float* p = vertex(solid(), 1, Slot::Coord);
    // The signed distance of the first corner from the viewing point along the unnormalized
    // normal. For example, a viewer at the origin, corner (0,0,5) and normal (0,0,-1) give d = -5,
    // and the face stays. A d near zero or positive culls the face, so edge-on faces go too.
    const float d = (p[0] - x) * Nx + (p[1] - y) * Ny + (p[2] - z) * Nz;
    IsCulled = d > -0.0001f;
}

void Face3d::clipEye(float r) {
    if (IsCulled) return;
    const Solid3d& s = solid();
    for (int k = 1; k <= static_cast<int>(pointIndex.size()); ++k) {
        // A single corner at or beyond depth r culls the whole face.
        if (vertex(s, k, Slot::Trans)[2] >= r) {
            IsCulled = true;
            return;
        }
    }
}

float Face3d::zmax() const {
    // A culled face reports 0 and an empty face -1e30.
    if (IsCulled) return 0;
    float z = -1e30f;
    if (pointIndex.empty()) return z;
    const Solid3d& s = solid();
    for (int k = 1; k <= static_cast<int>(pointIndex.size()); ++k) z = std::max(z, vertex(s, k, Slot::Trans)[2]);
    return z;
}

// ---- shading ----

std::optional<int32_t> Face3d::shade(const ShadeContext& ctx, int32_t R, int32_t G, int32_t B) const {
    float Nx, Ny, Nz;
    NormalVector(Nx, Ny, Nz);
    const double nLen = std::sqrt(static_cast<double>(Nx) * Nx + static_cast<double>(Ny) * Ny +
                                  static_cast<double>(Nz) * Nz);
    // A zero normal or no points gives no colour at all.
    if (!(nLen > 0) || pointIndex.empty()) return std::nullopt;
    Nx = static_cast<float>(Nx / nLen);
    Ny = static_cast<float>(Ny / nLen);
    Nz = static_cast<float>(Nz / nLen);
    const float* P = vertex(solid(), 1, Slot::Coord);

    if (ctx.lights) {
        for (const auto& light : *ctx.lights) {
            if (!light) continue;
            // With useShift the light's X2 and z2 replace X and z; Y is used either way.
            const float lx = ctx.useShift ? light->X2 : light->X;
            const float lz = ctx.useShift ? light->z2 : light->z;
            float Lx = lx - P[0], Ly = light->Y - P[1], Lz = lz - P[2];
            const float d = std::sqrt(Lx * Lx + Ly * Ly + Lz * Lz);
            // A light exactly at the first corner, or an eye there, ends shading with no colour
            // instead of dividing by zero.
            if (!(d > 0)) return std::nullopt;
            Lx /= d;
            Ly /= d;
            Lz /= d;
            const float NL = Lx * Nx + Ly * Ny + Lz * Nz;
            // A light behind the face adds neither diffuse nor specular light.
            if (NL <= 0) continue;
            const float denominator = d + light->Kdist;
            if (denominator == 0) return std::nullopt;
            // Attenuation is 1 at distance Rmin: Rmin 10, Kdist 0 and d 20 give 0.5.
            const float att = (light->Rmin + light->Kdist) / denominator;
            const float f = std::fabs(NL * att);
            // Channels are rounded after each addition but only clamped at the end, so they may
            // exceed 255 while lights are summed.
            R = nearestChannel(R + static_cast<double>(light->Ir) * DiffuseKr * f);
            G = nearestChannel(G + static_cast<double>(light->Ig) * DiffuseKg * f);
            B = nearestChannel(B + static_cast<double>(light->Ib) * DiffuseKb * f);

            float Vx = ctx.eyeX - P[0], Vy = ctx.eyeY - P[1], Vz = ctx.eyeZ - P[2];
            const float v = std::sqrt(Vx * Vx + Vy * Vy + Vz * Vz);
            if (!(v > 0)) return std::nullopt;
            Vx /= v;
            Vy /= v;
            Vz /= v;
            // R is L reflected about N; its cosine with the view direction, raised to SpecularN
            // and scaled by SpecularK, gives the highlight.
            const float Rx = 2 * NL * Nx - Lx, Ry = 2 * NL * Ny - Ly, Rz = 2 * NL * Nz - Lz;
            const float s = kelvo::powerSingle(Rx * Vx + Ry * Vy + Rz * Vz, SpecularN) * SpecularK;
            R = nearestChannel(R + static_cast<double>(light->Ir) * s);
            G = nearestChannel(G + static_cast<double>(light->Ig) * s);
            B = nearestChannel(B + static_cast<double>(light->Ib) * s);
        }
    }
    // Ambient light is added last, and the result packs as red + 256 × green + 65536 × blue, so
    // (255, 0, 128) gives 8388863.
    R = clampChannel(nearestChannel(ctx.ambientLight * static_cast<double>(AmbientKr) + R));
    G = clampChannel(nearestChannel(ctx.ambientLight * static_cast<double>(AmbientKg) + G));
    B = clampChannel(nearestChannel(ctx.ambientLight * static_cast<double>(AmbientKb) + B));
    return R + 256 * G + 65536 * B;
}

// Starting from black makes the colour purely lit, while the force variant starts from the given
// channels.
std::optional<int32_t> Face3d::shadeNoForceColor(const ShadeContext& ctx) const { return shade(ctx, 0, 0, 0); }

std::optional<int32_t> Face3d::shadeForceColor(const ShadeContext& ctx, int32_t FRed, int32_t FGreen,
                                               int32_t FBlue) const {
    return shade(ctx, FRed, FGreen, FBlue);
}

int32_t Face3d::ambientColor(const ShadeContext& ctx, int32_t FRed, int32_t FGreen, int32_t FBlue) const {
    // The same ambient step as shade but without any light, so it always yields a colour.
    const int32_t R = clampChannel(nearestChannel(ctx.ambientLight * static_cast<double>(AmbientKr) + FRed));
    const int32_t G = clampChannel(nearestChannel(ctx.ambientLight * static_cast<double>(AmbientKg) + FGreen));
    const int32_t B = clampChannel(nearestChannel(ctx.ambientLight * static_cast<double>(AmbientKb) + FBlue));
    return R + 256 * G + 65536 * B;
}

// ---- depth tests on screen coordinates ----

namespace {

struct Crossing {
    // The depths of the two segments at their crossing point.
    float zA = 0, zB = 0;
};

// Segment A (1 -> 2) against segment B (3 -> 4); end points count as crossing.
bool segmentsCross(const float* a1, const float* a2, const float* b1, const float* b2, Crossing& out) {
    const float dAx = a2[0] - a1[0], dAy = a2[1] - a1[1];
    const float dBx = b2[0] - b1[0], dBy = b2[1] - b1[1];
    const float den = dAy * dBx - dBy * dAx;
    // Nearly parallel segments (|den| < 0.01) never count as crossing, even when they overlap.
    if (den > -0.01f && den < 0.01f) return false;
    const float tB = (dAy * a1[0] - dAx * a1[1] - dAy * b1[0] + dAx * b1[1]) / den;
    // Both parameters must lie in [0, 1], ends included.
    if (tB < 0 || tB > 1) return false;
    const float tA = (dBy * a1[0] - dBx * a1[1] - dBy * b1[0] + dBx * b1[1]) / den;
    if (tA < 0 || tA > 1) return false;
    // Each segment's z is interpolated at its own parameter.
    out.zA = a1[2] + tA * (a2[2] - a1[2]);
    out.zB = b1[2] + tB * (b2[2] - b1[2]);
    return true;
}

}  // namespace

std::size_t Face3d::depthCorners(std::vector<const float*>& store) const {
    // Appends this face's transformed corners and returns where they start, so several faces can
    // share one store; an empty face appends nothing and returns the current size.
    const std::size_t at = store.size();
    if (pointIndex.empty()) return at;
    const Solid3d& s = solid();
    for (int k = 1; k <= static_cast<int>(pointIndex.size()); ++k) store.push_back(vertex(s, k, Slot::Trans));
    return at;
}

namespace {
constexpr float kTameLimit = 1e5f;
// Bounds screen coordinates to ±1e5 for the box shortcut in pointInside.
bool tameNumber(float v) { return v >= -kTameLimit && v <= kTameLimit; }  // false for NaN
}  // namespace

Face3d::DepthView Face3d::depthView(const float* const* corners, int n) {
    DepthView v{corners, n};
    // With fewer than three corners the normal keeps DepthView's default.
    if (n >= 3) firstCornerNormal(corners[0], corners[1], corners[2], v.Nx, v.Ny, v.Nz);
    // No corners, or more than 256, makes the view untame, which disables the box shortcut.
    v.tame = n >= 1 && n <= 256;
    // The loop stops at the first untame coordinate and leaves a partial box, which is only read
    // while tame is true.
    for (int k = 0; k < n && v.tame; ++k) {
        const float x = corners[k][0], y = corners[k][1];
        v.tame = tameNumber(x) && tameNumber(y);
        if (k == 0) {
            v.x0 = v.x1 = x;
            v.y0 = v.y1 = y;
        }
        v.x0 = std::min(v.x0, x);
        v.x1 = std::max(v.x1, x);
        v.y0 = std::min(v.y0, y);
        v.y1 = std::max(v.y1, y);
    }
    return v;
}

namespace {
// A face's view over corners kept on the stack for the one-off tests.
struct OneView {
    std::vector<const float*> corners;
    Face3d::DepthView view;
    // Owns its corner pointers, so the view stays usable while the OneView lives.
    explicit OneView(const Face3d& f) {
        f.depthCorners(corners);
        view = Face3d::depthView(corners.data(), static_cast<int>(corners.size()));
    }
};
}  // namespace

bool Face3d::Obscures(const Face3d& target) const {
    if (pointIndex.empty() || target.pointIndex.empty()) return false;
    // Each side gets its own OneView; both temporaries live to the end of the full expression.
    return obscures(OneView(*this).view, OneView(target).view);
}

bool Face3d::obscures(const DepthView& mine, const DepthView& target) {
    const int n = mine.n, m = target.n;
    if (n == 0 || m == 0) return false;
    // Edge i runs from corner i - 1 to corner i, with edge 0 closing from the last corner; every
    // pair of edges is tried in order.
    for (int i = 0; i < n; ++i) {
        const float* a1 = mine.corners[i == 0 ? n - 1 : i - 1];
        const float* a2 = mine.corners[i];
        for (int j = 0; j < m; ++j) {
            const float* b1 = target.corners[j == 0 ? m - 1 : j - 1];
            const float* b2 = target.corners[j];
            Crossing c;
            if (!segmentsCross(a1, a2, b1, b2, c)) continue;
            // The first crossing whose depths differ by more than 0.01 decides: a larger z for
            // this face means it obscures, and a larger z for the target means it does not. Closer
            // depths move on to the next pair.
            if (c.zA - c.zB > 0.01f) return true;
            if (c.zB - c.zA > 0.01f) return false;
        }
    }
    // With no deciding crossing one face may lie inside the other, and containment of either first
    // corner counts as obscuring.
    const float* first = mine.corners[0];
    if (pointInside(target, first[0], first[1])) return true;
    const float* theirs = target.corners[0];
    return pointInside(mine, theirs[0], theirs[1]);
}

bool Face3d::PointInside(float x, float y) const {
    if (pointIndex.empty()) return false;
    return pointInside(OneView(*this).view, x, y);
}

bool Face3d::pointInside(const DepthView& face, float x, float y) {
    const int n = face.n;
    if (n == 0) return false;
    // A point a pixel or more clear of a tame face's box sees every corner within a half turn,
    // the arc tangents at least 5e-6 away from where a half turn wraps: the deltas need no
    // wrap, or wrap both ways alike, and their sum comes back to 0 within rounding (under 3e-4
    // for 256 corners). So the answer is no without the arc tangents.
    if (face.tame && tameNumber(x) && tameNumber(y) &&
        (x < face.x0 - 1 || x > face.x1 + 1 || y < face.y0 - 1 || y > face.y1 + 1))
        return false;
    constexpr float kTwoPi = 6.28318530717958f;
    constexpr float kPi = 3.14159265358979f;
    auto angleOf = [&](int k) {
        const float* t = face.corners[k];
        float a = Arctan::arcTan2(t[1] - y, t[0] - x, true);
        if (a < 0) a += kTwoPi;
        return a;
    };
    const float last = angleOf(n - 1);  // the round starts and ends there: taken once
    float previous = last;
    float sum = 0;
    for (int k = 0; k < n; ++k) {
        const float a = k == n - 1 ? last : angleOf(k);
        // Each delta is wrapped into [-π, π]; the sum comes to about ±2π for a point inside and
        // about 0 for one outside.
        float delta = a - previous;
        if (delta > kPi) delta -= kTwoPi;
        if (delta < -kPi) delta += kTwoPi;
        sum += delta;
        previous = a;
    }
    // The threshold lies far above rounding error and far below 2π.
    return std::fabs(sum) > 0.001f;
}

bool Face3d::sideOf(const Face3d& target, bool viewerSide) const {
    // The target's normal and first corner come from its own solid, as the checks there ask.
    const OneView theirs(target);
    // An empty target gives true.
    if (target.pointIndex.empty()) return true;
    solid();  // raises for a face without its solid, points or none
    return sideOf(OneView(*this).view, theirs.view, viewerSide);
}

bool Face3d::sideOf(const DepthView& mine, const DepthView& target, bool viewerSide) {
    float Nx = target.Nx, Ny = target.Ny, Nz = target.Nz;
    // The target's normal is turned so that its z is non-negative for the viewer side and
    // non-positive for the other side.
    if ((viewerSide && Nz < 0) || (!viewerSide && Nz > 0)) {
        Nx = -Nx;
        Ny = -Ny;
        Nz = -Nz;
    }
    // A target with no corners counts every face as lying on either side.
    if (target.n == 0) return true;
    const float* Q = target.corners[0];
    for (int k = 0; k < mine.n; ++k) {
        const float* v = mine.corners[k];
        // Every corner of this face must lie on the normal's side of the target's plane through
        // its first corner, within a 0.01 tolerance; one corner beyond it fails the test, and a
        // face with no corners passes.
        if ((v[0] - Q[0]) * Nx + (v[1] - Q[1]) * Ny + (v[2] - Q[2]) * Nz < -0.01f) return false;
    }
    return true;
}

// Above means on the side of the target's plane its normal faces with non-negative z, and below
// the side with non-positive z.
bool Face3d::IsAbove(const Face3d& target) const { return sideOf(target, true); }
bool Face3d::IsBelow(const Face3d& target) const { return sideOf(target, false); }

}  // namespace kelvo::modeler
