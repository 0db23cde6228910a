#pragma once
// The screen region of a drawn face, for mouse hit tests, and the boxed screen point it is
// built from.
#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/draw/Region.h"

namespace kelvo::engine {

class CPointAPI : public Object {
public:
    void setPoint(int32_t X, int32_t Y) {
        x_ = X;
        y_ = Y;
    }
    void SetX(int32_t X) { x_ = X; }
    void SetY(int32_t Y) { y_ = Y; }
    int32_t getX() const { return x_; }
    int32_t getY() const { return y_; }

private:
    int32_t x_ = 0, y_ = 0;
};

class GDIRegion : public Object {
public:
    // A polygon region from CPointAPI corners; fillMode 1 alternate, 2 winding. An empty list or
    // any other kind of item raises error 1 and keeps the region held before.
    void createRegionCPointAPI(const std::vector<ObjectRef>& points, int fillMode);
    bool inRegion(int32_t X, int32_t Y) const { return region_.contains(X, Y); }
    // Whether any part of [Left, Right) x [Top, Bottom) lies in the region.
    bool rectWithinRegionParameter(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) const {
        return region_.intersects(Left, Top, Right, Bottom);
    }

private:
    platform::Region region_;
};

}  // namespace kelvo::engine
