#pragma once
// A profile: the outline drawn on a workplane that the extrusion sweeps. Its
// points are shared objects: clone and getPoints hand out lists holding the same
// CPoint3D, and a closed outline ends with the object it starts with.
#include <memory>
#include <vector>

#include "modeler/core/SharedTypes.h"

namespace kelvo::platform {
class Picture;
}

namespace kelvo::modeler {

class GDIRegion;
using PointList = std::vector<std::shared_ptr<kelvo::CPoint3D>>;

class Profile : public kelvo::Object {
public:
    void addCPoint(const std::shared_ptr<kelvo::CPoint3D>& p) { points_.push_back(p); }
    void addPointRecord(const PointRecord& record);
    // When visible, every point's Trans becomes its Coord through M with the divide.
    void ApplyFull(const Matrix4& M);
    // The projected polyline; selected profiles get (255, 0, 255) added.
    void draw(platform::Picture& pic, int32_t profileRed, int32_t profileGreen, int32_t profileBlue) const;
    // Null unless the profile has more than one point and 1 <= index <= count.
    std::shared_ptr<kelvo::CPoint3D> getCPoint(int index) const;
    // A copy of that point's record, or twelve zeros.
    PointRecord getPointRecord(int index) const;
    int getPointCount() const { return static_cast<int>(points_.size()); }
    PointList getPoints() const { return points_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool new_state) { selected_ = new_state; }
    void changeOrientation();
    std::shared_ptr<Profile> clone() const;
    // The region of the outline projected by `matrix3DTo2D`; empty for no points.
    std::shared_ptr<GDIRegion> createRegion(const Matrix4& matrix3DTo2D, int fillmode) const;
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    void clear() { points_.clear(); }

private:
    PointList points_;
    bool selected_ = false;
    bool visible_ = true;
};

}  // namespace kelvo::modeler
