/*
 * Builds the stored region from the given screen points, replacing any earlier one.
 */
#include "modeler/core/GDIRegion.h"

namespace kelvo::modeler {

void GDIRegion::createPolygonRegion(const std::vector<QPoint>& points, int regionFillMode) {
    region_ = platform::Region::polygon(points, regionFillMode);
}

}  // namespace kelvo::modeler
