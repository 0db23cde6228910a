/*
 * Implements the small value classes declared alongside: an easing value that closes part of the
 * gap to its goal each step, a camera and a vector stored in spherical form, and keyed lists with
 * copying getters. Camera and Vector3D convert to Cartesian through M3Ops on every read.
 * Vector3D's setters and operations read the Cartesian parts, change or combine them, then rebuild
 * amplitude and angles through xyzToAngles. A conversion that cannot finish is reported through
 * reportMathFault, and the vector keeps its previous angles.
 */
#include "engine3d/Values.h"

#include <cmath>

#include "engine3d/Math3D.h"
#include "platform/Numbers.h"
#include "engine3d/shared/MathFaults.h"
#include "platform/Services.h"

namespace kelvo::engine {

void SphericalValFactory::initialize(float initialRadian, float initialGoal, float& rotationSpeed,
                                     float answerShifter, int32_t conversionType) {
    mode_ = conversionType;
    setGoalRad(initialGoal);
    offset_ = answerShifter;
    // The negated comparison also catches NaN, which `rotationSpeed <= 0` would let through as a
    // divisor.
    if (!(rotationSpeed > 0)) rotationSpeed = 1;
    divisor_ = rotationSpeed;
    if (mode_ == 0) current_ = float(std::sin(double(initialRadian)));
    if (mode_ == 1) current_ = float(std::cos(double(initialRadian)));
}

void SphericalValFactory::setGoalRad(float newGoalRadian) {
    constexpr double kTwoPi = 6.28318530717958;
    double goal = newGoalRadian;
    // One correction only: 7.0 becomes about 0.717, -1.0 becomes about 5.283, but 13.0 becomes
    // about 6.717 and stays above 2pi.
    if (newGoalRadian > 6.2831855f)
        goal -= kTwoPi;
    else if (newGoalRadian < 0)
        goal += kTwoPi;
    goal_ = float(goal);
}

float SphericalValFactory::calculateNextCurrentValue() {
    // Worked case with goal 10, current 4, divisor 3: the value goes to 6, then about 7.33, then
    // about 8.22, approaching the goal without reaching it. Only an exact zero gap snaps to the
    // goal. The returned value includes offset_, but the stored current_ does not.
    const float d = goal_ - current_;
    if (d == 0)
        current_ = goal_;
    else
        current_ = float(double(d) / divisor_ + current_);
    return getCurrent();
}

float Camera::getCameraX() const { return cartesian()[0]; }
float Camera::getCameraY() const { return cartesian()[1]; }
float Camera::getCameraZ() const { return cartesian()[2]; }
std::array<float, 3> Camera::cartesian() const {
    std::array<float, 3> p;
    getCameraCartesianPos(p[0], p[1], p[2]);
    return p;
}
void Camera::getCameraCartesianPos(float& X, float& Y, float& z) const {
    M3Ops::sphericalToCartesian(r_, theta_, phi_, X, Y, z);
}

void Vector3D::getXYZ(float& X, float& Y, float& z) const { M3Ops::sphericalToCartesian(amplitude_, theta_, phi_, X, Y, z); }
float Vector3D::getX() const { return cartesian()[0]; }
float Vector3D::getY() const { return cartesian()[1]; }
float Vector3D::getZ() const { return cartesian()[2]; }
std::array<float, 3> Vector3D::cartesian() const {
    std::array<float, 3> p;
    getXYZ(p[0], p[1], p[2]);
    return p;
}

void Vector3D::SetX(float X) {
    // The two unchanged parts also pass through the spherical round trip, so float rounding can
    // shift them slightly.
    const auto p = cartesian();
    xyzToAngles(X, p[1], p[2]);
}
void Vector3D::SetY(float Y) {
    const auto p = cartesian();
    xyzToAngles(p[0], Y, p[2]);
}
void Vector3D::setZ(float z) {
    const auto p = cartesian();
    xyzToAngles(p[0], p[1], z);
}

void Vector3D::xyzToAngles(float x, float y, float z) {
    amplitude_ = float(std::sqrt(double(kelvo::SngRoot(x, 2)) + kelvo::SngRoot(y, 2) + kelvo::SngRoot(z, 2)));
    // Elevation comes from y over the length. If arcSin gives a non-finite result, the fault is
    // reported and theta and phi keep their old values.
    const double phi = TrigFunctions::arcSin(float(double(y) / amplitude_));
    if (!std::isfinite(phi)) {
        reportMathFault({"3D Vector Cartesian->Spherical uncalculatable!", platform::vbCritical,
                         "Vector3D Convertion Error"});
        return;
    }
    phi_ = float(phi);
    // h is the vector's length projected onto the x/z plane.
    const float h = float(double(amplitude_) * std::cos(double(phi_)));
    // arcCos only gives 0..pi, so the sign comes from z. For example, (0, 0, -1) has h 1 and
    // arcCos(0) is pi/2, which becomes -pi/2. When arcCos is not finite, theta falls back to
    // arcSin(z/h).
    double theta = TrigFunctions::arcCos(float(double(x) / h));
    if (!std::isfinite(theta)) {
        theta = TrigFunctions::arcSin(float(double(z) / h));
    } else if (z < 0) {
        theta = -theta;
    }
    theta_ = float(theta);
}

// Copies the stored fields of v, not of this vector.
std::shared_ptr<Vector3D> Vector3D::copyVector(const Vector3D& v) const {
    auto copy = std::make_shared<Vector3D>();
    copy->initializeVector3D(v);
    return copy;
}

std::string Vector3D::toString() const {
    return singleText(amplitude_) + ", " + singleText(theta_) + ", " + singleText(phi_);
}

std::shared_ptr<Vector3D> Vector3D::cross(const Vector3D& v) const {
    float ax, ay, az, bx, by, bz, x, y, z;
    getXYZ(ax, ay, az);
    v.getXYZ(bx, by, bz);
    kelvo::crossProduct(x, y, z, ax, ay, az, bx, by, bz);
    auto out = std::make_shared<Vector3D>();
    // The product is rebuilt from Cartesian parts, so it passes through xyzToAngles and its fault
    // report.
    out->initializeXYZ(x, y, z);
    return out;
}

float Vector3D::dot(const Vector3D& v) const {
    float ax, ay, az, bx, by, bz;
    getXYZ(ax, ay, az);
    v.getXYZ(bx, by, bz);
    return float(double(ax) * bx + double(ay) * by + double(az) * bz);
}

void Vector3D::normalize() {
    float x, y, z;
    getXYZ(x, y, z);
    const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    // A zero, NaN or infinite length is reported and the vector is left unchanged.
    if (!(length > 0) || !std::isfinite(length)) {
        reportMathFault({"Vector 3D Unable to Normalize!", platform::vbCritical, "Vector3D Normalization Error"});
        return;
    }
    xyzToAngles(float(x / length), float(y / length), float(z / length));
}

template <class T>
static KeyedList<T> withoutKeys(const KeyedList<T>& items) {
    KeyedList<T> copy;
    for (const auto& item : items) copy.add(item);
    return copy;
}

void PositionCollector::addPoint(float X, float Y, float z, std::string_view key) {
    kelvo::PointRecord r;
    r.Coord[0] = X;
    r.Coord[1] = Y;
    r.Coord[2] = z;
    // The fourth coordinate is the homogeneous 1, so matrix translations apply to the point.
    r.Coord[3] = 1;
    auto p = std::make_shared<kelvo::CPoint3D>();
    p->setRecord(r);
    items_->add(std::move(p), key);
}
KeyedList<kelvo::CPoint3D> PositionCollector::getPointsSafe() const { return withoutKeys(*items_); }

void ViewPointCollector::addViewpointXYZ(float X, float Y, float z, std::string_view key) {
    auto v = std::make_shared<Vector3D>();
    v->initializeXYZ(X, Y, z);
    items_->add(std::move(v), key);
}
void ViewPointCollector::addViewpointAmpThetaPhi(float theta, float phi, float amplitude, std::string_view key) {
    auto v = std::make_shared<Vector3D>();
    v->initializeAmpThetaPhi(amplitude, theta, phi);
    items_->add(std::move(v), key);
}
KeyedList<Vector3D> ViewPointCollector::getViewpointsSafe() const { return withoutKeys(*items_); }
KeyedList<CSingle> ScaleCollector::getScalesSafe() const { return withoutKeys(*items_); }

}  // namespace kelvo::engine
