#pragma once
// Solids and their faces. A solid owns an array of point records (numbered from 1) and an
// ordered list of faces that refer to the points by number. Per frame: Culled(false), cull,
// transform to Trans, clipEye, SetZMax, depth sort among the scene, draw, reset.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine3d/Object3D.h"
#include "engine3d/shared/FaceRegionEncap.h"
#include "engine3d/shared/PointRecord.h"

namespace kelvo::engine {

using kelvo::CPoint3D;
using kelvo::PointRecord;
class Face3d;
class GDIRegion;
class IFaceInit;
class Solid3d;
using FaceList = std::vector<std::shared_ptr<Face3d>>;

// The per-solid cull distance: faces whose every vertex lies farther from the eye are culled,
// and lighting fades colours with the eye distance relative to it.
class SolidBehavior : public Object {
public:
    void setCullDistance(float c) { cullDistance_ = c; }
    float getCullDistance() const { return cullDistance_; }

private:
    float cullDistance_ = 190.0f;
};

inline auto slotMember(Slot s) {
    return s == Slot::Coord ? &PointRecord::Coord : s == Slot::Coord2 ? &PointRecord::Coord2 : &PointRecord::Trans;
}
inline float* slotOf(PointRecord& r, Slot s) {
    return s == Slot::Coord ? r.Coord : s == Slot::Coord2 ? r.Coord2 : r.Trans;
}
inline const float* slotOf(const PointRecord& r, Slot s) {
    return s == Slot::Coord ? r.Coord : s == Slot::Coord2 ? r.Coord2 : r.Trans;
}

struct Extent {
    float xmin, xmax, ymin, ymax, zmin, zmax;
};

class Face3d : public Object {
public:
    // Lighting coefficients: colour channels 0..1, SpecularN the specular exponent.
    float DiffuseKr = 0, DiffuseKg = 0, DiffuseKb = 0;
    float AmbientKr = 0, AmbientKg = 0, AmbientKb = 0;
    float SpecularK = 0, SpecularN = 0;

    int32_t NumPts() const { return static_cast<int32_t>(indices_.size()); }
    bool isCulled() const { return culled_; }
    void setCulled(bool culled) { culled_ = culled; }
    // The point numbers, 1-based into the container's points.
    const std::vector<int32_t>& indices() const { return indices_; }
    void addIndex(int32_t index) { indices_.push_back(index); }
    void setSolidContainer(Solid3d* sc) { container_ = sc; }
    Solid3d* container() const { return container_; }

    // Smallest and largest distance from the light to the Coord points; 1e30 / -1e30 for a
    // culled face or one with fewer than 3 points.
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) const;
    // (p2 - p1) x (p3 - p2) on Coord2 or Coord, not normalised; zero for fewer than 3 points.
    void NormalVector(float& Nx, float& Ny, float& Nz, bool useCoord2) const;
    void UnitNormalVector(float& Nx, float& Ny, float& Nz, bool useCoord2) const;
    void TransformedNormalVector(float& Nx, float& Ny, float& Nz) const;
    // Trans x, y, z of the face's index-th point (1-based position in the face).
    void GetTransformedPoint(int32_t index, float& X, float& Y, float& z) const;
    // Bounding box of the Trans points; left as given for a face without points.
    void GetExtent(float& Xmin, float& xmax, float& ymin, float& ymax, float& Zmin, float& zmax) const;

    // Depth tests between faces, on Trans.
    bool IsAbove(const Face3d& target) const;
    bool IsBelow(const Face3d& target) const;
    bool Obscures(const Face3d& target) const;
    bool PointInside(float X, float Y) const;

    // Transforms of the face's points from one slot to another; "Full" ones divide by w.
    // Culled faces are skipped and each point is transformed once per reset of its solid.
    void applyFullCoordToCoord2(const Matrix4& M) { transform(M, Slot::Coord, Slot::Coord2, true); }
    void ApplyFullTransToTrans(const Matrix4& M) { transform(M, Slot::Trans, Slot::Trans, true); }
    void ApplyFullTransToCoord(const Matrix4& M) { transform(M, Slot::Trans, Slot::Coord, true); }
    void ApplyFullTransToCoord2(const Matrix4& M) { transform(M, Slot::Trans, Slot::Coord2, true); }
    void ApplyFullCoord2ToTrans(const Matrix4& M) { transform(M, Slot::Coord2, Slot::Trans, true); }
    void ApplyFullCoord2ToCoord2(const Matrix4& M) { transform(M, Slot::Coord2, Slot::Coord2, true); }
    void ApplyFullCoord2ToCoord(const Matrix4& M) { transform(M, Slot::Coord2, Slot::Coord, true); }
    void ApplyFullCoordToTrans(const Matrix4& M) { transform(M, Slot::Coord, Slot::Trans, true); }
    void Apply(const Matrix4& M) { transform(M, Slot::Coord, Slot::Trans, false); }
    void ApplyCoordToCoord(const Matrix4& M) { transform(M, Slot::Coord, Slot::Coord, false); }
    void ApplyFullCoordToCoord(const Matrix4& M) { transform(M, Slot::Coord, Slot::Coord, true); }
    void transform(const Matrix4& M, Slot from, Slot to, bool full);

