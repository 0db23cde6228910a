#pragma once
// The editor's fixed 4x4 matrix arithmetic. Points are row vectors multiplied on
// the left (translation in row 4, perspective term in (3,4)); a product A x B
// applies A first. transformPoint and multiplyMatrix keep single-precision
// running sums; the affine forms (shared with the game) add in double and round once.
#include "engine3d/shared/AffineMath.h"
#include "modeler/core/SharedTypes.h"

namespace kelvo::modeler::M3Ops {

// Computed as the game computes them.
using kelvo::affine::identityMatrix;
using kelvo::affine::multiplyMatrixAffine;
using kelvo::affine::scaleMatrix;
using kelvo::affine::transformPointAffine;
using kelvo::affine::translationMatrix;

void sphericalToCartesian(float r, float azimuth, float elevation, float& x, float& y, float& z);
void perspectiveMatrix(Matrix4& m, float d);
// Projection type 1 is perspective; every other type is parallel.
void lookAtMatrix(Matrix4& m, int16_t projectionType, float eyeX, float eyeY, float eyeZ, float targetX,
                  float targetY, float targetZ, float upX, float upY, float upZ);
// The eye sits about the world origin at (r, elevation, azimuth), not about the target.
void lookAtMatrixSpherical(Matrix4& m, int16_t projectionType, float r, float elevation, float azimuth,
                           float targetX, float targetY, float targetZ, float upX, float upY, float upZ);
void rotationMatrixX(Matrix4& m, float angle);
// Takes the cosine as exactly 0 at +-pi/2 (as singles); X and Z have no such rule.
void rotationMatrixY(Matrix4& m, float angle);
void rotationMatrixZ(Matrix4& m, float angle);
void copyMatrix(Matrix4& destination, const Matrix4& source);

// out = p x m, then x and y divided by w; a zero w puts 2^31 in z instead.
// `out` may be `p`.
void transformPoint(const float* p, const Matrix4& m, float* out);
// c = a x b; c must be neither a nor b.
void multiplyMatrix(Matrix4& c, const Matrix4& a, const Matrix4& b);
void crossProduct(float& x, float& y, float& z, float ax, float ay, float az, float bx, float by, float bz);

// Convenience for building: returns a x b.
Matrix4 product(const Matrix4& a, const Matrix4& b);

}  // namespace kelvo::modeler::M3Ops
