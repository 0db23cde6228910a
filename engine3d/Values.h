#pragma once
// Small value classes: boxed numbers, the easing value of the chase camera, a spherical camera,
// a vector held as amplitude and two angles, and keyed lists of points, vectors and reals.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine3d/shared/PointRecord.h"
#include "platform/Collection.h"
#include "platform/Object.h"

namespace kelvo::engine {

class CSingle : public Object {
public:
    CSingle() = default;
    explicit CSingle(float v) : value_(v) {}
    void setValue(float sng) { value_ = sng; }
    float getValue() const { return value_; }

private:
    float value_ = 0;
};

using kelvo::clong;  // the platform core's boxed whole number

// A value that moves 1/divisor of the remaining distance toward its goal per step.
class SphericalValFactory : public Object {
public:
    // conversionType 0 starts the current value at sin(initialRadian), 1 at its cosine, any
    // other leaves it. A rotationSpeed of 0 or less becomes 1 (also in the caller's variable).
    void initialize(float initialRadian, float initialGoal, float& rotationSpeed, float answerShifter,
                    int32_t conversionType);
    // The goal wrapped once into 0..2pi (one correction only).
    void setGoalRad(float newGoalRadian);
    void setGoal(float newGoal) { goal_ = newGoal; }
    float calculateNextCurrentValue();
    float getCurrent() const { return current_ + offset_; }
    float getGoal() const { return goal_; }

private:
    float goal_ = 0, current_ = 0, divisor_ = 0, offset_ = 0;
    int32_t mode_ = 0;
};

// An eye position held as azimuth (theta), elevation (phi) and distance.
class Camera : public Object {
public:
    void setCameraPos(float eyeT, float eyeP, float eR) {
        theta_ = eyeT;
        phi_ = eyeP;
        r_ = eR;
    }
    void getCameraPos(float& eyeT, float& eyeP, float& eR) const {
        eyeT = theta_;
        eyeP = phi_;
        eR = r_;
    }
    float getCameraTheta() const { return theta_; }
    float getCameraPhi() const { return phi_; }
    float getCameraR() const { return r_; }
    float getCameraX() const;
    float getCameraY() const;
    float getCameraZ() const;
    void getCameraCartesianPos(float& X, float& Y, float& z) const;

private:
    std::array<float, 3> cartesian() const;

    float theta_ = 0, phi_ = 0, r_ = 0;
};

// A vector held as amplitude, azimuth theta (in the x/z plane from +x toward +z) and elevation
// phi (from the x/z plane toward +y). Cartesian parts are converted on every access.
class Vector3D : public Object {
public:
    void getXYZ(float& X, float& Y, float& z) const;
    float getX() const;
    float getY() const;
    float getZ() const;
    float getAmplitude() const { return amplitude_; }
    float getTheta() const { return theta_; }
    float getPhi() const { return phi_; }
    void setAmplitude(float amp) { amplitude_ = amp; }
    void setTheta(float t) { theta_ = t; }
    void setPhi(float p) { phi_ = p; }
    void SetX(float X);
    void SetY(float Y);
    void setZ(float z);
    void initializeAmpThetaPhi(float amp, float t, float p) {
        amplitude_ = amp;
        theta_ = t;
        phi_ = p;
    }
    void initializeXYZ(float X, float Y, float z) { xyzToAngles(X, Y, z); }
    void initializeVector3D(const Vector3D& v) { initializeAmpThetaPhi(v.amplitude_, v.theta_, v.phi_); }
    std::shared_ptr<Vector3D> copyVector(const Vector3D& v) const;
    bool equals(const Vector3D& v) const {
        return amplitude_ == v.amplitude_ && theta_ == v.theta_ && phi_ == v.phi_;
    }
    std::string toString() const;
    std::shared_ptr<Vector3D> cross(const Vector3D& v) const;
    float dot(const Vector3D& v) const;
    void normalize();

private:
    std::array<float, 3> cartesian() const;
    void xyzToAngles(float x, float y, float z);

    float amplitude_ = 0, theta_ = 0, phi_ = 0;
};

template <class T>
using KeyedList = kelvo::Collection<std::shared_ptr<T>>;

// Keyed lists of the match's per-rider points, view vectors and scales. Bad keys and indexes
// raise the collection's errors.
class PositionCollector : public Object {
public:
    void addPoint(float X, float Y, float z, std::string_view key);
    void addCPoint3D(std::shared_ptr<kelvo::CPoint3D> p, std::string_view key) { items_->add(std::move(p), key); }
    // The held list itself; after clear the collector holds a new one.
    const std::shared_ptr<KeyedList<kelvo::CPoint3D>>& getPoints() const { return items_; }
    KeyedList<kelvo::CPoint3D> getPointsSafe() const;
    std::shared_ptr<kelvo::CPoint3D> getPoint(int32_t index) const { return items_->item(index); }
    std::shared_ptr<kelvo::CPoint3D> getPointKey(std::string_view key) const { return items_->item(key); }
    void remove(int32_t index) { items_->remove(index); }
    void clear() { items_ = std::make_shared<KeyedList<kelvo::CPoint3D>>(); }

private:
    std::shared_ptr<KeyedList<kelvo::CPoint3D>> items_ = std::make_shared<KeyedList<kelvo::CPoint3D>>();
};

class ViewPointCollector : public Object {
public:
    void addViewpointXYZ(float X, float Y, float z, std::string_view key);
    void addViewpointVector3d(std::shared_ptr<Vector3D> v, std::string_view key) { items_->add(std::move(v), key); }
    // Note the order: the two angles first, the amplitude third.
    void addViewpointAmpThetaPhi(float theta, float phi, float amplitude, std::string_view key);
    const std::shared_ptr<KeyedList<Vector3D>>& getViewpoints() const { return items_; }
    KeyedList<Vector3D> getViewpointsSafe() const;
    std::shared_ptr<Vector3D> getViewpoint(int32_t index) const { return items_->item(index); }
    std::shared_ptr<Vector3D> getViewpointKey(std::string_view key) const { return items_->item(key); }
    void remove(int32_t index) { items_->remove(index); }
    void clear() { items_ = std::make_shared<KeyedList<Vector3D>>(); }

private:
    std::shared_ptr<KeyedList<Vector3D>> items_ = std::make_shared<KeyedList<Vector3D>>();
};

class ScaleCollector : public Object {
public:
    void clear() { items_ = std::make_shared<KeyedList<CSingle>>(); }
    void addScale(float sngScale, std::string_view key) { items_->add(std::make_shared<CSingle>(sngScale), key); }
    const std::shared_ptr<KeyedList<CSingle>>& getScales() const { return items_; }
    KeyedList<CSingle> getScalesSafe() const;
    float getScale(int32_t index) const { return items_->item(index)->getValue(); }
    float getScaleKey(std::string_view key) const { return items_->item(key)->getValue(); }

private:
    std::shared_ptr<KeyedList<CSingle>> items_ = std::make_shared<KeyedList<CSingle>>();
};

}  // namespace kelvo::engine
