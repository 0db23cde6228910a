/*
 * Holds a solid's points in a 1-based store of PointRecords, its faces as shared Face3d objects,
 * and one transformed flag per stored point. Building appends points and faces. The coefficient
 * setters and the Apply, cull and clip calls run over every face. SortFaces computes the painter's
 * order that facesToDraw uses when hidden surfaces are on and the solid is not convex; it keeps
 * per-thread scratch buffers between calls.
 */
#include "modeler/core/Solid3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Error.h"

namespace kelvo::modeler {

// The store starts with one default record. addPoint overwrites a slot that already exists and
// pushes only past the end.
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
    // Trailing one or two coordinates that do not make a full point are ignored.
    for (std::size_t i = 0; i + 2 < count; i += 3) addPoint(coord[i], coord[i + 1], coord[i + 2]);
    // The flags are resized to the store, and all of them are cleared.
    resetTransformedPoints();
}

void Solid3d::appendPointRecord(const PointRecord& record) {
    const auto slot = static_cast<std::size_t>(nextPointIndex_ - 1);
    if (slot < points_.size())
        points_[slot] = record;
    else
        points_.push_back(record);
    ++nextPointIndex_;
    // Resizing keeps the flag array as long as the store without clearing flags already set.
    transformedFlags_.resize(points_.size(), 0);
}

std::shared_ptr<Face3d> Solid3d::newFace() {
    auto face = std::make_shared<Face3d>();
    Faces.push_back(face);
    // shared_from_this requires the solid to be owned by a shared_ptr; otherwise it throws
    // bad_weak_ptr.
    face->setSolidContainer(shared_from_this());
    // The order number is the face's 1-based position in Faces.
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
    // A null face is skipped. No container or order number is set here, so the caller must set
    // them.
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
    // n is stored as a float.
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
    // Each record, slot 1 included, becomes a new CPoint3D, so changing the result does not touch
    // the solid.
    for (const PointRecord& r : points_) {
        auto p = std::make_shared<kelvo::CPoint3D>();
        p->setRecord(r);
        out.push_back(std::move(p));
    }
    return out;
}

void Solid3d::outOfRange() { kelvo::raise(9, "Solid3d", "Subscript out of range"); }

void Solid3d::GetTransformedPoint(float& x, float& y, float& z) const {
    for (const auto& f : Faces) {
        // Uses the first point of the first unculled face that has points. x, y and z stay as
        // passed in when there is none.
        if (f->IsCulled || f->pointIndex.empty()) continue;
        f->GetTransformedPoint(1, x, y, z);
        return;
    }
}

void Solid3d::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) const {
    // With no faces, Rmin stays at 1e30 and Rmax at -1e30.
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
    // Visible when within 70 on either axis. The subtraction is done in 64 bits so extreme int32
    // values cannot overflow.
    visible_ = std::abs(static_cast<int64_t>(MyZ) - CZ) < 71 || std::abs(static_cast<int64_t>(MyX) - CX) < 71;
}

// ---- per view ----

bool Solid3d::hasTransformedPoint(int32_t index) const {
    // Indices are 1-based; anything outside 1 to the flag count raises error 9.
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
    // Culled(true) marks every point as transformed; Culled(false) leaves every flag at 0.
    if (new_value) std::fill(transformedFlags_.begin(), transformedFlags_.end(), 1);
}

void Solid3d::cull(float x, float y, float z) {
    for (auto& f : Faces) f->cull(x, y, z);
}

void Solid3d::clipEye(float r) {
    for (auto& f : Faces) f->clipEye(r);
}

