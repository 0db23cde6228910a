/*
 * Implements faces and solids. A Solid3d holds 1-based point records and a parallel array of
 * per-point "transformed" flags, and each Face3d reaches those points through its raw container
 * pointer. Transforms walk the faces that are not culled and move each point from one slot to
 * another once, then set its flag, so resetTransformedPoints must run between passes, or later
 * transforms skip those points. Cull flags set by cull, clipEye or Culled are then honoured by
 * transform, zmax and the light ranges. Screen regions are built from the Trans slot, rounded to
 * whole pixels.
 */
#include "engine3d/Solid3d.h"

#include <algorithm>
#include <cmath>

#include "engine3d/FaceSteps.h"
#include "engine3d/GDIRegion.h"
#include "engine3d/MeshIO.h"
#include "engine3d/Math3D.h"
#include "platform/Numbers.h"

namespace kelvo::engine {

// ---- Face3d ----

void Face3d::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) const {
    // The inverted range (min above max) means that taking the smallest Rmin and largest Rmax over
    // all faces is unaffected by this face.
    if (culled_ || indices_.size() < 3) {
        Rmin = 1e30f;
        Rmax = -1e30f;
        return;
    }
    facesteps::lightRange(corners(), indices_.size(), Rmin, Rmax, light_x, light_y, light_z);
}

using facesteps::normalOf;

// Only the first three points set the normal, so a face whose later points leave their plane still
// gets this one normal.
void Face3d::NormalVector(float& Nx, float& Ny, float& Nz, bool useCoord2) const {
    Nx = Ny = Nz = 0;
    if (indices_.size() < 3) return;
    const Slot s = useCoord2 ? Slot::Coord2 : Slot::Coord;
    normalOf(slotOf(point(indices_[0]), s), slotOf(point(indices_[1]), s), slotOf(point(indices_[2]), s), Nx, Ny,
             Nz);
}

void Face3d::UnitNormalVector(float& Nx, float& Ny, float& Nz, bool useCoord2) const {
    NormalVector(Nx, Ny, Nz, useCoord2);
    // Computed in double before narrowing; for example, a normal of (3, 0, 4) has length 5 and
    // becomes (0.6, 0, 0.8).
    const float length = float(std::sqrt(double(Nx) * Nx + double(Ny) * Ny + double(Nz) * Nz));
    Nx = float(double(Nx) / length);  // a degenerate face gets NaN and no diffuse or specular light
    Ny = float(double(Ny) / length);
    Nz = float(double(Nz) / length);
}

void Face3d::TransformedNormalVector(float& Nx, float& Ny, float& Nz) const {
    Nx = Ny = Nz = 0;
    if (indices_.size() < 3) return;
    normalOf(point(indices_[0]).Trans, point(indices_[1]).Trans, point(indices_[2]).Trans, Nx, Ny, Nz);
}

void Face3d::GetTransformedPoint(int32_t index, float& X, float& Y, float& z) const {
    // `index` is a 1-based position within the face (1 reads indices_[0]) and is not
    // range-checked.
    const float* t = point(indices_[index - 1]).Trans;
    X = t[0];
    Y = t[1];
    z = t[2];
}

Extent Face3d::extent() const {
    // Assumes at least one index; GetExtent checks for an empty face before calling this.
    const float* t = point(indices_[0]).Trans;
    Extent e{t[0], t[0], t[1], t[1], t[2], t[2]};
    for (std::size_t k = 1; k < indices_.size(); ++k) {
        t = point(indices_[k]).Trans;
        e.xmin = std::min(e.xmin, t[0]);
        e.xmax = std::max(e.xmax, t[0]);
        e.ymin = std::min(e.ymin, t[1]);
        e.ymax = std::max(e.ymax, t[1]);
        e.zmin = std::min(e.zmin, t[2]);
        e.zmax = std::max(e.zmax, t[2]);
    }
    return e;
}

void Face3d::GetExtent(float& Xmin, float& xmax, float& ymin, float& ymax, float& Zmin, float& zmax) const {
    if (indices_.empty()) return;
    const Extent e = extent();
    Xmin = e.xmin;
    xmax = e.xmax;
    ymin = e.ymin;
    ymax = e.ymax;
    Zmin = e.zmin;
    zmax = e.zmax;
}

