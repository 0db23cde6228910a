/*
 * Holds the profile's points as shared CPoint3D objects and projects, looks up, reverses and
 * copies them.
 */
#include "modeler/core/Profile.h"

#include <algorithm>

#include "modeler/core/M3Ops.h"

namespace kelvo::modeler {

void Profile::addPointRecord(const PointRecord& record) {
    auto p = std::make_shared<kelvo::CPoint3D>();
    p->setRecord(record);
    points_.push_back(std::move(p));
}

void Profile::ApplyFull(const Matrix4& M) {
    if (!visible_) return;
    for (const auto& p : points_) {
        // getRecord returns a copy, so the projected record is written back with setRecord.
        PointRecord r = p->getRecord();
        M3Ops::transformPoint(coord(r), M, trans(r));
        p->setRecord(r);
    }
}

std::shared_ptr<kelvo::CPoint3D> Profile::getCPoint(int index) const {
    // A one-point profile returns null for every index, so getPointRecord then gives a zeroed
    // record.
    if (points_.size() <= 1 || index < 1 || index > static_cast<int>(points_.size())) return nullptr;
    return points_[static_cast<std::size_t>(index - 1)];
}

PointRecord Profile::getPointRecord(int index) const {
    const auto p = getCPoint(index);
    return p ? p->getRecord() : PointRecord{};
}

void Profile::changeOrientation() { std::reverse(points_.begin(), points_.end()); }

std::shared_ptr<Profile> Profile::clone() const {
    auto copy = std::make_shared<Profile>();
    // The copy shares the same point objects, so ApplyFull on either profile moves the other's
    // points too.
    copy->points_ = points_;
    copy->selected_ = selected_;
    copy->visible_ = visible_;
    return copy;
}

}  // namespace kelvo::modeler