    // Fills and outlines the face in its lit colour, lit from the channels r, g, b; `forced` tells
    // a forced colour from the face's own (only the failure message differs).
    void drawFace(const DrawContext& ctx, bool forced, int32_t r, int32_t g, int32_t b);
    // The lit colour (0x00BBGGRR) of the face from channels starting at r, g, b.
    uint32_t litColor(const LightList& light_sources, int16_t ambient_light, float eye_x, float eye_y, float eye_z,
                      bool UseShift, bool useCoord2, int32_t r, int32_t g, int32_t b) const;

    // Culls the face when some vertex has Trans z >= r (at or behind the eye plane).
    void clipEye(float r);
    // Back-face and distance cull on Coord (cull) or Coord2 (cullCoord2); distance only.
    void cull(float X, float Y, float z) { cullOn(Slot::Coord, X, Y, z, true); }
    void cullCoord2(float X, float Y, float z) { cullOn(Slot::Coord2, X, Y, z, true); }
    void cullDepthOnly(float X, float Y, float z, bool useCoord2) {
        cullOn(useCoord2 ? Slot::Coord2 : Slot::Coord, X, Y, z, false);
    }
    // 0 for a culled face, else the largest Trans z.
    float zmax() const;
    // The screen region of the face as last projected; fillMode 1 alternate, 2 winding.
    std::shared_ptr<GDIRegion> createRegion(int regionFillMode) const;

private:
    friend class Solid3d;
    const PointRecord& point(int32_t index) const;
    PointRecord& point(int32_t index);
    Extent extent() const;
    void cullOn(Slot slot, float X, float Y, float z, bool backFace);
    // Puts the screen corners in the shared buffer; false when nothing is to be drawn (culled,
    // fewer than 3 corners, every corner off the picture).
    bool screenPointsOnPicture(const Picture& pic) const;
    // The corners in order, for the shared face steps.
    struct Corners {
        const PointRecord* points;
        const int32_t* indices;
        const PointRecord& operator()(std::size_t k) const { return points[std::size_t(indices[k] - 1)]; }
    };
    Corners corners() const;

    std::vector<int32_t> indices_;
    bool culled_ = false;
    Solid3d* container_ = nullptr;  // the solid that owns this face
};

class Solid3d final : public Object3D {
public:
    Solid3d();
    Solid3d(const Solid3d&) = delete;
    Solid3d& operator=(const Solid3d&) = delete;

    FaceList& Faces() { return faces_; }
    const FaceList& Faces() const { return faces_; }
    void setFaces(FaceList faces) { faces_ = std::move(faces); }
    bool IsConvex() const { return isConvex_; }
    void setIsConvex(bool v) { isConvex_ = v; }
    bool HideSurfaces() const { return hideSurfaces_; }
    void setHideSurfaces(bool v) { hideSurfaces_ = v; }

    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override;
    void getRMinRMaxForLights(const LightList& lights, float* Rmin, float* Rmax) override;
    void SetDiffuseCoefficients(float kr, float kg, float kb);
    void SetAmbientCoefficients(float kr, float kg, float kb);
    void SetSpecularCoefficients(float k, int16_t n);
    // Reorders the faces into painter's order (culled faces first).
    void SortFaces();
    void SetZMax() override;
    float zmax() override { return zmax_; }
    void clipEye(float r) override;
    // A new face over the given point numbers (not checked against the points).
    std::shared_ptr<Face3d> AddFace(std::span<const int32_t> indicies);
    std::shared_ptr<Face3d> AddFace(std::initializer_list<int32_t> indicies) {
        return AddFace(std::span<const int32_t>(indicies.begin(), indicies.size()));
    }
    void AddFace3D(std::shared_ptr<Face3d> f);
    void cull(float X, float Y, float z, bool useCoord2, bool depthOnlyCull);
    void cull(float X, float Y, float z, bool useCoord2) override { cull(X, Y, z, useCoord2, false); }
    bool isCulled() const override { return isCulled_; }
    void addVisibleParts(const Object3DRef& self, std::vector<Object3DRef>& out) override {
        if (!isCulled_) out.push_back(self);
    }
    void setIsCulled(bool v) { isCulled_ = v; }
    // Every face's flag := new_value; the solid's flag := true until a cull clears it.
    void Culled(bool new_value) override;
    void CheckVisibility(int32_t cx, int32_t Cz, int32_t MyX, int32_t MyZ);
    bool IsVisible() const { return visible_; }
    void transform(const Matrix4& M, Slot from, Slot to) override;

