#pragma once
// One vertex of a solid: model coordinates, the placed working copy and the viewed (screen)
// coordinates, each a homogeneous 4-vector (x, y, z, w at [0]..[3]).
#include <string>

#include "platform/Object.h"

namespace kelvo {

struct PointRecord {
    float Coord[4] = {0, 0, 0, 0};
    float Coord2[4] = {0, 0, 0, 0};
    float Trans[4] = {0, 0, 0, 0};
};

// A point record boxed so that it can stand in a collection; held by value.
class CPoint3D : public Object {
public:
    PointRecord getRecord() const { return record_; }
    void setRecord(const PointRecord& record) { record_ = record; }
    // "X:1, Y:2,Z:3" from the model coordinates.
    std::string toString() const;

private:
    PointRecord record_;
};

}  // namespace kelvo
