#pragma once
// The screen polygon of a drawn face or profile, for the picking tools' hit
// tests, in the pixels of the picture it was drawn on. Fill mode 1 is alternate,
// 2 winding; a region that could not be made answers every test with false.
#include <QPoint>
#include <vector>

#include "engine3d/shared/ScreenRegion.h"

namespace kelvo::modeler {

class GDIRegion : public kelvo::ScreenRegion {
public:
    // Replaces any earlier region.
    void createPolygonRegion(const std::vector<QPoint>& points, int regionFillMode) {
        setPolygon(points, regionFillMode);
    }
};

}  // namespace kelvo::modeler
