#pragma once
// The screen polygon of a drawn face or profile, for the picking tools' hit
// tests, in the pixels of the picture it was drawn on. Fill mode 1 is alternate,
// 2 winding; a region that could not be made answers every test with false.
#include <QPoint>
#include <vector>

#include "platform/Object.h"
#include "platform/Region.h"

namespace kelvo::modeler {

class GDIRegion : public kelvo::Object {
public:
    // Replaces any earlier region.
    void createPolygonRegion(const std::vector<QPoint>& points, int regionFillMode);
    bool inRegion(int32_t x, int32_t y) const { return region_.contains(x, y); }
    // Whether any part of the rectangle lies in the region.
    bool rectWithinRegionParameter(int32_t Left, int32_t top, int32_t Right, int32_t bottom) const {
        return region_.intersects(Left, top, Right, bottom);
    }
    bool isEmpty() const { return region_.isEmpty(); }

private:
    platform::Region region_;
};

}  // namespace kelvo::modeler
