#pragma once
// Several solids drawn as one object, depth-sorted among themselves at every draw, with a
// queue of tints of which the first is applied while the mesh draws; and a rider's cycle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/Object3D.h"
#include "engine3d/RadixSort.h"
#include "engine3d/Solid3d.h"
#include "engine3d/VisualTransformer.h"

namespace kelvo::engine {

class Mesh : public Object3D {
public:
    void addSolid(Solid3dRef s) { solids_.push_back(std::move(s)); }
    // In the order of the last draw (far to near).
    const std::vector<Solid3dRef>& solids() const { return solids_; }

    bool ApplyFull(const Matrix4& M, bool fromCoord, bool fromCoord2, bool fromTrans, bool toCoord, bool toCoord2,
                   bool toTrans) override;
    void resetTransformedPoints();
    void cull(float X, float Y, float z, bool useCoord2) override;
    int32_t GetFaceNum() const;
    void clipEye(float r) override;
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override;
    void getRMinRMaxForLights(const LightList& lights, float* Rmin, float* Rmax) override;
    void Culled(bool new_val) override;
    bool isCulled() const;
    void enQueueVisualTransformer(VisualTransformerRef v) { tints_.push_back(std::move(v)); }
    void clearQueueVisualTransformer() { tints_.clear(); }
    void deQueueVisualTransformer() {
        if (!tints_.empty()) tints_.erase(tints_.begin());
    }
    const TintQueue& visualTransformers() const { return tints_; }
    std::vector<std::shared_ptr<GDIRegion>> getGDIRegions(bool useSortedFaces, bool excludeCulledFaces,
                                                          int regionFillMode) const;
    // Runs the initialiser over every solid; the last solid's code.
    int32_t execute(IFaceInit& script, const ObjectRef& additionalDatum);

    void SetZMax() override;
    // The largest solid key, never below 0.
    float zmax() override;
    bool draw(Picture& pic, const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y,
              float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2, int32_t& FRed, int32_t& FGreen,
              int32_t& FBlue) override;
    bool DrawCounted(Picture& pic, const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y,
                     float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2, float count, int32_t& FRed,
                     int32_t& FGreen, int32_t& FBlue) override;
    void reset() override { resetTransformedPoints(); }

private:
    void sortSolids();

    std::vector<Solid3dRef> solids_;
    TintQueue tints_;
    RadixSort sorter_;
    std::vector<ObjectRef> sorted_;  // reused by every sort
    std::vector<float> solidRanges_;  // the solids' answers per light, reused
};

// One rider's cycle: its mesh drawn with solid fill and outline, 10 nearer than the mesh.
class CycleMesh : public Object3D {
public:
    CycleMesh() : mesh_(std::make_shared<Mesh>()) {}
    void setMesh(std::shared_ptr<Mesh> M) { mesh_ = std::move(M); }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    void addSolid(Solid3dRef s) { mesh_->addSolid(std::move(s)); }
    bool ApplyFull(const Matrix4& M, bool fromCoord, bool fromCoord2, bool fromTrans, bool toCoord, bool toCoord2,
                   bool toTrans) override {
        return mesh_->ApplyFull(M, fromCoord, fromCoord2, fromTrans, toCoord, toCoord2, toTrans);
    }
    void resetTransformedPoints() { mesh_->resetTransformedPoints(); }
    void cull(float X, float Y, float z, bool useCoord2) override { mesh_->cull(X, Y, z, useCoord2); }
    int32_t GetFaceNum() const { return mesh_->GetFaceNum(); }
    void clipEye(float r) override { mesh_->clipEye(r); }
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override {
        mesh_->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
    }
    void getRMinRMaxForLights(const LightList& lights, float* Rmin, float* Rmax) override {
        mesh_->getRMinRMaxForLights(lights, Rmin, Rmax);
    }
    void Culled(bool new_val) override { mesh_->Culled(new_val); }
    bool isCulled() const { return mesh_->isCulled(); }
    void enQueueVisualTransformer(VisualTransformerRef v) { mesh_->enQueueVisualTransformer(std::move(v)); }
    void deQueueVisualTransformer() { mesh_->deQueueVisualTransformer(); }

    void SetZMax() override { mesh_->SetZMax(); }
    float zmax() override { return mesh_->zmax() + 10.0f; }
    bool draw(Picture& pic, const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y,
              float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2, int32_t& FRed, int32_t& FGreen,
              int32_t& FBlue) override;
    bool DrawCounted(Picture& pic, const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y,
                     float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2, float count, int32_t& FRed,
                     int32_t& FGreen, int32_t& FBlue) override;
    void reset() override { mesh_->resetTransformedPoints(); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace kelvo::engine
