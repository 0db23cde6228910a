#pragma once
// The editor's polyhedron: point records and faces whose vertices are numbers
// into them. Create solids with std::make_shared: faces refer back to their solid.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "modeler/core/Face3d.h"

namespace kelvo {
class FaceRegionEncap;
}

namespace kelvo::modeler {

using FaceList = std::vector<std::shared_ptr<Face3d>>;

class Solid3d : public kelvo::Object, public std::enable_shared_from_this<Solid3d> {
public:
    Solid3d();

    FaceList Faces;
    float zmax = 0;
    bool IsConvex = false;
    bool HideSurfaces = false;

    // --- building ---
    // x1, y1, z1, x2, ...: one point per complete triple, a trailing part ignored.
    void addPoints(std::initializer_list<float> coord);
    void addPointsArray(const float* coord, std::size_t count);
    void appendPointRecord(const PointRecord& record);
    // Appends a face with the given point numbers; its order number is the new face count.
    std::shared_ptr<Face3d> AddFace(std::initializer_list<int32_t> indicies);
    std::shared_ptr<Face3d> AddFaceArray(const std::vector<int32_t>& indicies);
    // Appends a face the caller has set up completely.
    void AddFace3D(const std::shared_ptr<Face3d>& face);

    // --- coefficients of every face ---
    void SetDiffuseCoefficients(float kr, float kg, float kb);
    void SetAmbientCoefficients(float kr, float kg, float kb);
    void SetSpecularCoefficients(float k, int16_t n);
    void setSpecularK(float k);
    void setSpecularN(float n);

    // --- queries ---
    std::vector<std::shared_ptr<kelvo::CPoint3D>> getPoints() const;
    FaceList getFaceCollection() const { return Faces; }
    int32_t GetFaceNum() const { return static_cast<int32_t>(Faces.size()); }
    int32_t pointCount() const { return nextPointIndex_ - 1; }
    // The point records (1-based numbers); out of range raises error 9.
    PointRecord getPointRecord(int32_t index) const { return pointAt(index); }
    void setPointRecord(int32_t index, const PointRecord& record) { pointAt(index) = record; }
    // Inline: the depth sort and every transform read points through it.
    const PointRecord& pointAt(int32_t index) const {
        if (index < 1 || static_cast<std::size_t>(index) > points_.size()) [[unlikely]]
            outOfRange();
        return points_[static_cast<std::size_t>(index - 1)];
    }
    PointRecord& pointAt(int32_t index) {
        return const_cast<PointRecord&>(static_cast<const Solid3d&>(*this).pointAt(index));
    }
    void GetTransformedPoint(float& x, float& y, float& z) const;
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) const;
    void CheckVisibility(int32_t CX, int32_t CZ, int32_t MyX, int32_t MyZ);
    bool isVisible() const { return visible_; }

    // --- per view ---
    bool hasTransformedPoint(int32_t index) const;
    void activateTransformedPoint(int32_t index);
    void resetTransformedPoints();
    void Culled(bool new_value);
    void cull(float x, float y, float z);
    void clipEye(float r);
    void SetZMax();
    void ApplyFull(const Matrix4& M, bool ToCoordinates);
    void ApplyFullCoord2(const Matrix4& M);
    void ApplyFullTrans(const Matrix4& M);
    void ApplyFullCoord(const Matrix4& M);
    void Apply(const Matrix4& M);
    void ApplyCoord(const Matrix4& M);

    // Culled faces first, then every face before the faces that may hide it.
    FaceList SortFaces() const;

    // Draws the faces (sorted when HideSurfaces and not IsConvex). A forced colour
    // (FRed, FGreen, FBlue all not -1) replaces the lit colour's black start;
    // selected faces always start from (FFaceRed, FFaceGreen, FFaceBlue).
    void draw(platform::Picture& pic, const ShadeContext& ctx, bool ResetAfterDraw, bool wireFrame, int32_t FRed,
              int32_t FGreen, int32_t FBlue, int32_t FFaceRed, int32_t FFaceGreen, int32_t FFaceBlue);
    // Like draw without forced or selection colours; draws at most `count` faces.
    void DrawCounted(platform::Picture& pic, const ShadeContext& ctx, bool ResetAfterDraw, int32_t count);

    std::vector<std::shared_ptr<GDIRegion>> createRegions(bool useSortedFaces, bool excludeCulledFaces,
                                                          int regionFillMode) const;
    std::vector<std::shared_ptr<kelvo::FaceRegionEncap>> createFaceRegionEncaps(bool useSortedFaces,
                                                                                bool excludeCulledFaces,
                                                                                int regionFillMode) const;
    void deselectFaces();

private:
    void addPoint(float x, float y, float z);
    std::shared_ptr<Face3d> newFace();
    FaceList facesToDraw() const;

    std::vector<PointRecord> points_;
    [[noreturn]] static void outOfRange();
    int32_t nextPointIndex_ = 1;
    std::vector<uint8_t> transformedFlags_;
    bool visible_ = false;
};

}  // namespace kelvo::modeler
