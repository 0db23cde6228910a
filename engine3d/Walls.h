#pragma once
// A rider's trail: a chain of thin two-sided quads. The newest wall's far end follows the
// cycle; it is fixed, and a new wall started, at 20 units of length and at every turn.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine3d/FaceSteps.h"
#include "engine3d/Object3D.h"
#include "engine3d/Solid3d.h"
#include "engine3d/VisualTransformer.h"

namespace kelvo::engine {

// One wall: a thin two-sided quad whose four points and two faces it holds in place (a trail
// has thousands, each placed, viewed and drawn every picture: one block of memory apiece). The
// faces are points 1, 2, 3, 4 and 4, 3, 2, 1; their steps are the solids' own (FaceSteps.h).
class Wall final : public Object3D {
public:
    Wall() : behavior_(std::make_shared<SolidBehavior>()) {}
    // Two faces of opposite winding standing at (initialX, initialZ), end not yet set; ambient and
    // diffuse from the colour, specular 0.1 with exponent 30; the tint queue is shared.
    void initialize(uint32_t color, float height, float initialX, float initialZ,
                    std::shared_ptr<TintQueue> visualTransformersReference);
    void setWallEndToCoord(float X, float z);
    void setWallHeight(float newHeight);
    float getWallHeight() const { return points_[1].Coord[1]; }
    // Kept beside the points: every step of a picture asks.
    float getWallLength() const { return length_; }
    bool isCulled() const override { return isCulled_; }
    void setIsCulled(bool v) { isCulled_ = v; }
    void resetTransformedPoints() { transformed_ = false; }
    bool hasTransformedPoints() const { return transformed_; }
    void Culled(bool new_val) override;
    const std::shared_ptr<SolidBehavior>& getSolidBehavior() const { return behavior_; }
    bool setSolidBehavior(std::shared_ptr<SolidBehavior> solidB);
    // Point k (1 to 4); error 9 outside.
    const PointRecord& pointRecord(int32_t k) const;
    const facesteps::Coefficients& coefficients() const { return coefficients_; }

    void transform(const Matrix4& M, Slot from, Slot to) override;
    void clipEye(float r) override;
    void cull(float X, float Y, float z, bool useCoord2) override;
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override;
    void reset() override { resetTransformedPoints(); }
    void place(const Matrix4* move, float X, float Y, float z, bool useCoord2) override {
        viewedWhilePlaced_ = false;
        Object3D::place(move, X, Y, z, useCoord2);
    }
    // Placed, then viewed (and its depth set) when its trail offers it to the sort.
    bool placeAndView(const Matrix4* move, float X, float Y, float z, bool useCoord2, const Matrix4& toScreen,
                      float eyeDistance) override;
    // The same with the matrices made ready once for a whole trail.
    void placeAndView(const facesteps::PointMover* move, float X, float Y, float z, bool useCoord2,
                      const facesteps::PointMover& toScreen, float eyeDistance);
    bool takeViewedWhilePlaced() override { return std::exchange(viewedWhilePlaced_, false); }
    // Not culled, with height and length: what the trail offers to the sort.
    bool offered() const { return !isCulled() && getWallHeight() > 0 && getWallLength() > 0; }
    void SetZMax() override;
    float zmax() override { return zmax_; }
    // Always the wall's own lit colour, whatever colour the caller forces, and every face; under
    // the picture's tint or else the trail's first queued one.
    bool draw(const DrawContext& ctx) override;

private:
    // Corner k of face f, in the face's order.
    struct Corners {
        const PointRecord* points;
        int face;
        const PointRecord& operator()(std::size_t k) const { return points[face == 0 ? k : 3 - k]; }
    };
    Corners corners(int face) const { return {points_, face}; }
    void buildWallSolid(float x, float z);
    void measure();
    void move(const facesteps::PointMover& mover, Slot from, Slot to);
    void drawFaces(const DrawContext& ctx);

