#pragma once
// Checks shared by the extrusion and mesh file tests.
#include <gtest/gtest.h>

#include <string>

#include "modeler/core/Solid3d.h"

namespace kelvo::modeler::checks {

// Every face's normal points away from the centre of the solid's points (for
// convex solids).
inline void expectOutward(const Solid3d& solid, const std::string& what) {
    double c[3] = {0, 0, 0};
    for (int32_t k = 1; k <= solid.pointCount(); ++k)
        for (int i = 0; i < 3; ++i) c[i] += solid.pointAt(k).Coord[i] / solid.pointCount();
    for (const auto& f : solid.Faces) {
        float n[3];
        f->NormalVector(n[0], n[1], n[2]);
        double m[3] = {0, 0, 0};
        for (int32_t idx : f->pointIndex)
            for (int i = 0; i < 3; ++i) m[i] += solid.pointAt(idx).Coord[i] / f->pointIndex.size();
        EXPECT_GT(n[0] * (m[0] - c[0]) + n[1] * (m[1] - c[1]) + n[2] * (m[2] - c[2]), 0)
            << what << " face " << f->getOrderNum();
    }
}

// The volume enclosed by a closed solid, positive when its faces face outward
// (each face fanned from its first corner).
inline double signedVolume(const Solid3d& solid) {
    double volume = 0;
    for (const auto& f : solid.Faces) {
        const float* a = solid.pointAt(f->pointIndex[0]).Coord;
        for (std::size_t k = 1; k + 1 < f->pointIndex.size(); ++k) {
            const float* b = solid.pointAt(f->pointIndex[k]).Coord;
            const float* c = solid.pointAt(f->pointIndex[k + 1]).Coord;
            volume += (double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
                       double(a[1]) * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
                       double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0])) / 6;
        }
    }
    return volume;
}

}  // namespace kelvo::modeler::checks