void Face3d::transform(const Matrix4& M, Slot from, Slot to, bool full) {
    // A culled face leaves its points' target slot holding whatever it held before.
    if (culled_) return;
    Solid3d& s = *container_;
    PointRecord* points = s.points_.data();
    uint8_t* done = s.transformed_.data();
    const auto source = slotMember(from), target = slotMember(to);
    for (int32_t index : indices_) {
        // The flags are shared by the whole solid, so a point used by two faces is moved once, by
        // the first face that reaches it. A second call with another matrix before a reset leaves
        // that point where the first call put it.
        if (done[index - 1]) continue;
        PointRecord& r = points[index - 1];
        if (full)
            M3Ops::transformPoint(r.*source, M, r.*target);
        else
            M3Ops::transformPointAffine(r.*source, M, r.*target);
        done[index - 1] = 1;
    }
}

void Face3d::clipEye(float r) {
    if (culled_) return;
    // This only ever sets the cull flag; it never clears it.
    if (facesteps::reachesEye(corners(), indices_.size(), r)) culled_ = true;
}

void Face3d::cullOn(Slot slot, float X, float Y, float z, bool backFace) {
    // The face's previous flag is passed in, and the answer replaces it.
    culled_ = facesteps::culledAfter(corners(), indices_.size(), culled_, slot, X, Y, z, backFace,
                                     container_->cullDistance());
    // Culled() sets the solid's flag to true. The first face left uncull clears it, and once false
    // it stays false, so the solid counts as culled only if every face culled.
    if (container_->isCulled_) container_->isCulled_ = culled_;
}

float Face3d::zmax() const {
    // Returning 0 means SetZMax over a solid whose faces are all culled yields 0, not -1e30.
    if (culled_) return 0;
    return facesteps::deepest(corners(), indices_.size());
}

std::shared_ptr<GDIRegion> Face3d::createRegion(int regionFillMode) const {
    std::vector<ObjectRef> corners;
    corners.reserve(indices_.size());
    for (int32_t index : indices_) {
        auto p = std::make_shared<CPointAPI>();
        const float* t = point(index).Trans;
        // Only Trans x and y reach the region, each rounded to the nearest integer; z is dropped.
        p->setPoint(nearestLong(t[0]), nearestLong(t[1]));
        corners.push_back(std::move(p));
    }
    auto region = std::make_shared<GDIRegion>();
    region->createRegionCPointAPI(corners, regionFillMode);
    return region;
}

// ---- Solid3d ----

Solid3d::Solid3d() : points_(1), behavior_(std::make_shared<SolidBehavior>()) {}

void Solid3d::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) {
    widestRange(faces_, Rmin, Rmax, light_x, light_y, light_z);
}

// The faces' answers are sqrt(min d2) and sqrt(max d2) over their own points, and the solid's
// the smallest and largest of those; sqrt keeps order, so the same comes from the distinct
// points of the answering faces. A NaN distance is skipped inside a face, which the pooled
// points cannot copy: such a light is answered face by face.
void Solid3d::getRMinRMaxForLights(const LightList& lights, float* Rmin, float* Rmax) {
    // Thread-local buffers keep their storage from call to call. `taken` has one flag per point,
    // so a point shared by several faces enters `xyz` once.
    static thread_local std::vector<uint8_t> taken;
    static thread_local std::vector<float> xyz;
    taken.assign(points_.size(), 0);
    xyz.clear();
    for (const auto& f : faces_) {
        // The same skip rule as Face3d::getRMinRMax, so the pooled points are exactly those of the
        // faces that would answer.
        if (f->culled_ || f->indices_.size() < 3) continue;
        for (int32_t index : f->indices_) {
            if (taken[std::size_t(index - 1)]) continue;
            taken[std::size_t(index - 1)] = 1;
            const float* c = points_[std::size_t(index - 1)].Coord;
            xyz.insert(xyz.end(), {c[0], c[1], c[2]});
        }
    }
    for (std::size_t k = 0; k < lights.size(); ++k) {
        const LightSource& L = *lights[k];
        // With no answering face, every light gets the same inverted range a culled face gives.
        if (xyz.empty()) {
            Rmin[k] = 1e30f;
            Rmax[k] = -1e30f;
            continue;
        }
        float lo = 1e30f, hi = -1e30f;
        bool undefined = false;
        for (std::size_t p = 0; p < xyz.size(); p += 3) {
            const float dx = xyz[p] - L.X, dy = xyz[p + 1] - L.Y, dz = xyz[p + 2] - L.z;
            // Squared distance, with the square root taken only once at the end. For example,
            // points at d2 4 and 9 give Rmin 2 and Rmax 3.
            const float d2 = float(double(dx) * dx + double(dy) * dy + double(dz) * dz);
            undefined |= std::isnan(d2);
            lo = std::min(lo, d2);
            hi = std::max(hi, d2);
        }
        // A NaN distance would spoil the pooled min and max, so this light is answered face by
        // face instead.
        if (undefined) {
            getRMinRMax(Rmin[k], Rmax[k], L.X, L.Y, L.z);
            continue;
        }
        Rmin[k] = std::min(1e30f, std::sqrt(lo));
        Rmax[k] = std::max(-1e30f, std::sqrt(hi));
    }
}

