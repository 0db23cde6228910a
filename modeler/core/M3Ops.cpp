/*
 * Builds and applies the editor's view and rotation matrices. lookAtMatrix composes, in order of
 * application, a move of the target to the origin, two rotations that put the eye on +z, a roll
 * that puts the up vector on +y and an optional perspective term. Narrowing from double to single
 * is checked where a division can overflow, raising error 6.
 */
#include "modeler/core/M3Ops.h"

#include <cmath>

#include "platform/Error.h"

namespace kelvo::modeler::M3Ops {

namespace {
constexpr double kPi = 3.14159265358979;

// Raises error 6 when the single is not finite; for d = 1e-40, -1/d is -1e40, past the single
// range, so perspectiveMatrix raises.
float checkedSingle(double v, const char* source) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) kelvo::raise(6, source, "Overflow");
    return f;
}
}  // namespace

// Elevation is measured from the XZ plane toward +y, azimuth from +x toward +z; h is rounded to
// single before the second products.
void sphericalToCartesian(float r, float azimuth, float elevation, float& x, float& y, float& z) {
    y = static_cast<float>(r * std::sin(static_cast<double>(elevation)));
    const float h = static_cast<float>(r * std::cos(static_cast<double>(elevation)));
    x = static_cast<float>(h * std::cos(static_cast<double>(azimuth)));
    z = static_cast<float>(h * std::sin(static_cast<double>(azimuth)));
}

void perspectiveMatrix(Matrix4& m, float d) {
    identityMatrix(m);
    // A zero d leaves the identity; otherwise a row point gets w = 1 - z/d.
    if (d != 0) at(m, 3, 4) = checkedSingle(-1.0 / d, "M3Ops.perspectiveMatrix");
}

void lookAtMatrix(Matrix4& m, int16_t projectionType, float eyeX, float eyeY, float eyeZ, float targetX,
                  float targetY, float targetZ, float upX, float upY, float upZ) {
    Matrix4 t, ry, rx, rz, p, w1, w2, w3;
    translationMatrix(t, -targetX, -targetY, -targetZ);

    const float dx = eyeX - targetX, dy = eyeY - targetY, dz = eyeZ - targetZ;
    const float h = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz));
    const float dist = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy +
                                                    static_cast<double>(dz) * dz));
    // Turns the eye offset into (0, dy, h): for dx = 3, dz = 4, h = 5, x becomes 3·4/5 − 4·3/5 = 0
    // and z becomes 9/5 + 16/5 = 5. An eye straight above or below the target leaves h = 0 and the
    // identity.
    identityMatrix(ry);
    if (h != 0) {
        at(ry, 1, 1) = at(ry, 3, 3) = dz / h;
        at(ry, 1, 3) = dx / h;
        at(ry, 3, 1) = -dx / h;
    }
    // Tilts (0, dy, h) onto (0, 0, dist), so the eye ends on +z at its distance from the target.
    identityMatrix(rx);
    if (dist != 0) {
        at(rx, 2, 2) = at(rx, 3, 3) = h / dist;
        at(rx, 2, 3) = dy / dist;
        at(rx, 3, 2) = -dy / dist;
    }
    float up[4] = {upX, upY, upZ, 1};
    transformPointAffine(up, ry, up);
    transformPointAffine(up, rx, up);
    const float l = static_cast<float>(std::sqrt(static_cast<double>(up[0]) * up[0] + static_cast<double>(up[1]) * up[1]));
    // Rolls the rotated up vector's XY part onto +y; an up vector along the view direction gives l
    // = 0 and no roll.
    identityMatrix(rz);
    if (l != 0) {
        at(rz, 1, 1) = at(rz, 2, 2) = up[1] / l;
        at(rz, 1, 2) = up[0] / l;
        at(rz, 2, 1) = -up[0] / l;
    }
    // With d = dist the eye itself gets w = 0 and the target plane keeps w = 1.
    const bool perspective = projectionType == 1;
    if (perspective && dist != 0)
        perspectiveMatrix(p, dist);
    else
        identityMatrix(p);
    // Composed as t, ry, rx, rz, then p; only the perspective product uses the single-precision
    // multiplyMatrix.
    multiplyMatrixAffine(w1, t, ry);
    multiplyMatrixAffine(w2, rx, rz);
    multiplyMatrixAffine(w3, w1, w2);
    if (perspective)
        multiplyMatrix(m, w3, p);
    else
        multiplyMatrixAffine(m, w3, p);
}

