/*
 * Keeps a vector only in spherical form and converts it on every Cartesian access. The getters run
 * M3Ops::sphericalToCartesian. Each single-axis setter reads all three coordinates, replaces one
 * and converts back through toSpherical. cross and normalize also work on Cartesian values and
 * store their results through toSpherical, so a zero-length result reaches its message box.
 * toString prints the stored amplitude, theta and phi, not x, y and z.
 */
#include "modeler/core/Vector3D.h"

#include <charconv>
#include <cmath>

#include "modeler/core/M3Ops.h"
#include "modeler/core/Trigonometry.h"
#include "platform/Services.h"

namespace kelvo::modeler {

namespace {
constexpr double kPi = 3.14159265358979;

// Seven significant digits in general format, so 0.5f prints as "0.5".
std::string shortReal(float v) {
    // to_chars never consults the locale: a period whatever the user's settings.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 7).ptr;
    return std::string(buf, end);
}
}  // namespace

void Vector3D::getXYZ(float& x, float& y, float& z) const {
    M3Ops::sphericalToCartesian(amplitude_, theta_, phi_, x, y, z);
}

float Vector3D::getX() const {
    float x, y, z;
    getXYZ(x, y, z);
    return x;
}
float Vector3D::getY() const {
    float x, y, z;
    getXYZ(x, y, z);
    return y;
}
float Vector3D::getZ() const {
    float x, y, z;
    getXYZ(x, y, z);
    return z;
}

// Each setter converts out and back, so the two untouched coordinates can come back changed by
// float rounding.
void Vector3D::setX(float x) {
    float ox, oy, oz;
    getXYZ(ox, oy, oz);
    toSpherical(x, oy, oz);
}
void Vector3D::setY(float y) {
    float ox, oy, oz;
    getXYZ(ox, oy, oz);
    toSpherical(ox, y, oz);
}
void Vector3D::setZ(float z) {
    float ox, oy, oz;
    getXYZ(ox, oy, oz);
    toSpherical(ox, oy, z);
}

void Vector3D::initializeAmpThetaPhi(float amp, float T, float p) {
    amplitude_ = amp;
    theta_ = T;
    phi_ = p;
}

void Vector3D::initializeXYZ(float x, float y, float z) { toSpherical(x, y, z); }

void Vector3D::initializeVector3D(const Vector3D& v) { initializeAmpThetaPhi(v.amplitude_, v.theta_, v.phi_); }

// The copy is made from the argument v; this vector's own values play no part.
std::shared_ptr<Vector3D> Vector3D::copyVector(const Vector3D& v) const {
    auto copy = std::make_shared<Vector3D>();
    copy->initializeVector3D(v);
    return copy;
}

// Compares the stored spherical values exactly, so the same point held with theta and theta + 2*pi
// compares unequal.
bool Vector3D::equals(const Vector3D& v) const {
    return amplitude_ == v.amplitude_ && phi_ == v.phi_ && theta_ == v.theta_;
}

std::string Vector3D::toString() const {
    return shortReal(amplitude_) + ", " + shortReal(theta_) + ", " + shortReal(phi_);
}

std::shared_ptr<Vector3D> Vector3D::cross(const Vector3D& v) const {
    float ax, ay, az, bx, by, bz;
    getXYZ(ax, ay, az);
    v.getXYZ(bx, by, bz);
    auto result = std::make_shared<Vector3D>();
    result->initializeXYZ(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
    return result;
}

float Vector3D::dot(const Vector3D& v) const {
    // Each getter converts on its own, so this runs six spherical-to-Cartesian conversions.
    return getX() * v.getX() + getY() * v.getY() + getZ() * v.getZ();
}

void Vector3D::normalize() {
    float x, y, z;
    getXYZ(x, y, z);
    const float length =
        static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z));
    if (length == 0 || !std::isfinite(length)) {
        platform::MsgBox("Vector 3D Unable to Normalize!", platform::vbCritical, "Vector3D Normalization Error");
        return;
    }
    // Goes through toSpherical, so theta and phi are recomputed as well and can differ from before
    // by rounding.
    initializeXYZ(x / length, y / length, z / length);
}

// Only the zero vector has no direction. A vector on the y axis (|y| equal to the
// amplitude after rounding) is the pole: elevation +-pi/2, azimuth kept.
void Vector3D::toSpherical(float x, float y, float z) {
    // The amplitude is stored before the check, so a refused conversion still leaves amplitude 0
    // (or non-finite) while theta and phi keep their old values.
    amplitude_ = static_cast<float>(
        std::sqrt(static_cast<double>(powerSingle(x, 2)) + powerSingle(y, 2) + powerSingle(z, 2)));
    if (amplitude_ == 0 || !std::isfinite(amplitude_)) {
        platform::MsgBox("3D Vector Cartesian->Spherical uncalculatable!", platform::vbCritical,
                         "Vector3D Convertion Error");
        return;
    }
    const float ratio = y / amplitude_;
    // Catches the pole before arcSin, which fails at +-1, and leaves theta as it was. Example (0,
    // 2, 0): ratio 1, phi pi/2.
    if (ratio >= 1 || ratio <= -1) {
        phi_ = static_cast<float>(ratio > 0 ? kPi / 2 : -kPi / 2);
        return;
    }
    phi_ = TrigFunctions::arcSin(ratio);
    // h is the length of the projection on the x-z plane, so x / h is the cosine of theta, and z
    // chooses its sign. Example (0, 0, 1): phi 0, h 1, c 0, theta pi/2.
    const float h = static_cast<float>(amplitude_ * std::cos(static_cast<double>(phi_)));
    const float c = x / h;
    if (c > -1 && c < 1) {
        const float angle = TrigFunctions::arcCos(c);
        theta_ = z < 0 ? -angle : angle;
    } else {
        theta_ = x > 0 ? 0.0f : static_cast<float>(kPi);
    }
}

}  // namespace kelvo::modeler
