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

class Mesh final : public Composite3D<Solid3d> {
public:
    void addSolid(Solid3dRef s) { parts_.push_back(std::move(s)); }
    // In the order of the last draw (far to near).
    const std::vector<Solid3dRef>& solids() const { return parts_; }

    void resetTransformedPoints() { reset(); }
    int32_t GetFaceNum() const;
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

    // The solids far to near, under the picture's tint or else the first queued one; with
    // counted faces untinted, each solid offering its first faces.
    bool draw(const DrawContext& ctx) override;

private:
    void sortSolids();

    TintQueue tints_;
    RadixSort sorter_;
    std::vector<ObjectRef> sorted_;  // reused by every sort
};

// One rider's cycle: its mesh drawn with solid fill and outline, 10 nearer than the mesh.
class CycleMesh final : public Composite3D<Mesh> {
public:
    CycleMesh() { parts_.push_back(std::make_shared<Mesh>()); }
    void setMesh(std::shared_ptr<Mesh> M) { parts_.front() = std::move(M); }
    const std::shared_ptr<Mesh>& mesh() const { return parts_.front(); }

    void addSolid(Solid3dRef s) { mesh()->addSolid(std::move(s)); }
    void resetTransformedPoints() { reset(); }
    int32_t GetFaceNum() const { return mesh()->GetFaceNum(); }
    void enQueueVisualTransformer(VisualTransformerRef v) { mesh()->enQueueVisualTransformer(std::move(v)); }
    void deQueueVisualTransformer() { mesh()->deQueueVisualTransformer(); }

    float zmax() override { return mesh()->zmax() + 10.0f; }
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override {
        mesh()->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
    }
    void getRMinRMaxForLights(const LightList& lights, float* Rmin, float* Rmax) override {
        mesh()->getRMinRMaxForLights(lights, Rmin, Rmax);
    }
    bool draw(const DrawContext& ctx) override;
};

}  // namespace kelvo::engine
