#pragma once
// The matrix operations the game's renderer and the mesh editor compute the same way:
// building identity, scale and translation matrices, the affine point transform and the
// affine product. Both sum each element in double and round it once to float. (The two
// differ elsewhere: the editor's full product and projecting transform keep float running
// sums and raise on overflow, its rotation about y has a quarter-turn rule, and its
// spherical conversion rounds r cos(elevation) first.)
#include "engine3d/shared/Matrix4.h"

// A namespace of their own: argument-dependent lookup on Matrix4 must not find them beside
// a module's own operations of the same names.
namespace kelvo::affine {

inline void identityMatrix(Matrix4& m) { m = Matrix4::identity(); }

inline void scaleMatrix(Matrix4& m, float sx, float sy, float sz) {
    m = Matrix4::identity();
    m(1, 1) = sx;
    m(2, 2) = sy;
    m(3, 3) = sz;
}

inline void translationMatrix(Matrix4& m, float tx, float ty, float tz) {
    m = Matrix4::identity();
    m(4, 1) = tx;
    m(4, 2) = ty;
    m(4, 3) = tz;
}

// out := (x, y, z, 1) M without a divide; p's w is not read. p may be out.
inline void transformPointAffine(const float* p, const Matrix4& M, float* out) {
    const double x = p[0], y = p[1], z = p[2];
    for (int j = 0; j < 3; ++j) out[j] = float(x * M.m[0][j] + y * M.m[1][j] + z * M.m[2][j] + M.m[3][j]);
    out[3] = 1;
}

// c := a b for affine matrices: column 4 of a and b is not read; c's column 4 is (0, 0, 0, 1).
// c may be a or b.
inline void multiplyMatrixAffine(Matrix4& c, const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = float(double(a.m[i][0]) * b.m[0][j] + double(a.m[i][1]) * b.m[1][j] +
                              double(a.m[i][2]) * b.m[2][j]);
    for (int j = 0; j < 3; ++j)
        r.m[3][j] = float(double(a.m[3][0]) * b.m[0][j] + double(a.m[3][1]) * b.m[1][j] +
                          double(a.m[3][2]) * b.m[2][j] + double(b.m[3][j]));
    r.m[3][3] = 1;
    c = r;
}

}  // namespace kelvo::affine
