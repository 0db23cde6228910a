/*
 * Sweeps the curve points through the stored transformations into a new Solid3d, and passes view,
 * drawing, lighting and selection calls on to that solid. Transform must run after the curve
 * points and transformations are added, and it uses each curve point's trans values as scratch
 * while it builds. While no solid is set, every forwarder does nothing, or returns false, 0 or an
 * empty list.
 */
#include "modeler/core/Transformed3d.h"

#include "modeler/core/M3Ops.h"
#include "platform/Error.h"

namespace kelvo::modeler {

namespace {
constexpr std::size_t kMaxCount = 32767;  // both lists have 16-bit counts
}

bool Transformed3d::HideSurfaces() const { return sweptSolid_ && sweptSolid_->HideSurfaces; }
void Transformed3d::HideSurfaces(bool new_value) {
    if (sweptSolid_) sweptSolid_->HideSurfaces = new_value;
}

void Transformed3d::AddCurvePoint(float x, float y, float z) {
    // The check comes before the push, so the count stops at 32767 and the failing call adds
    // nothing.
    if (curvePoints_.size() >= kMaxCount) kelvo::raise(6, "Transformed3d.AddCurvePoint", "Overflow");
    curvePoints_.push_back(modelPoint(x, y, z));
}

void Transformed3d::SetTransformation(const Matrix4& M) {
    if (transformations_.size() >= kMaxCount) kelvo::raise(6, "Transformed3d.SetTransformation", "Overflow");
    Matrix4 copy;
    M3Ops::copyMatrix(copy, M);
    transformations_.push_back(copy);
}

void Transformed3d::Transform(bool cap_ends) {
    const auto n = static_cast<int32_t>(curvePoints_.size());
    if (cap_ends && (n < 2 || transformations_.empty()))
        kelvo::raise(5, "Transformed3d.Transform", "End caps need two curve points and one transformation.");

    // Each call builds a fresh solid, so HideSurfaces, IsConvex and the coefficients set on the
    // previous solid are not carried over.
    auto solid = std::make_shared<Solid3d>();
    sweptSolid_ = solid;
    for (PointRecord& p : curvePoints_) {
        trans(p)[0] = coord(p)[0];
        trans(p)[1] = coord(p)[1];
        trans(p)[2] = coord(p)[2];
    }
    int32_t c = 0;
    for (const Matrix4& M : transformations_) {
        for (int32_t k = 1; k <= n; ++k) {
            PointRecord& p = curvePoints_[static_cast<std::size_t>(k - 1)];
            // near is the ring from the previous transformation. The new ring comes from the
            // untransformed coord, so each transformation must give the full placement, not a step
            // from the last one.
            const float near[3] = {trans(p)[0], trans(p)[1], trans(p)[2]};
            M3Ops::transformPoint(coord(p), M, trans(p));
            const float pair[6] = {near[0], near[1], near[2], trans(p)[0], trans(p)[1], trans(p)[2]};
            // Each curve point adds a near point and a far point, numbered c - 1 and c after the
            // increment. Bands share no points, so every transformation adds 2 * n points.
            solid->addPointsArray(pair, 6);
            c += 2;
            if (k >= 2) {
                // With n = 3 the first band adds points 1 to 6 and the faces {1,3,2}, {3,4,2},
                // {3,5,4}, {5,6,4}: two triangles between consecutive curve points.
                solid->AddFace({c - 3, c - 1, c - 2});
                solid->AddFace({c - 1, c, c - 2});
            }
        }
    }
    if (cap_ends) {
        std::vector<int32_t> first, second;
        // The near cap lists the first band's near points for curve points n - 1 down to 1; with n
        // = 3 that is 3, 1.
        for (int32_t v = 2 * n - 3; v >= 1; v -= 2) first.push_back(v);
        // The far cap lists the last band's far points for curve points 2 to n, in order; with n =
        // 3 and one transformation, c = 6 and the cap is 4, 6. Each cap leaves out one curve
        // point, which loses no corner when the closing point repeats the first.
        for (int32_t v = c - 2 * n + 4; v <= c; v += 2) second.push_back(v);
        solid->AddFaceArray(first);
        solid->AddFaceArray(second);
    }
}

void Transformed3d::clipEye(float r) {
    if (sweptSolid_) sweptSolid_->clipEye(r);
}

void Transformed3d::ApplyFull(const Matrix4& M) {
    for (PointRecord& p : curvePoints_) M3Ops::transformPoint(coord(p), M, trans(p));
    if (sweptSolid_) sweptSolid_->ApplyFull(M, false);
}

void Transformed3d::Apply(const Matrix4& M) {
    // Unlike ApplyFull, the curve points use the affine transform here; both write only trans and
    // leave coord unchanged.
    for (PointRecord& p : curvePoints_) M3Ops::transformPointAffine(coord(p), M, trans(p));
    if (sweptSolid_) sweptSolid_->Apply(M);
}

void Transformed3d::draw(platform::Picture& pic, const ShadeContext& ctx, bool ResetAfterDraw, bool wireFrame,
                         int32_t FRed, int32_t FGreen, int32_t FBlue, int32_t FFaceRed, int32_t FFaceGreen,
                         int32_t FFaceBlue) {
    if (sweptSolid_)
        sweptSolid_->draw(pic, ctx, ResetAfterDraw, wireFrame, FRed, FGreen, FBlue, FFaceRed, FFaceGreen, FFaceBlue);
}

void Transformed3d::cull(float x, float y, float z) {
    if (sweptSolid_) sweptSolid_->cull(x, y, z);
}
void Transformed3d::Culled(bool value) {
    if (sweptSolid_) sweptSolid_->Culled(value);
}
void Transformed3d::SetZMax() {
    if (sweptSolid_) sweptSolid_->SetZMax();
}
float Transformed3d::zmax() const { return sweptSolid_ ? sweptSolid_->zmax : 0.0f; }

void Transformed3d::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) const {
    if (sweptSolid_) sweptSolid_->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
}

