#include "engine3d/Mesh.h"

#include <algorithm>

#include "engine3d/GDIRegion.h"
#include "engine3d/MeshIO.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

namespace kelvo::engine {

bool Mesh::ApplyFull(const Matrix4& M, bool fromCoord, bool fromCoord2, bool fromTrans, bool toCoord,
                     bool toCoord2, bool toTrans) {
    bool all = true;
    for (const auto& s : solids_) all = s->ApplyFull(M, fromCoord, fromCoord2, fromTrans, toCoord, toCoord2, toTrans) && all;
    return all;
}

void Mesh::resetTransformedPoints() {
    for (const auto& s : solids_) s->resetTransformedPoints();
}

void Mesh::cull(float X, float Y, float z, bool useCoord2) {
    for (const auto& s : solids_) s->cull(X, Y, z, useCoord2, false);
}

int32_t Mesh::GetFaceNum() const {
    int32_t n = 0;
    for (const auto& s : solids_) n += s->GetFaceNum();
    return n;
}

void Mesh::clipEye(float r) {
    for (const auto& s : solids_) s->clipEye(r);
}

void Mesh::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) {
    widestRange(solids_, Rmin, Rmax, light_x, light_y, light_z);
}

void Mesh::getRMinRMaxForLights(const LightList& lights, float* Rmin, float* Rmax) {
    solidRanges_.resize(2 * lights.size());
    widestRanges(solids_, lights, Rmin, Rmax, solidRanges_.data(), solidRanges_.data() + lights.size());
}

void Mesh::Culled(bool new_val) {
    for (const auto& s : solids_) s->Culled(new_val);
}

bool Mesh::isCulled() const {
    return std::all_of(solids_.begin(), solids_.end(), [](const Solid3dRef& s) { return s->isCulled(); });
}

std::vector<std::shared_ptr<GDIRegion>> Mesh::getGDIRegions(bool useSortedFaces, bool excludeCulledFaces,
                                                            int regionFillMode) const {
    std::vector<std::shared_ptr<GDIRegion>> out;
    for (const auto& s : solids_) {
        auto regions = s->createRegions(useSortedFaces, excludeCulledFaces, regionFillMode);
        out.insert(out.end(), regions.begin(), regions.end());
    }
    return out;
}

int32_t Mesh::execute(IFaceInit& script, const ObjectRef& additionalDatum) {
    int32_t code = 0;
    for (const auto& s : solids_) code = s->execute(script, additionalDatum);
    return code;
}

void Mesh::SetZMax() {
    for (const auto& s : solids_) s->SetZMax();
}

float Mesh::zmax() {
    float z = 0.0f;
    for (const auto& s : solids_)
        if (s->zmax() > z) z = s->zmax();
    return z;
}

void Mesh::sortSolids() {
    sorter_.reset(8);
    for (const auto& s : solids_) {
        s->SetZMax();
        sorter_.addObject(s, s->zmax());
    }
    sorter_.getSortedObjects(sorted_);
    for (std::size_t k = 0; k < sorted_.size(); ++k) solids_[k] = std::static_pointer_cast<Solid3d>(sorted_[k]);
    sorted_.clear();
    sorter_.reset(8);
}

bool Mesh::draw(Picture& pic, const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y,
                float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2, int32_t& FRed, int32_t& FGreen,
                int32_t& FBlue) {
    VisualTransformer saved;
    saved.initializePictureBox(pic);
    if (!tints_.empty()) tints_.front()->transformPictureBox(pic);
    sortSolids();
    for (const auto& s : solids_)
        s->draw(pic, light_sources, ambient_light, eye_x, eye_y, eye_z, UseShift, ResetAfterDraw, useCoord2, FRed,
                FGreen, FBlue);
    saved.transformPictureBox(pic);
    return true;
}

bool Mesh::DrawCounted(Picture& pic, const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y,
                       float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2, float count, int32_t& FRed,
                       int32_t& FGreen, int32_t& FBlue) {
    sortSolids();
    const int32_t faces = nearestLong(count);
    for (const auto& s : solids_)
        s->DrawCountedFaces(pic, light_sources, ambient_light, eye_x, eye_y, eye_z, UseShift, ResetAfterDraw,
                            useCoord2, faces, FRed, FGreen, FBlue);
    return true;
}

namespace {
// Solid fill and solid outline while `draw` runs; the picture's two styles are put back after.
template <class Draw>
bool withSolidStyles(Picture& pic, Draw draw) {
    const int fillStyle = pic.fillStyle(), drawStyle = pic.drawStyle();
    pic.setFillStyle(platform::vbFSSolid);
    pic.setDrawStyle(platform::vbSolid);
    draw();
    pic.setFillStyle(fillStyle);
    pic.setDrawStyle(drawStyle);
    return true;
}
}  // namespace

bool CycleMesh::draw(Picture& pic, const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y,
                     float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2, int32_t& FRed, int32_t& FGreen,
                     int32_t& FBlue) {
    return withSolidStyles(pic, [&] {
        mesh_->draw(pic, light_sources, ambient_light, eye_x, eye_y, eye_z, UseShift, ResetAfterDraw, useCoord2, FRed,
                    FGreen, FBlue);
    });
}

bool CycleMesh::DrawCounted(Picture& pic, const LightList& light_sources, int16_t ambient_light, float eye_x,
                            float eye_y, float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2, float count,
                            int32_t& FRed, int32_t& FGreen, int32_t& FBlue) {
    return withSolidStyles(pic, [&] {
        mesh_->DrawCounted(pic, light_sources, ambient_light, eye_x, eye_y, eye_z, UseShift, ResetAfterDraw,
                           useCoord2, count, FRed, FGreen, FBlue);
    });
}

}  // namespace kelvo::engine
