#pragma once
// The screen region of a drawn polygon for mouse hit tests, in the pixels of the picture it
// was drawn on, as the game's and the editor's `GDIRegion` both hold it; each adds the way
// it is made. A region not made answers every test with false.
#include <QPoint>
#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/draw/Region.h"

namespace kelvo {

class ScreenRegion : public Object {
public:
    bool inRegion(int32_t X, int32_t Y) const { return region_.contains(X, Y); }
    // Whether any part of [Left, Right) x [Top, Bottom) lies in the region.
    bool rectWithinRegionParameter(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) const {
        return region_.intersects(Left, Top, Right, Bottom);
    }
    bool isEmpty() const { return region_.isEmpty(); }

protected:
    // Fill mode 1 alternate, 2 winding; replaces any earlier region.
    void setPolygon(const std::vector<QPoint>& corners, int fillMode) {
        region_ = platform::Region::polygon(corners, fillMode);
    }

private:
    platform::Region region_;
};

}  // namespace kelvo