    // The faces in order; with counted faces only the first max(count, 1) (culled ones counted).
    bool draw(const DrawContext& ctx) override;
    // As draw, offering only the first max(count, 1) faces.
    void drawFaces(const DrawContext& ctx, int32_t count);
    // Every face in its own lit colour, whatever the context forces or counts.
    void drawOwnColours(const DrawContext& ctx);
    void reset() override { resetTransformedPoints(); }

    void GetTransformedPoint(float& X, float& Y, float& z) const;
    int32_t GetFaceNum() const { return static_cast<int32_t>(faces_.size()); }
    // x, y, z triples; a trailing partial triple is ignored.
    void addPoints(std::span<const float> coord);
    // Every x, y, z triple at once, without addPoints' limit of 32767 per call: one allocation
    // and one pass, for readers of large files.
    void addAllPoints(std::span<const float> coord);
    void addPoints(std::initializer_list<float> coord) {
        addPoints(std::span<const float>(coord.begin(), coord.size()));
    }
    bool hasTransformedPoint(int32_t index) const { return transformed_[index - 1] != 0; }
    void activateTransformedPoint(int32_t index) { transformed_[index - 1] = 1; }
    void resetTransformedPoints();
    // A copy of every point record, points 1 to the last.
    std::vector<std::shared_ptr<CPoint3D>> getPoints() const;
    // Item `index` of Faces; null for an index out of range.
    std::shared_ptr<Face3d> getFace(int32_t index) const;
    const std::shared_ptr<SolidBehavior>& getSolidBehavior() const { return behavior_; }
    bool setSolidBehavior(std::shared_ptr<SolidBehavior> solidB);
    // Runs the initialiser over the faces in order; the first non-zero code stops it and is returned.
    int32_t execute(IFaceInit& script, const ObjectRef& additionalDatum);
    std::vector<std::shared_ptr<GDIRegion>> createRegions(bool useSortedFaces, bool excludeCulledFaces,
                                                          int regionFillMode) const;
    std::vector<std::shared_ptr<kelvo::FaceRegionEncap>> createFaceRegionEncaps(bool useSortedFaces,
                                                                             bool excludeCulledFaces,
                                                                             int regionFillMode) const;

    PointRecord getPointRecord(int32_t index) const { return points_[index - 1]; }
    // The model coordinates of point `index`, read in place.
    const float* pointCoord(int32_t index) const { return points_[index - 1].Coord; }
    void setPointRecord(int32_t index, const PointRecord& record) { points_[index - 1] = record; }
    int32_t pointCount() const { return static_cast<int32_t>(points_.size()); }
    float cullDistance() const { return behavior_->getCullDistance(); }

private:
    friend class Face3d;
    FaceList faces_;
    float zmax_ = 0;
    bool isConvex_ = false;
    bool hideSurfaces_ = false;
    std::vector<PointRecord> points_;  // point k at [k - 1]
    int32_t nextPoint_ = 1;
    void appendPoints(std::span<const float> coord, std::size_t triples);
    void drawFaces(const DrawContext& ctx, int32_t count, bool forced, int32_t r, int32_t g, int32_t b);
    std::vector<uint8_t> transformed_;
    bool isCulled_ = true;
    std::shared_ptr<SolidBehavior> behavior_;
    bool visible_ = false;
};

using Solid3dRef = std::shared_ptr<Solid3d>;

// Inline: every step of a picture reads the points through it.
inline const PointRecord& Face3d::point(int32_t index) const { return container_->points_[std::size_t(index - 1)]; }
inline PointRecord& Face3d::point(int32_t index) { return container_->points_[std::size_t(index - 1)]; }
inline Face3d::Corners Face3d::corners() const { return {container_->points_.data(), indices_.data()}; }

}  // namespace kelvo::engine
