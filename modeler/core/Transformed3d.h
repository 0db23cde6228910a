#pragma once
// The document's solid: a curve (the points of a profile) and a list of
// transformations; Transform sweeps the curve through them into a Solid3d, one
// band of triangle pairs per transformation plus optional end caps. A solid read
// from a mesh file has only its Solid3d. Most operations forward to the solid.
#include <memory>
#include <vector>

#include "modeler/core/Solid3d.h"

namespace kelvo::modeler {

class Transformed3d : public kelvo::Object {
public:
    bool HideSurfaces() const;
    void HideSurfaces(bool new_value);
    // Builds a new solid from the curve and the transformations. With caps the
    // curve needs two points and there must be at least one transformation.
    void Transform(bool cap_ends);
    void clipEye(float r);
    // At most 32767 curve points and 32767 transformations (error 6 beyond).
    void AddCurvePoint(float x, float y, float z);
    void SetTransformation(const Matrix4& M);  // stores a copy
    void ApplyFull(const Matrix4& M);
    void Apply(const Matrix4& M);
    void draw(platform::Picture& pic, const ShadeContext& ctx, bool ResetAfterDraw, bool wireFrame, int32_t FRed,
              int32_t FGreen, int32_t FBlue, int32_t FFaceRed, int32_t FFaceGreen, int32_t FFaceBlue);
    void cull(float x, float y, float z);
    void Culled(bool value);
    void SetZMax();
    float zmax() const;
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) const;
    void IsConvex(bool value);
    void SetAmbientCoefficients(float kr, float kg, float kb);
    void SetDiffuseCoefficients(float kr, float kg, float kb);
    void SetSpecularCoefficients(float k, int16_t n);
    void setSpecularK(float k);
    void setSpecularN(float n);
    // Empty without a solid.
    std::vector<std::shared_ptr<kelvo::CPoint3D>> getPoints() const;
    FaceList getFaces() const;
    FaceList getSortedFaces() const;
    std::vector<std::shared_ptr<GDIRegion>> createRegions(bool useSortedFaces, bool excludeCulledFaces,
                                                          int regionFillMode) const;
    std::vector<std::shared_ptr<kelvo::FaceRegionEncap>> createFaceRegionEncaps(bool useSortedFaces,
                                                                                bool excludeCulledFaces,
                                                                                int regionFillMode) const;
    void setSelected(bool SolidSelected) { solidSelected_ = SolidSelected; }
    bool isSelected() const { return solidSelected_; }
    void deselectFaces();
    void setSolid(std::shared_ptr<Solid3d> solidRef) { sweptSolid_ = std::move(solidRef); }
    // The built or loaded solid, or null.
    const std::shared_ptr<Solid3d>& getSolid() const { return sweptSolid_; }

    int curvePointCount() const { return static_cast<int>(curvePoints_.size()); }
    int transformationCount() const { return static_cast<int>(transformations_.size()); }
    const PointRecord& curvePoint(int index) const { return curvePoints_.at(static_cast<std::size_t>(index - 1)); }
    const Matrix4& transformation(int index) const {
        return transformations_.at(static_cast<std::size_t>(index - 1));
    }

private:
    std::vector<PointRecord> curvePoints_;
    std::vector<Matrix4> transformations_;
    std::shared_ptr<Solid3d> sweptSolid_;
    bool solidSelected_ = false;
};

using SolidList = std::vector<std::shared_ptr<Transformed3d>>;

}  // namespace kelvo::modeler
