#include "modeler/core/Solid3d.h"

#include <algorithm>
#include <cmath>

#include "platform/Error.h"

namespace kelvo::modeler {

Solid3d::Solid3d() : points_(1) {}

// ---- building ----

void Solid3d::addPoint(float x, float y, float z) {
    const PointRecord r = modelPoint(x, y, z);
    const auto slot = static_cast<std::size_t>(nextPointIndex_ - 1);
    if (slot < points_.size())
        points_[slot] = r;
    else
        points_.push_back(r);
    ++nextPointIndex_;
}

void Solid3d::addPoints(std::initializer_list<float> coord) { addPointsArray(coord.begin(), coord.size()); }

void Solid3d::addPointsArray(const float* coord, std::size_t count) {
    // Room for all of them at once, growing geometrically should points come call after call.
    const std::size_t last = static_cast<std::size_t>(nextPointIndex_ - 1) + count / 3;
    if (last > points_.capacity()) points_.reserve(std::max(last, 2 * points_.capacity()));
    for (std::size_t i = 0; i + 2 < count; i += 3) addPoint(coord[i], coord[i + 1], coord[i + 2]);
    resetTransformedPoints();
}

void Solid3d::appendPointRecord(const PointRecord& record) {
    const auto slot = static_cast<std::size_t>(nextPointIndex_ - 1);
    if (slot < points_.size())
        points_[slot] = record;
    else
        points_.push_back(record);
    ++nextPointIndex_;
    transformedFlags_.resize(points_.size(), 0);
}

std::shared_ptr<Face3d> Solid3d::newFace() {
    auto face = std::make_shared<Face3d>();
    Faces.push_back(face);
    face->setSolidContainer(shared_from_this());
    face->setOrderNumber(static_cast<int32_t>(Faces.size()));
    return face;
}

std::shared_ptr<Face3d> Solid3d::AddFace(std::initializer_list<int32_t> indicies) {
    auto face = newFace();
    for (int32_t n : indicies) face->addIndex(n);
    return face;
}

std::shared_ptr<Face3d> Solid3d::AddFaceArray(const std::vector<int32_t>& indicies) {
    auto face = newFace();
    face->pointIndex.reserve(indicies.size());
    for (int32_t n : indicies) face->addIndex(n);
    return face;
}

void Solid3d::AddFace3D(const std::shared_ptr<Face3d>& face) {
    if (face) Faces.push_back(face);
}

// ---- coefficients ----

void Solid3d::SetDiffuseCoefficients(float kr, float kg, float kb) {
    for (auto& f : Faces) f->DiffuseKr = kr, f->DiffuseKg = kg, f->DiffuseKb = kb;
}
void Solid3d::SetAmbientCoefficients(float kr, float kg, float kb) {
    for (auto& f : Faces) f->AmbientKr = kr, f->AmbientKg = kg, f->AmbientKb = kb;
}
void Solid3d::SetSpecularCoefficients(float k, int16_t n) {
    for (auto& f : Faces) f->SpecularK = k, f->SpecularN = n;
}
void Solid3d::setSpecularK(float k) {
    for (auto& f : Faces) f->SpecularK = k;
}
void Solid3d::setSpecularN(float n) {
    for (auto& f : Faces) f->SpecularN = n;
}

// ---- queries ----

std::vector<std::shared_ptr<kelvo::CPoint3D>> Solid3d::getPoints() const {
    std::vector<std::shared_ptr<kelvo::CPoint3D>> out;
    out.reserve(points_.size());
    for (const PointRecord& r : points_) {
        auto p = std::make_shared<kelvo::CPoint3D>();
        p->setRecord(r);
        out.push_back(std::move(p));
    }
    return out;
}

const PointRecord& Solid3d::pointAt(int32_t index) const {
    if (index < 1 || static_cast<std::size_t>(index) > points_.size())
        kelvo::raise(9, "Solid3d", "Subscript out of range");
    return points_[static_cast<std::size_t>(index - 1)];
}

PointRecord& Solid3d::pointAt(int32_t index) {
    return const_cast<PointRecord&>(static_cast<const Solid3d&>(*this).pointAt(index));
}

void Solid3d::GetTransformedPoint(float& x, float& y, float& z) const {
    for (const auto& f : Faces) {
        if (f->IsCulled || f->pointIndex.empty()) continue;
        f->GetTransformedPoint(1, x, y, z);
        return;
    }
}

void Solid3d::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) const {
    Rmin = 1e30f;
    Rmax = -1e30f;
    for (const auto& f : Faces) {
        float lo, hi;
        f->getRMinRMax(lo, hi, light_x, light_y, light_z);
        Rmin = std::min(Rmin, lo);
        Rmax = std::max(Rmax, hi);
    }
}