void Solid3d::SetZMax() {
    // With no faces, zmax stays at -1e30.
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
    // Every pair is compared, so each face's screen extent and corners are read once. The
    // working list is kept front last, its extents side by side in arrays: taking the front and
    // pulling a face to the front move only what lies past it, and the extent tests of a whole
    // pass run as one loop the compiler vectorises.
    struct Item {
        std::size_t at = 0;  // in Faces
        std::size_t firstCorner = 0;
        Face3d::DepthView view;
    };
    struct Work {
        std::vector<float> x0, x1, y0, y1, z0, z1;
        std::vector<uint32_t> id;
        std::vector<uint8_t> overlaps;
        std::vector<Item> items;
        std::vector<const float*> corners;
        std::vector<uint64_t> cleared;
        std::vector<std::size_t> culled;
        void clear() {
            for (auto* v : {&x0, &x1, &y0, &y1, &z0, &z1}) v->clear();
            id.clear();
            items.clear();
            corners.clear();
        }
        // Moves entry j to the end (the front).
        void pull(std::size_t j) {
            for (auto* v : {&x0, &x1, &y0, &y1, &z0, &z1}) std::rotate(v->begin() + std::ptrdiff_t(j), v->begin() + std::ptrdiff_t(j) + 1, v->end());
            std::rotate(id.begin() + std::ptrdiff_t(j), id.begin() + std::ptrdiff_t(j) + 1, id.end());
        }
        void popFront() {
            for (auto* v : {&x0, &x1, &y0, &y1, &z0, &z1}) v->pop_back();
            id.pop_back();
        }
    };
    // The thread_local buffers keep their capacity from call to call on each thread.
    thread_local Work work;
    Work& w = work;  // the thread's address looked up once
    w.clear();
    // One sweep over the faces: the culled ones lead the order, last first.
    FaceList R;
    R.reserve(Faces.size());
    w.culled.clear();
    // The extents are in the order x min, x max, y min, y max, z min, z max.
    std::vector<float>* const extent[] = {&w.x0, &w.x1, &w.y0, &w.y1, &w.z0, &w.z1};
    for (std::size_t i = 0; i < Faces.size(); ++i) {
        const Face3d& f = *Faces[i];
        if (f.IsCulled) {
            w.culled.push_back(i);
            continue;
        }
        Item item;
        item.at = i;
        // depthCorners appends the face's corners to w.corners and returns where they start.
        item.firstCorner = f.depthCorners(w.corners);
        w.items.push_back(item);
        // The extent as GetExtent takes it, from the corners just read (none: all 0).
        float e[6] = {0, 0, 0, 0, 0, 0};
        if (w.corners.size() > item.firstCorner) {
            const float* t = w.corners[item.firstCorner];
            e[0] = e[1] = t[0];
            e[2] = e[3] = t[1];
            e[4] = e[5] = t[2];
            for (std::size_t k = item.firstCorner + 1; k < w.corners.size(); ++k) {
                t = w.corners[k];
                e[0] = std::min(e[0], t[0]);
                e[1] = std::max(e[1], t[0]);
                e[2] = std::min(e[2], t[1]);
                e[3] = std::max(e[3], t[1]);
                e[4] = std::min(e[4], t[2]);
                e[5] = std::max(e[5], t[2]);
            }
        }
        for (int k = 0; k < 6; ++k) extent[k]->push_back(e[k]);
    }
    // Culled faces are output first, in reverse of their order in Faces.
    for (std::size_t k = w.culled.size(); k-- > 0;) R.push_back(Faces[w.culled[k]]);
    const std::size_t n = w.items.size();
    for (std::size_t k = 0; k < n; ++k) {
        // A face's corners run up to where the next item's corners start.
        const std::size_t end = k + 1 < n ? w.items[k + 1].firstCorner : w.corners.size();
        w.items[k].view = Face3d::depthView(w.corners.data() + w.items[k].firstCorner, static_cast<int>(end - w.items[k].firstCorner));
    }
    // Reversing puts face 0 at the end (the front). With n = 3, id becomes [2, 1, 0], matching the
    // reversed extents.
    for (auto* v : extent) std::reverse(v->begin(), v->end());
    for (std::size_t k = n; k-- > 0;) w.id.push_back(static_cast<uint32_t>(k));
    w.overlaps.resize(n);

    // The depth tests of a pair never change during the sort, and a face that comes back to the
    // front meets again the faces it was found clear of: those answers are kept, one bit a pair.
    constexpr std::size_t kRememberedFaces = 4096;
    const bool remember = n <= kRememberedFaces;
    // One row of bits per face. With n = 100, rowWords is 2 and 200 words are used; above 4096
    // faces nothing is remembered.
    const std::size_t rowWords = (n + 63) / 64;
    if (remember) w.cleared.assign(n * rowWords, 0);
    uint64_t* const cleared = w.cleared.data();
    auto isClear = [&](std::size_t p, std::size_t q) { return remember && (cleared[p * rowWords + q / 64] >> (q % 64) & 1); };
    auto setClear = [&](std::size_t p, std::size_t q) {
        if (remember) cleared[p * rowWords + q / 64] |= uint64_t(1) << (q % 64);
    };

    std::size_t limit = n;
    std::size_t moves = 0;
    while (!w.id.empty()) {
        const std::size_t front = w.id.size() - 1;
        const uint32_t pi = w.id[front];
        const Item& p = w.items[pi];
        const float px0 = w.x0[front], px1 = w.x1[front], py0 = w.y0[front], py1 = w.y1[front], pz1 = w.z1[front];
        const float *x0 = w.x0.data(), *x1 = w.x1.data(), *y0 = w.y0.data(), *y1 = w.y1.data(), *z0 = w.z0.data();
        uint8_t* const overlaps = w.overlaps.data();
        for (std::size_t j = 0; j < front; ++j)
            overlaps[j] = (x1[j] > px0) & (x0[j] < px1) & (y1[j] > py0) & (y0[j] < py1) & (z0[j] < pz1);
        const uint32_t* const ids = w.id.data();
        std::size_t conflict = 0;  // position + 1, 0 for none
        // Scans from just behind the front toward the back and stops at the first conflict.
        for (std::size_t j = front; j-- > 0;) {
            // Most faces lie clear of the front one: skip eight at a time.
            if (j >= 7) {
                uint64_t eight;
                std::memcpy(&eight, overlaps + j - 7, 8);
                // Eight flags are read as one 64-bit word. The j -= 7 here together with the
                // loop's j-- skips the whole group.
                if (eight == 0) {
                    j -= 7;
                    continue;
                }
            }
            if (!overlaps[j]) continue;
            const uint32_t qi = ids[j];
            if (isClear(pi, qi)) continue;
            const Item& q = w.items[qi];
            // A conflict needs both sideOf tests to fail and obscures to hold; any other outcome
            // records the pair as clear.
            if (!Face3d::sideOf(q.view, p.view, true) && !Face3d::sideOf(p.view, q.view, false) &&
                Face3d::obscures(p.view, q.view)) {
                conflict = j + 1;
                break;
            }
            setClear(pi, qi);
        }
        // The conflicting face is pulled to the front and the scan restarts. The move count is
        // capped, so a cycle of faces still ends with the current front face being output.
        if (conflict != 0 && moves < limit) {
            w.pull(conflict - 1);
            ++moves;
            continue;
        }
        R.push_back(Faces[p.at]);
        w.popFront();
        // After each output the cap becomes the full face count, and the move count starts over.
        limit = Faces.size();
        moves = 0;
    }
    return R;
}

// A convex solid, or hidden surfaces off, draws the faces in stored order.
FaceList Solid3d::facesToDraw() const { return HideSurfaces && !IsConvex ? SortFaces() : Faces; }

void Solid3d::deselectFaces() {
    for (auto& f : Faces) f->setSelected(false);
}

}  // namespace kelvo::modeler
