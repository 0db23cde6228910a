/*
 * Builds the region's polygon from boxed screen points: each item must be a CPointAPI, its x and y
 * are copied into a corner list, and the held platform region is assigned from that list and the
 * fill mode.
 */
#include "engine3d/GDIRegion.h"

#include <QPoint>

#include "platform/Error.h"

namespace kelvo::engine {

void GDIRegion::createRegionCPointAPI(const std::vector<ObjectRef>& points, int fillMode) {
    auto fail = [] {
        raise(1, "GDIRegion", "Error creating region in GDIRegion.  Points collection must contain CPointAPI only");
    };
    if (points.empty()) fail();
    std::vector<QPoint> corners;
    corners.reserve(points.size());
    for (const auto& item : points) {
        const auto* p = dynamic_cast<const CPointAPI*>(item.get());
        if (!p) fail();
        corners.emplace_back(p->getX(), p->getY());
    }
    // The region is replaced only here, after the whole corner list has been built.
    region_ = platform::Region::polygon(corners, fillMode);
}

}  // namespace kelvo::engine
