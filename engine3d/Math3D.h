#pragma once
// The arithmetic of the software renderer. Points are row vectors multiplied on the left of a
// matrix (translation in row 4, perspective term in (3, 4)); a point is four floats x, y, z, w.
// Each procedure computes in double precision and rounds what it stores to float.
#include <cstdint>

#include "engine3d/shared/AffineMath.h"
#include "engine3d/shared/Matrix4.h"
#include "engine3d/shared/SharedMath.h"

namespace kelvo::engine {

using kelvo::Matrix4;

namespace M3Ops {

// x = r cos(el) cos(az), y = r sin(el), z = r cos(el) sin(az). Azimuth comes before elevation.
void sphericalToCartesian(float r, float azimuth, float elevation, float& x, float& y, float& z);
using kelvo::affine::identityMatrix;
// The identity, with m(3, 4) = -1/d when d is not 0 (so w' = w - z/d).
void perspectiveMatrix(Matrix4& m, float d);
// Maps the target to the origin and the eye onto +z at its distance, the up vector along +y;
// projectionType 1 adds the perspective by that distance.
void lookAtMatrix(Matrix4& m, int16_t projectionType, float eyeX, float eyeY, float eyeZ, float targetX,
                  float targetY, float targetZ, float upX, float upY, float upZ);
// The eye at the absolute spherical position (r, elevation, azimuth); elevation comes first.
void lookAtMatrixSpherical(Matrix4& m, int16_t projectionType, float r, float elevation, float azimuth,
                           float targetX, float targetY, float targetZ, float upX, float upY, float upZ);
using kelvo::affine::scaleMatrix;
using kelvo::affine::translationMatrix;
// x' = x cos a + z sin a, z' = z cos a - x sin a.
void rotationMatrixY(Matrix4& m, float angle);
// out := p M, x and y divided by w (z never; z := 2^31 when w is 0), w := 1. p may be out.
// Inline, as its companion: the renderer calls them once per vertex.
// Mat is Matrix4 or a copy already widened to double: the same sums, so the same results.
template <class Mat>
inline void transformPointBy(const float* p, const Mat& M, float* out) {
    double o[4];
    for (int j = 0; j < 4; ++j)
        o[j] = double(p[0]) * M.m[0][j] + double(p[1]) * M.m[1][j] + double(p[2]) * M.m[2][j] +
               double(p[3]) * M.m[3][j];
    const float w = float(o[3]);
    if (w == 1) {  // every placing move: dividing by 1 is exact, so skip the divides
        out[0] = float(o[0]);
        out[1] = float(o[1]);
        out[2] = float(o[2]);
    } else if (w != 0) {
        out[0] = float(double(float(o[0])) / w);
        out[1] = float(double(float(o[1])) / w);
        out[2] = float(o[2]);
    } else {
        out[0] = float(o[0]);
        out[1] = float(o[1]);
        out[2] = 2147483648.0f;
    }
    out[3] = 1;
}
inline void transformPoint(const float* p, const Matrix4& M, float* out) { transformPointBy(p, M, out); }

// out := (x, y, z, 1) M without a divide; p's w is not read. p may be out.
using kelvo::affine::transformPointAffine;

// c := a b (a applies first). c may be a or b.
void multiplyMatrix(Matrix4& c, const Matrix4& a, const Matrix4& b);
// The same for affine matrices: column 4 of a and b is not read; c's column 4 is (0, 0, 0, 1).
using kelvo::affine::multiplyMatrixAffine;
using kelvo::crossProduct;

}  // namespace M3Ops

namespace Arctan {
// atan(y/x), plus 3.14159265 when x < 0; +-3.14159265/2 when |x| < 0.01. Lies in [-pi/2, 3pi/2).
double arcTan2(float y, float x);
}  // namespace Arctan

namespace RootMod {
// base multiplied onto itself n - 1 times (1 for n = 0, base for n < 2); an overflow shows the
// runtime's message box and gives 0.
int32_t LRoot(int32_t base, int32_t n);
using kelvo::powerSingle;
using kelvo::SngRoot;
}  // namespace RootMod

namespace TrigFunctions {
// Neither clamps: outside [-1, 1] the result is NaN; at +-1 the exact limits.
double arcSin(float x);
double arcCos(float x);
}  // namespace TrigFunctions

}  // namespace kelvo::engine