    PointRecord points_[4];
    bool faceCulled_[2] = {false, false};
    bool isCulled_ = true;     // every face culled (as a solid keeps it)
    bool transformed_ = false; // the points moved since the last reset (the faces share all four)
    bool viewedWhilePlaced_ = false;
    bool endSet_ = false;
    float zmax_ = 0;
    float length_ = 0;  // from points 1 and 4, as measure() last read them
    float height_ = 0;
    facesteps::Coefficients coefficients_;
    std::shared_ptr<SolidBehavior> behavior_;
    std::shared_ptr<TintQueue> tints_;
};

using WallRef = std::shared_ptr<Wall>;

class WallSegment final : public Object3D {
public:
    WallSegment();
    void initialize(uint32_t color, float height, float initialX, float initialZ, std::shared_ptr<SolidBehavior> solidB);
    void setInitialPoint(float initialX, float initialZ) { startWall(initialX, initialZ); }
    // Ends the current wall at (X, z) and starts a new one there (a turn).
    void addFixedSegment(float X, float z);
    // Moves the current wall's end; at 20 units or more the wall is fixed there.
    void setFloatingSegment(float X, float z);
    void lowerWallHeight(float amount);
    void resetHeight();
    void resetTransformedPoints();
    void deleteWall() { walls_.clear(); }
    // The walls, oldest first, that are not culled and have height and length.
    std::vector<WallRef> getVisibleWallSegments() const;
    // Appends them to `out` without building a new list.
    void appendVisibleWallSegments(std::vector<Object3DRef>& out) const;
    void Culled(bool b) override;
    void enQueueVisualTransformer(VisualTransformerRef v) { tints_->push_back(std::move(v)); }
    void deQueueVisualTransformer() {
        if (!tints_->empty()) tints_->erase(tints_->begin());
    }
    // Walls started before keep the old queue.
    void cleanQueueVisualTransformer() { tints_ = std::make_shared<TintQueue>(); }
    TintQueue getQueueVisualTransformerContents() const { return *tints_; }
    const std::vector<WallRef>& walls() const { return walls_; }
    const WallRef& currentWall() const { return current_; }

    void transform(const Matrix4& M, Slot from, Slot to) override;
    // Its visible walls, each sorted on its own.
    void addVisibleParts(const Object3DRef&, std::vector<Object3DRef>& out) override {
        appendVisibleWallSegments(out);
    }
    void clipEye(float r) override;
    void cull(float X, float Y, float z, bool useCoord2) override;
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override;
    void reset() override { resetTransformedPoints(); }
    // Wall by wall: the walls share nothing that these steps change.
    void place(const Matrix4* move, float X, float Y, float z, bool useCoord2) override;
    void view(const Matrix4& toScreen, bool useCoord2, float eyeDistance) override;
    // Each wall placed and, when offered to the sort, viewed in the same step: one sweep over the
    // walls' data instead of three.
    bool placeAndView(const Matrix4* move, float X, float Y, float z, bool useCoord2, const Matrix4& toScreen,
                      float eyeDistance) override;
    // The walls in order, under the picture's tint or else the first queued one (which is used
    // up), the picture's attributes put back afterwards.
    void eachPartInTurn(Picture& pic, const VisualTransformer* tint,
                        const std::function<void(Object3D& part)>& step) override;
    void SetZMax() override;
    // A trail has no single depth key: raises error 1. Sort its visible walls instead.
    float zmax() override;
    bool draw(const DrawContext& ctx) override;

private:
    void startWall(float x, float z);

    std::vector<WallRef> walls_;
    WallRef current_;
    std::shared_ptr<SolidBehavior> behavior_;
    float currentHeight_ = 0, fullHeight_ = 0;
    uint32_t color_ = 0;
    std::shared_ptr<TintQueue> tints_;
};

// The point the trail's floating end is pulled to: 1.1 ahead of the cycle while it moves.
namespace WallShifter {
// direction 1..4 is +z, +x, -z, -x.
float shiftX(uint8_t direction, float speed, float originalX);
float shiftY(uint8_t direction, float speed, float originalY);
}  // namespace WallShifter

}  // namespace kelvo::engine