// The same eye as sphericalToCartesian, but r·cos(elevation) stays in double, so last bits can
// differ; elevation precedes azimuth here, unlike there.
void lookAtMatrixSpherical(Matrix4& m, int16_t projectionType, float r, float elevation, float azimuth,
                           float targetX, float targetY, float targetZ, float upX, float upY, float upZ) {
    const double ce = std::cos(static_cast<double>(elevation));
    const float ex = static_cast<float>(r * ce * std::cos(static_cast<double>(azimuth)));
    const float ey = static_cast<float>(r * std::sin(static_cast<double>(elevation)));
    const float ez = static_cast<float>(r * ce * std::sin(static_cast<double>(azimuth)));
    lookAtMatrix(m, projectionType, ex, ey, ez, targetX, targetY, targetZ, upX, upY, upZ);
}

// A row (x, y, z) becomes (x, y·c − z·s, y·s + z·c).
void rotationMatrixX(Matrix4& m, float angle) {
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    identityMatrix(m);
    at(m, 2, 2) = c;
    at(m, 2, 3) = s;
    at(m, 3, 2) = -s;
    at(m, 3, 3) = c;
}

void rotationMatrixY(Matrix4& m, float angle) {
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    // In single precision the cosine of pi/2 comes out as a small nonzero value, so quarter turns
    // would leave a trace in x and z.
    if (angle == static_cast<float>(kPi / 2) || angle == static_cast<float>(-kPi / 2)) c = 0;
    identityMatrix(m);
    at(m, 1, 1) = c;
    at(m, 1, 3) = -s;
    at(m, 3, 1) = s;
    at(m, 3, 3) = c;
}

void rotationMatrixZ(Matrix4& m, float angle) {
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    identityMatrix(m);
    at(m, 1, 1) = c;
    at(m, 1, 2) = s;
    at(m, 2, 1) = -s;
    at(m, 2, 2) = c;
}

void copyMatrix(Matrix4& destination, const Matrix4& source) {
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) at(destination, i, j) = at(source, i, j);
}

void transformPoint(const float* p, const Matrix4& m, float* out) {
    float r[4];
    for (int j = 1; j <= 4; ++j) {
        float sum = 0.0f;
        for (int k = 1; k <= 4; ++k) sum = sum + p[k - 1] * at(m, k, j);
        r[j - 1] = sum;
    }
    // Only x and y are divided by w; z stays undivided, and out's w is always 1.
    const float w = r[3];
    if (w != 0) {
        r[0] = r[0] / w;
        r[1] = r[1] / w;
        // For example w = 1e-30 with x = 1e10 gives 1e40, which is not finite as a single.
        if (!std::isfinite(r[0]) || !std::isfinite(r[1])) kelvo::raise(6, "M3Ops.transformPoint", "Overflow");
    } else {
        r[2] = 2147483648.0f;
    }
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
    out[3] = 1;
}

void multiplyMatrix(Matrix4& c, const Matrix4& a, const Matrix4& b) {
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            // Each product is added to a single-precision sum in k order, so results can differ in
            // the last bits from the double-summed affine product.
            float sum = 0.0f;
            for (int k = 1; k <= 4; ++k) sum = sum + at(a, i, k) * at(b, k, j);
            at(c, i, j) = sum;
        }
}

void crossProduct(float& x, float& y, float& z, float ax, float ay, float az, float bx, float by, float bz) {
    kelvo::crossProduct(x, y, z, ax, ay, az, bx, by, bz);
}

Matrix4 product(const Matrix4& a, const Matrix4& b) {
    // As c is a fresh local, a and b may be the same matrix.
    Matrix4 c;
    multiplyMatrix(c, a, b);
    return c;
}

}  // namespace kelvo::modeler::M3Ops
