#pragma once
// The arena floor and the surroundings: lattices of points joined by four-sided faces, with
// heights from a height function, drawn unlit as outlines.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/Object3D.h"
#include "engine3d/Solid3d.h"

namespace kelvo::engine {

// A height function over the floor plane; this base is flat (0 everywhere).
class GridSolid3DYFac : public Object {
public:
    virtual void initialize(float width, float height, float increment, float upperBound, float lowerBound);
    virtual float getY(float X, float z);

protected:
    float upperBound_ = 0, lowerBound_ = 0, width_ = 0, increment_ = 0;
    int16_t height_ = 0;  // the height is kept as a 16-bit whole number
    float edgeX() const { return width_ - increment_; }
    float edgeZ() const { return float(height_) - increment_; }
    // On the outline of the rectangle (0, 0) - (-(W - inc), -(H - inc)).
    bool onOutline(float x, float z) const;
    // On x = 0, x = +-(W - inc), z = 0 or z = +-(H - inc).
    bool onZeroLines(float x, float z) const;
};

// Random heights, 0 on the six zero lines.
class GridSolid3DYFacRandom : public GridSolid3DYFac {
public:
    float getY(float X, float z) override;
};

// 0 on the rectangle outline, upperBound elsewhere.
class GridSolid3DYFacUBBC : public GridSolid3DYFac {
public:
    float getY(float X, float z) override;
};

// 0 on the rectangle outline, random elsewhere.
class GridSolid3DYFacRBC : public GridSolid3DYFac {
public:
    float getY(float X, float z) override;
};

// 75 square towers of random height at random places; 0 on the six zero lines.
class GridSolid3DYFacTowers : public GridSolid3DYFac {
public:
    void initialize(float width, float height, float increment, float upperBound, float lowerBound) override;
    float getY(float X, float z) override;

private:
    int32_t columns_ = 0, rows_ = 0;  // table indexes 0..columns_ by 0..rows_
    std::vector<float> table_;
};

class GridSolid3D final : public Object3D {
public:
    GridSolid3D() : solid_(std::make_shared<Solid3d>()) {}
    bool initialize(float X1, float deltax, int16_t xnum, float z1, float deltaz, int16_t znum, uint32_t gridColor,
                    GridSolid3DYFac& yValueMaker, std::shared_ptr<SolidBehavior> solidB);
    bool SetColorShift(int32_t width, int32_t height, int32_t increment);
    const std::vector<float>& colorShift() const { return colorShift_; }
    const Solid3dRef& solid() const { return solid_; }

    void transform(const Matrix4& M, Slot from, Slot to) override { solid_->transform(M, from, to); }
    void resetTransformedPoints() { solid_->resetTransformedPoints(); }
    void cull(float X, float Y, float z, bool useCoord2) override { solid_->cull(X, Y, z, useCoord2, false); }
    void cullDepthOnly(float X, float Y, float z, bool useCoord2) { solid_->cull(X, Y, z, useCoord2, true); }
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override {
        solid_->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
    }
    void clipEye(float r) override { solid_->clipEye(r); }
    void Culled(bool b) override { solid_->Culled(b); }
    bool isCulled() const override { return solid_->isCulled(); }
    int32_t GetFaceNum() const { return solid_->GetFaceNum(); }

    void SetZMax() override { solid_->SetZMax(); }
    float zmax() override { return solid_->zmax(); }
    // Unlit outlines in the grid colour plus the forced channels; with counted faces, every face
    // lit by the picture's lights, in the picture's styles as they stand.
    bool draw(const DrawContext& ctx) override;
    void reset() override { solid_->resetTransformedPoints(); }

private:
    Solid3dRef solid_;
    float X1_ = 0, z1_ = 0, deltax_ = 0, deltaz_ = 0;
    int32_t xnum_ = 0, znum_ = 0;
    int32_t R_ = 0, G_ = 0, B_ = 0;
    std::vector<float> colorShift_;  // nx by ny, column-major from entry (1, 1)
};

using GridSolid3DRef = std::shared_ptr<GridSolid3D>;

// The surroundings of the arena: four lattice pieces round the floor. This base is the choice
// of none: it builds and draws nothing.
class IStaticEnvironment : public Composite3D<GridSolid3D> {
public:
    virtual void initialize(float width, float height, float increment, const std::string& wallMeshPath,
                            const std::string& buildingMeshPath, std::shared_ptr<SolidBehavior> solidB,
                            int32_t numBuilding, int32_t minDistanceFromGrid, int32_t maxDistanceFromGrid);
    virtual void resetTransformedPoints() { reset(); }
    virtual int32_t GetFaceNum() const;
    // Never culled for the choice of none.
    bool isCulled() const override;
    // The pieces that are not culled; null for the choice of none.
    virtual std::shared_ptr<std::vector<GridSolid3DRef>> getObjects3D() const;
    const std::vector<GridSolid3DRef>& pieces() const { return parts_; }