void Solid3d::SetDiffuseCoefficients(float kr, float kg, float kb) {
    for (const auto& f : faces_) {
        f->DiffuseKr = kr;
        f->DiffuseKg = kg;
        f->DiffuseKb = kb;
    }
}

void Solid3d::SetAmbientCoefficients(float kr, float kg, float kb) {
    for (const auto& f : faces_) {
        f->AmbientKr = kr;
        f->AmbientKg = kg;
        f->AmbientKb = kb;
    }
}

// The int16 exponent is stored in the float field SpecularN.
void Solid3d::SetSpecularCoefficients(float k, int16_t n) {
    for (const auto& f : faces_) {
        f->SpecularK = k;
        f->SpecularN = n;
    }
}

void Solid3d::SetZMax() {
    // Starting at -1e30, a solid with no faces keeps -1e30, while culled faces each add 0.
    zmax_ = -1e30f;
    for (const auto& f : faces_) zmax_ = std::max(zmax_, f->zmax());
}

void Solid3d::clipEye(float r) {
    for (const auto& f : faces_) f->clipEye(r);
}

// The indices are stored unchecked. The face keeps a raw pointer to this solid, so it must not
// outlive it.
std::shared_ptr<Face3d> Solid3d::AddFace(std::span<const int32_t> indicies) {
    auto f = std::make_shared<Face3d>();
    f->setSolidContainer(this);
    f->indices_.assign(indicies.begin(), indicies.end());
    faces_.push_back(f);
    return f;
}

void Solid3d::AddFace3D(std::shared_ptr<Face3d> f) {
    f->setSolidContainer(this);
    faces_.push_back(std::move(f));
}

void Solid3d::cull(float X, float Y, float z, bool useCoord2, bool depthOnlyCull) {
    // A solid wholly beyond the cull distance (a far rider's cycle): every face is culled, as
    // each would find for itself, and the solid's mark stays as the faces would leave it.
    if (!faces_.empty() &&
        facesteps::allBeyond(points_.data(), points_.size(), useCoord2 ? Slot::Coord2 : Slot::Coord, X, Y, z,
                             cullDistance())) {
        // The early return skips cullOn, so the solid's own cull flag is not changed here.
        for (const auto& f : faces_) f->culled_ = true;
        return;
    }
    for (const auto& f : faces_) {
        // The depth-only cull wins over the back-face cull and passes useCoord2 through itself.
        if (depthOnlyCull)
            f->cullDepthOnly(X, Y, z, useCoord2);
        else if (useCoord2)
            f->cullCoord2(X, Y, z);
        else
            f->cull(X, Y, z);
    }
}

void Solid3d::Culled(bool new_value) {
    for (const auto& f : faces_) f->setCulled(new_value);
    // This is set to true whatever new_value is; only a later cull through cullOn can clear it.
    isCulled_ = true;
}

void Solid3d::CheckVisibility(int32_t cx, int32_t Cz, int32_t MyX, int32_t MyZ) {
    // Visible when within 70 on either axis: an x gap of 80 with a z gap of 10 is still visible.
    // The subtraction is widened to 64 bits so it cannot overflow.
    visible_ = std::abs(int64_t(MyX) - cx) < 71 || std::abs(int64_t(MyZ) - Cz) < 71;
}

// Each point of the faces not culled once, in one loop over the solid.
void Solid3d::transform(const Matrix4& M, Slot from, Slot to) {
    PointRecord* points = points_.data();
    uint8_t* done = transformed_.data();
    const auto source = slotMember(from), target = slotMember(to);
    // The mover is built once from M and reused for every point.
    const facesteps::PointMover mover(M);
    for (const auto& f : faces_) {
        if (f->culled_) continue;
        for (int32_t index : f->indices_) {
            // This uses the same shared flags as Face3d::transform, so mixing the two before a
            // reset moves each point only once.
            if (done[index - 1]) continue;
            PointRecord& r = points[index - 1];
            mover.apply(r.*source, r.*target);
            done[index - 1] = 1;
        }
    }
}

