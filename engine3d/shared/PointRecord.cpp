/*
 * Formats a point's model x, y and z as labelled text through singleText.
 */
#include "engine3d/shared/PointRecord.h"

#include "platform/Numbers.h"

namespace kelvo {

std::string CPoint3D::toString() const {
    return "X:" + singleText(record_.Coord[0]) + ", Y:" + singleText(record_.Coord[1]) + ",Z:" +
           singleText(record_.Coord[2]);
}

}  // namespace kelvo