    // Culled by distance only: the lattice is seen from both sides.
    void cull(float X, float Y, float z, bool useCoord2) override;
    // Each piece answers in turn, the last one's answer standing; none leaves them as given.
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override {
        for (const auto& p : parts_) p->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
    }
    void getRMinRMaxForLights(const LightList& lights, float* Rmin, float* Rmax) override {
        Object3D::getRMinRMaxForLights(lights, Rmin, Rmax);
    }
    // Unlit outlines in the surroundings' colour plus the forced channels.
    bool draw(const DrawContext& ctx) override;

    IStaticEnvironment() = default;

protected:
    struct PieceLayout {
        float X1, deltax;
        int16_t xnum;
        float z1, deltaz;
        int16_t znum;
    };
    // The surroundings proper, in their colour.
    explicit IStaticEnvironment(uint32_t color) : hasPieces_(true), color_(color) {}
    // Replaces the pieces by the four round a W x H floor; `heights` gives each piece its height
    // function. `wholeNumbers` rounds the layout's counts and starts to whole numbers first.
    void buildPieces(float width, float height, float increment, const std::shared_ptr<SolidBehavior>& solidB,
                     bool wholeNumbers, const std::function<GridSolid3DYFac&(int piece, const PieceLayout&)>& heights);

    // One height function, initialised once with the arena's size, for all four pieces.
    template <class Heights>
    void buildWithOneHeightFunction(float W, float H, float inc, float upper, float lower,
                                    const std::shared_ptr<SolidBehavior>& solidB) {
        Heights heights;
        heights.initialize(W, H, inc, upper, lower);
        buildPieces(W, H, inc, solidB, false, [&](int, const PieceLayout&) -> GridSolid3DYFac& { return heights; });
    }

private:
    bool hasPieces_ = false;  // false for the choice of none
    uint32_t color_ = 0;
};

// "Desert", "Encloser", "Flat", "Frozen", "Volcano".
class StaticEnvironmentDes : public IStaticEnvironment {
public:
    StaticEnvironmentDes();
    void initialize(float width, float height, float increment, const std::string&, const std::string&,
                    std::shared_ptr<SolidBehavior> solidB, int32_t, int32_t, int32_t) override;
};
class StaticEnvironmentEncloser : public IStaticEnvironment {
public:
    StaticEnvironmentEncloser();
    void initialize(float width, float height, float increment, const std::string&, const std::string&,
                    std::shared_ptr<SolidBehavior> solidB, int32_t, int32_t, int32_t) override;
};
class StaticEnvironmentFlat : public IStaticEnvironment {
public:
    StaticEnvironmentFlat();
    void initialize(float width, float height, float increment, const std::string&, const std::string&,
                    std::shared_ptr<SolidBehavior> solidB, int32_t, int32_t, int32_t) override;
};
class StaticEnvironmentFrozen : public IStaticEnvironment {
public:
    StaticEnvironmentFrozen();
    void initialize(float width, float height, float increment, const std::string&, const std::string&,
                    std::shared_ptr<SolidBehavior> solidB, int32_t, int32_t, int32_t) override;
};
class StaticEnvironmentVolcano : public IStaticEnvironment {
public:
    StaticEnvironmentVolcano();
    void initialize(float width, float height, float increment, const std::string&, const std::string&,
                    std::shared_ptr<SolidBehavior> solidB, int32_t, int32_t, int32_t) override;
};

}  // namespace kelvo::engine
