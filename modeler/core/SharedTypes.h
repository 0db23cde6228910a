#pragma once
// The shared engine pieces the editor uses, and its accessors for them.
#include "engine3d/shared/ADTQueue.h"
#include "engine3d/shared/FaceRegionEncap.h"
#include "engine3d/shared/LightSource.h"
#include "engine3d/shared/Matrix4.h"
#include "engine3d/shared/PointRecord.h"
#include "engine3d/shared/SharedMath.h"

namespace kelvo::modeler {
using kelvo::Matrix4;
using kelvo::PointRecord;
// Element (i, j) of a matrix, 1-based as the row-vector convention writes it.
inline float& at(Matrix4& m, int i, int j) { return m(i, j); }
inline float at(const Matrix4& m, int i, int j) { return m(i, j); }
// The three 4-vectors of a point record, x at [0] .. w at [3].
inline float* coord(PointRecord& r) { return r.Coord; }
inline const float* coord(const PointRecord& r) { return r.Coord; }
inline float* coord2(PointRecord& r) { return r.Coord2; }
inline const float* coord2(const PointRecord& r) { return r.Coord2; }
inline float* trans(PointRecord& r) { return r.Trans; }
inline const float* trans(const PointRecord& r) { return r.Trans; }
// A point record at model coordinates (x, y, z, 1), the other parts zero.
inline PointRecord modelPoint(float x, float y, float z) {
    PointRecord r{};
    r.Coord[0] = x;
    r.Coord[1] = y;
    r.Coord[2] = z;
    r.Coord[3] = 1;
    return r;
}
}  // namespace kelvo::modeler