void Solid3d::CheckVisibility(int32_t CX, int32_t CZ, int32_t MyX, int32_t MyZ) {
    visible_ = std::abs(static_cast<int64_t>(MyZ) - CZ) < 71 || std::abs(static_cast<int64_t>(MyX) - CX) < 71;
}

// ---- per view ----

bool Solid3d::hasTransformedPoint(int32_t index) const {
    if (index < 1 || static_cast<std::size_t>(index) > transformedFlags_.size())
        kelvo::raise(9, "Solid3d", "Subscript out of range");
    return transformedFlags_[static_cast<std::size_t>(index - 1)] != 0;
}

void Solid3d::activateTransformedPoint(int32_t index) {
    if (index < 1 || static_cast<std::size_t>(index) > transformedFlags_.size())
        kelvo::raise(9, "Solid3d", "Subscript out of range");
    transformedFlags_[static_cast<std::size_t>(index - 1)] = 1;
}

void Solid3d::resetTransformedPoints() { transformedFlags_.assign(points_.size(), 0); }

void Solid3d::Culled(bool new_value) {
    for (auto& f : Faces) f->IsCulled = new_value;
    resetTransformedPoints();
    if (new_value) std::fill(transformedFlags_.begin(), transformedFlags_.end(), 1);
}

void Solid3d::cull(float x, float y, float z) {
    for (auto& f : Faces) f->cull(x, y, z);
}

void Solid3d::clipEye(float r) {
    for (auto& f : Faces) f->clipEye(r);
}

void Solid3d::SetZMax() {
    zmax = -1e30f;
    for (const auto& f : Faces) zmax = std::max(zmax, f->zmax());
}

void Solid3d::ApplyFull(const Matrix4& M, bool ToCoordinates) {
    for (auto& f : Faces) f->ApplyFull(M, ToCoordinates);
}
void Solid3d::ApplyFullCoord2(const Matrix4& M) {
    for (auto& f : Faces) f->ApplyFullCoord2(M);
}
void Solid3d::ApplyFullTrans(const Matrix4& M) {
    for (auto& f : Faces) f->ApplyFullTrans(M);
}
void Solid3d::ApplyFullCoord(const Matrix4& M) {
    for (auto& f : Faces) f->ApplyFullCoord(M);
}
void Solid3d::Apply(const Matrix4& M) {
    for (auto& f : Faces) f->Apply(M);
}
void Solid3d::ApplyCoord(const Matrix4& M) {
    for (auto& f : Faces) f->ApplyCoord(M);
}

// ---- painter's order ----

FaceList Solid3d::SortFaces() const {
    // Each face's screen extent is taken once: the loop below compares every pair.
    struct Item {
        std::shared_ptr<Face3d> face;
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    };
    std::vector<Item> W;
    W.reserve(Faces.size());
    FaceList R;
    R.reserve(Faces.size());
    for (std::size_t i = Faces.size(); i-- > 0;)
        if (Faces[i]->IsCulled) R.push_back(Faces[i]);
    for (const auto& f : Faces) {
        if (f->IsCulled) continue;
        Item item{f};
        f->GetExtent(item.x0, item.x1, item.y0, item.y1, item.z0, item.z1);
        W.push_back(std::move(item));
    }
    std::size_t limit = W.size();
    std::size_t moves = 0;
    while (!W.empty()) {
        const Item& p = W.front();
        const Face3d& P = *p.face;
        std::size_t conflict = 0;
        for (std::size_t j = 1; j < W.size(); ++j) {
            const Item& q = W[j];
            if (q.x1 > p.x0 && q.x0 < p.x1 && q.y1 > p.y0 && q.y0 < p.y1 && q.z0 < p.z1 && !q.face->IsAbove(P) &&
                !P.IsBelow(*q.face) && P.Obscures(*q.face)) {
                conflict = j;
                break;
            }
        }
        if (conflict != 0 && moves < limit) {
            Item q = std::move(W[conflict]);
            W.erase(W.begin() + static_cast<std::ptrdiff_t>(conflict));
            W.insert(W.begin(), std::move(q));
            ++moves;
            continue;
        }
        R.push_back(std::move(W.front().face));
        W.erase(W.begin());
        limit = Faces.size();
        moves = 0;
    }
    return R;
}

FaceList Solid3d::facesToDraw() const { return HideSurfaces && !IsConvex ? SortFaces() : Faces; }

void Solid3d::deselectFaces() {
    for (auto& f : Faces) f->setSelected(false);
}

}  // namespace kelvo::modeler
