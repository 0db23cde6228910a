#pragma once
// One polygon of an editor solid: point numbers into the holding solid's point
// records, the lighting coefficients the mesh file stores, the per-view culling
// flag, a selection flag and the face's order number within its solid.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modeler/core/SharedTypes.h"
#include "platform/Object.h"

namespace kelvo::platform {
class Picture;
}

namespace kelvo::modeler {

class Solid3d;
class GDIRegion;

// A boxed 32-bit whole number: how point numbers travel between the face, the
// model tree, the face dialogs and the mesh file writer.
class CLong : public kelvo::Object {
public:
    CLong() = default;
    explicit CLong(int32_t v) : value_(v) {}
    int32_t getLong() const { return value_; }
    void setLong(int32_t v) { value_ = v; }
    std::string toString() const { return std::to_string(value_); }

private:
    int32_t value_ = 0;
};

using LightList = std::vector<std::shared_ptr<kelvo::LightSource>>;

// What shading and drawing need besides the face: the lights, the ambient level
// and the eye (in model coordinates).
struct ShadeContext {
    const LightList* lights = nullptr;
    int16_t ambientLight = 50;
    float eyeX = 0, eyeY = 0, eyeZ = 0;
    bool useShift = false;  // take the lights' shifted X2/z2
};

class Face3d : public kelvo::Object {
public:
    int32_t NumPts = 0;
    bool IsCulled = false;
    float DiffuseKr = 0, DiffuseKg = 0, DiffuseKb = 0;
    float AmbientKr = 0, AmbientKg = 0, AmbientKb = 0;
    float SpecularK = 0;
    float SpecularN = 0;
    std::vector<int32_t> pointIndex;  // vertex k is pointIndex[k - 1]

    // --- point list ---
    void addIndex(int32_t index);
    void SetPoints(const std::vector<std::shared_ptr<CLong>>& pointsIndices);
    std::vector<std::shared_ptr<CLong>> getIndexCollection() const;
    void switchIndexOrientation();
    // Removes the first occurrence of `index`; a face keeps at least three vertices.
    bool deletePointIndex(int32_t index);

    void setSolidContainer(const std::shared_ptr<Solid3d>& sc) {
        solidContainer_ = sc;
        owner_ = sc.get();
    }
    std::shared_ptr<Solid3d> getSolidContainer() const { return solidContainer_.lock(); }
    void setSelected(bool new_value) { selected_ = new_value; }
    bool isSelected() const { return selected_; }
    void setOrderNumber(int32_t number) { orderNumber_ = number; }
    int32_t getOrderNum() const { return orderNumber_; }

    // --- geometry (model coordinates unless "Transformed") ---
    // (p2 - p1) x (p3 - p2), not normalised; zero for fewer than three vertices.
    void NormalVector(float& Nx, float& Ny, float& Nz) const;
    void TransformedNormalVector(float& Nx, float& Ny, float& Nz) const;
    // Raises error 11 for a zero normal.
    void UnitNormalVector(float& Nx, float& Ny, float& Nz) const;
    void GetTransformedPoint(int index, float& x, float& y, float& z) const;
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) const;
    void GetExtent(float& Xmin, float& xmax, float& ymin, float& ymax, float& Zmin, float& zmax) const;

    // --- transforms of the vertices' points, each point once until the solid resets ---
    void ApplyFull(const Matrix4& M, bool ToCoordinates);
    void ApplyFullTrans(const Matrix4& M);
    void ApplyFullCoord2(const Matrix4& M);
    void ApplyFullCoord(const Matrix4& M);
    void Apply(const Matrix4& M);
    void ApplyCoord(const Matrix4& M);

    // --- per view ---
    void cull(float x, float y, float z);
    void clipEye(float r);
    float zmax() const;

    // --- shading, drawing, depth tests ---
    // The lit colour starting from black; nullopt when a normal, light or eye
    // vector has zero length.
    std::optional<int32_t> shadeNoForceColor(const ShadeContext& ctx) const;
    std::optional<int32_t> shadeForceColor(const ShadeContext& ctx, int32_t FRed, int32_t FGreen, int32_t FBlue) const;
    // The colour drawn when shading fails: the ambient term alone on the base.
    int32_t ambientColor(const ShadeContext& ctx, int32_t FRed, int32_t FGreen, int32_t FBlue) const;
    void DrawForceColor(platform::Picture& pic, const ShadeContext& ctx, int32_t FRed, int32_t FGreen, int32_t FBlue,
                        bool wireFrame);
    void DrawNoForceColor(platform::Picture& pic, const ShadeContext& ctx, bool wireFrame);
    bool Obscures(const Face3d& target) const;
    bool PointInside(float x, float y) const;
    bool IsAbove(const Face3d& target) const;
    bool IsBelow(const Face3d& target) const;

    // The screen corners (Trans) and the first corner's normal, read once for the depth tests
    // when a sort compares many pairs. `corners` holds the pointers; valid while no point moves.
    struct DepthView {
        const float* const* corners = nullptr;
        int n = 0;
        float Nx = 0, Ny = 0, Nz = 0;
        // The corners' screen box, and whether the face is small and tame enough (finite, within
        // 1e5, at most 256 corners) for the quick answer of pointInside.
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        bool tame = false;
    };
    // Appends the corners to `store` and returns where they start (views point in once it stops growing).
    std::size_t depthCorners(std::vector<const float*>& store) const;
    static DepthView depthView(const float* const* corners, int n);
    static bool obscures(const DepthView& mine, const DepthView& target);
    static bool pointInside(const DepthView& face, float x, float y);
    // Whether every corner of `mine` lies on the viewer's (or the far) side of the target's plane.
    static bool sideOf(const DepthView& mine, const DepthView& target, bool viewerSide);

    std::shared_ptr<GDIRegion> createRegion(int regionFillMode) const;

private:
    enum class Slot { Coord, Coord2, Trans };
    template <typename Op>
    void transformVertices(Slot from, Slot to, Op op);
    Solid3d& solid() const;
    const float* vertex(const Solid3d& s, int k, Slot slot) const;
    std::optional<int32_t> shade(const ShadeContext& ctx, int32_t r, int32_t g, int32_t b) const;
    void drawWith(platform::Picture& pic, int32_t color, bool wireFrame);
    bool sideOf(const Face3d& target, bool viewerSide) const;

    std::weak_ptr<Solid3d> solidContainer_;
    Solid3d* owner_ = nullptr;  // the same solid, read on every vertex access without locking
    bool selected_ = false;
    int32_t orderNumber_ = 0;
};

}  // namespace kelvo::modeler