void Solid3d::GetTransformedPoint(float& X, float& Y, float& z) const {
    if (faces_.empty()) return;
    // Uses the first face that is not culled, falling back to the last face when every face is
    // culled. The outputs are left unchanged when there are no faces or the chosen face is empty.
    const Face3d* chosen = faces_.back().get();
    for (const auto& f : faces_)
        if (!f->isCulled()) {
            chosen = f.get();
            break;
        }
    if (chosen->NumPts() > 0) chosen->GetTransformedPoint(1, X, Y, z);
}

void Solid3d::addPoints(std::span<const float> coord) {
    // At most 32767 triples per call, and any extra triples are dropped. For example, 100000
    // floats make 33333 triples, of which 32767 are added.
    appendPoints(coord, std::min<std::size_t>(coord.size() / 3, 32767));
}

void Solid3d::addAllPoints(std::span<const float> coord) { appendPoints(coord, coord.size() / 3); }

void Solid3d::appendPoints(std::span<const float> coord, std::size_t triples) {
    // nextPoint_ starts at 1 and points_ starts with one record, so the first append reuses that
    // record as point 1. For example, 4 triples give last = 4, fill [0..3], and leave nextPoint_
    // at 5. The array never shrinks.
    const std::size_t last = std::size_t(nextPoint_) - 1 + triples;
    if (last > points_.size()) {
        // Grown geometrically, so that points added call after call are each copied a bounded
        // number of times.
        if (last > points_.capacity()) points_.reserve(std::max(last, 2 * points_.capacity()));
        points_.resize(last);
    }
    for (std::size_t t = 0; t < triples; ++t) {
        PointRecord& r = points_[std::size_t(nextPoint_) - 1];
        // Reused records are cleared, so their Coord2 and Trans start at zero.
        r = PointRecord{};
        r.Coord[0] = coord[3 * t];
        r.Coord[1] = coord[3 * t + 1];
        r.Coord[2] = coord[3 * t + 2];
        // The homogeneous w is set to 1.
        r.Coord[3] = 1;
        ++nextPoint_;
    }
    // Resizes the flags to match the points and clears them all, so new points are transformed on
    // the next pass.
    resetTransformedPoints();
}

void Solid3d::resetTransformedPoints() {
    // When the size already matches, the existing storage is refilled rather than reallocated.
    if (transformed_.size() == points_.size())
        std::fill(transformed_.begin(), transformed_.end(), uint8_t(0));
    else
        transformed_.assign(points_.size(), 0);
}

std::vector<std::shared_ptr<CPoint3D>> Solid3d::getPoints() const {
    std::vector<std::shared_ptr<CPoint3D>> out;
    out.reserve(points_.size());
    for (const PointRecord& r : points_) {
        auto p = std::make_shared<CPoint3D>();
        p->setRecord(r);
        out.push_back(std::move(p));
    }
    return out;
}

std::shared_ptr<Face3d> Solid3d::getFace(int32_t index) const {
    // Face numbers are 1-based, as point numbers are.
    if (index < 1 || index > GetFaceNum()) return nullptr;
    return faces_[std::size_t(index) - 1];
}

bool Solid3d::setSolidBehavior(std::shared_ptr<SolidBehavior> solidB) {
    // A null behaviour is refused and the current one is kept.
    if (!solidB) return false;
    behavior_ = std::move(solidB);
    return true;
}

int32_t Solid3d::execute(IFaceInit& script, const ObjectRef& additionalDatum) {
    for (const auto& f : faces_) {
        // Faces after the first non-zero code are not visited.
        const int32_t code = script.execute(*f, additionalDatum);
        if (code != 0) return code;
    }
    return 0;
}

std::vector<std::shared_ptr<GDIRegion>> Solid3d::createRegions(bool, bool excludeCulledFaces,
                                                               int regionFillMode) const {
    std::vector<std::shared_ptr<GDIRegion>> out;
    // Regions come out in the current order of faces_, one for each face that is kept.
    for (const auto& f : faces_)
        if (!(excludeCulledFaces && f->isCulled())) out.push_back(f->createRegion(regionFillMode));
    return out;
}

std::vector<std::shared_ptr<kelvo::FaceRegionEncap>> Solid3d::createFaceRegionEncaps(bool, bool excludeCulledFaces,
                                                                                     int regionFillMode) const {
    std::vector<std::shared_ptr<kelvo::FaceRegionEncap>> out;
    for (const auto& f : faces_) {
        if (excludeCulledFaces && f->isCulled()) continue;
        // Each pair keeps a face together with its freshly built region.
        auto pair = std::make_shared<kelvo::FaceRegionEncap>();
        pair->setFace(f);
        pair->setRegion(f->createRegion(regionFillMode));
        out.push_back(std::move(pair));
    }
    return out;
}

}  // namespace kelvo::engine
