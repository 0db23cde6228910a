// Painter's order inside a solid: extent, plane and outline tests between pairs of faces.
#include <cmath>

#include "engine3d/Math3D.h"
#include "engine3d/Solid3d.h"

namespace kelvo::engine {

namespace {

// Every point of `face` lies on the side of target's plane that `towardsEye` names (within 0.01).
bool allOnSide(const Face3d& face, const Face3d& target, bool towardsEye, const float* q0) {
    float Nx, Ny, Nz;
    target.TransformedNormalVector(Nx, Ny, Nz);
    // The normal is turned so that its z points the asked way: towardsEye with Nz = -0.5 gives
    // +0.5. A normal with Nz of exactly 0 is never turned.
    if ((towardsEye && Nz < 0) || (!towardsEye && Nz > 0)) {
        Nx = -Nx;
        Ny = -Ny;
        Nz = -Nz;
    }
    for (int32_t k = 1; k <= face.NumPts(); ++k) {
        float x, y, z;
        face.GetTransformedPoint(k, x, y, z);
        // The point's offset from the plane's point, measured along the normal as given; anything
        // past -0.01 counts as on the named side.
        const double d = (double(x) - q0[0]) * Nx + (double(y) - q0[1]) * Ny + (double(z) - q0[2]) * Nz;
        if (d < -0.01) return false;
    }
    return true;
}

struct EdgePoint {
    float x, y, z;
};

// Whether edges a1-a2 and b1-b2 cross on screen; if so, the depth of each edge there.
bool edgesCross(const EdgePoint& a1, const EdgePoint& a2, const EdgePoint& b1, const EdgePoint& b2, double& zA,
                double& zB) {
    const float dxA = a2.x - a1.x, dyA = a2.y - a1.y, dxB = b2.x - b1.x, dyB = b2.y - b1.y;
    const double den = double(dyA) * dxB - double(dyB) * dxA;
    // Edges parallel on screen, within 0.01, have no single crossing.
    if (den > -0.01 && den < 0.01) return false;
    // t places the crossing along edge a and s along edge b; both must lie within 0 to 1, ends
    // included.
    const float s = float((double(dyA) * a1.x - double(dxA) * a1.y - double(dyA) * b1.x + double(dxA) * b1.y) / den);
    const float t = float((double(dyB) * a1.x - double(dxB) * a1.y - double(dyB) * b1.x + double(dxB) * b1.y) / den);
    if (!(s >= 0 && s <= 1 && t >= 0 && t <= 1)) return false;
    zA = a1.z + double(t) * (double(a2.z) - a1.z);
    zB = b1.z + double(s) * (double(b2.z) - b1.z);
    return true;
}

EdgePoint transformedCorner(const Face3d& f, int32_t k) {
    EdgePoint p;
    f.GetTransformedPoint(k, p.x, p.y, p.z);
    return p;
}

}  // namespace

bool Face3d::IsAbove(const Face3d& target) const {
    // A target without points counts as passed.
    if (target.NumPts() == 0) return true;
    return allOnSide(*this, target, true, target.point(target.indices_[0]).Trans);
}

bool Face3d::IsBelow(const Face3d& target) const {
    if (target.NumPts() == 0) return true;
    return allOnSide(*this, target, false, target.point(target.indices_[0]).Trans);
}

bool Face3d::Obscures(const Face3d& target) const {
    const int32_t n = NumPts(), m = target.NumPts();
    // A face without points obscures nothing and is obscured by nothing.
    if (n == 0 || m == 0) return false;
    for (int32_t i = 1; i <= n; ++i) {
        // Each edge runs from the previous corner, so corner 1 pairs with corner n to close the
        // outline.
        const EdgePoint a1 = transformedCorner(*this, i == 1 ? n : i - 1), a2 = transformedCorner(*this, i);
        for (int32_t j = 1; j <= m; ++j) {
            const EdgePoint b1 = transformedCorner(target, j == 1 ? m : j - 1), b2 = transformedCorner(target, j);
            double zA, zB;
            if (!edgesCross(a1, a2, b1, b2, zA, zB)) continue;
            // The first crossing whose depths differ by more than 0.01 decides: this face obscures
            // when its edge has the larger z there. Closer crossings are passed over.
            if (zA - zB > 0.01) return true;
            if (zB - zA > 0.01) return false;
        }
    }
    const EdgePoint mine = transformedCorner(*this, 1), theirs = transformedCorner(target, 1);
    // Without a deciding crossing, the faces overlap only if one lies inside the other, tested
    // with one corner of each.
    return target.PointInside(mine.x, mine.y) || PointInside(theirs.x, theirs.y);
}

bool Face3d::PointInside(float X, float Y) const {
    // Adds up the angle steps round the outline, each wrapped into -pi to pi. A point inside sums
    // to about plus or minus 2pi (four quarter turns round a square), a point outside to about 0.
    constexpr double kTwoPi = 6.28318530717958, kPi = 3.14159265358979;
    const int32_t n = NumPts();
    if (n == 0) return false;
    auto angleTo = [&](int32_t k) {
        const float* t = point(indices_[std::size_t(k) - 1]).Trans;
        return Arctan::arcTan2(float(t[1] - Y), float(t[0] - X));
    };
    double a = angleTo(n);
    if (a < 0) a += kTwoPi;
    double sum = 0;
    for (int32_t k = 1; k <= n; ++k) {
        const double next = angleTo(k);
        double diff = next - a;
        if (diff > kPi) diff -= kTwoPi;
        if (diff < -kPi) diff += kTwoPi;
        sum += diff;
        a = next;
    }
    return std::fabs(sum) > 0.001;
}

void Solid3d::SortFaces() {
    FaceList out;
    out.reserve(faces_.size());
    FaceList left;
    left.reserve(faces_.size());
    for (auto it = faces_.rbegin(); it != faces_.rend(); ++it)
        if ((*it)->isCulled()) out.push_back(*it);
    for (const auto& f : faces_)
        if (!f->isCulled()) left.push_back(f);

    auto noConflict = [](const Face3d& P, const Extent& p, const Face3d& Q, const Extent& q) {
        // Faces whose extents miss each other in x or y, or where P's zmax is at most Q's zmin,
        // cannot conflict; otherwise the plane tests decide.
        if (q.xmax <= p.xmin || p.xmax <= q.xmin || q.ymax <= p.ymin || p.ymax <= q.ymin || p.zmax <= q.zmin)
            return true;
        return Q.IsAbove(P) || P.IsBelow(Q);
    };

    // The move limit (compared as 16-bit numbers, as it always was) breaks cycles of mutually
    // obscuring faces.
    int16_t limit = int16_t(left.size());
    int16_t moves = 0;
    std::size_t start = 0;  // faces before `start` are already output
    while (start < left.size()) {
        const Face3d& P = *left[start];
        // A face without points gets a default extent.
        const Extent p = P.NumPts() > 0 ? P.extent() : Extent{};
        std::size_t conflict = 0;
        for (std::size_t j = start + 1; j < left.size(); ++j) {
            const Face3d& Q = *left[j];
            const Extent q = Q.NumPts() > 0 ? Q.extent() : Extent{};
            if (!noConflict(P, p, Q, q) && P.Obscures(Q)) {
                conflict = j;
                break;
            }
        }
        // A face that P obscures is moved in front of P and the position is tried again.
        if (conflict != 0 && moves < limit) {
            auto q = std::move(left[conflict]);
            left.erase(left.begin() + std::ptrdiff_t(conflict));
            left.insert(left.begin() + std::ptrdiff_t(start), std::move(q));
            ++moves;
            continue;
        }
        out.push_back(left[start]);
        ++start;
        // Each new position may make as many moves as there are faces from it on: five faces left
        // allow five moves before the face there is output as it stands.
        limit = int16_t(left.size() - start);
        moves = 0;
    }
    faces_ = std::move(out);
}

}  // namespace kelvo::engine