void Transformed3d::IsConvex(bool value) {
    if (sweptSolid_) sweptSolid_->IsConvex = value;
}
void Transformed3d::SetAmbientCoefficients(float kr, float kg, float kb) {
    if (sweptSolid_) sweptSolid_->SetAmbientCoefficients(kr, kg, kb);
}
void Transformed3d::SetDiffuseCoefficients(float kr, float kg, float kb) {
    if (sweptSolid_) sweptSolid_->SetDiffuseCoefficients(kr, kg, kb);
}
void Transformed3d::SetSpecularCoefficients(float k, int16_t n) {
    if (sweptSolid_) sweptSolid_->SetSpecularCoefficients(k, n);
}
void Transformed3d::setSpecularK(float k) {
    if (sweptSolid_) sweptSolid_->setSpecularK(k);
}
void Transformed3d::setSpecularN(float n) {
    if (sweptSolid_) sweptSolid_->setSpecularN(n);
}

std::vector<std::shared_ptr<kelvo::CPoint3D>> Transformed3d::getPoints() const {
    return sweptSolid_ ? sweptSolid_->getPoints() : std::vector<std::shared_ptr<kelvo::CPoint3D>>{};
}
FaceList Transformed3d::getFaces() const { return sweptSolid_ ? sweptSolid_->getFaceCollection() : FaceList{}; }
FaceList Transformed3d::getSortedFaces() const { return sweptSolid_ ? sweptSolid_->SortFaces() : FaceList{}; }

std::vector<std::shared_ptr<GDIRegion>> Transformed3d::createRegions(bool useSortedFaces, bool excludeCulledFaces,
                                                                     int regionFillMode) const {
    if (!sweptSolid_) return {};
    return sweptSolid_->createRegions(useSortedFaces, excludeCulledFaces, regionFillMode);
}

std::vector<std::shared_ptr<kelvo::FaceRegionEncap>> Transformed3d::createFaceRegionEncaps(
    bool useSortedFaces, bool excludeCulledFaces, int regionFillMode) const {
    if (!sweptSolid_) return {};
    return sweptSolid_->createFaceRegionEncaps(useSortedFaces, excludeCulledFaces, regionFillMode);
}

void Transformed3d::deselectFaces() {
    if (sweptSolid_) sweptSolid_->deselectFaces();
}

}  // namespace kelvo::modeler
