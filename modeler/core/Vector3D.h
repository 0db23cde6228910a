#pragma once
// A 3D vector held as amplitude, theta (azimuth in the x-z plane from +x toward
// +z) and phi (elevation toward +y); every Cartesian access converts.
#include <memory>
#include <string>

#include "platform/Object.h"

namespace kelvo::modeler {

class Vector3D : public kelvo::Object {
public:
    void getXYZ(float& x, float& y, float& z) const;
    float getX() const;
    float getY() const;
    float getZ() const;
    float getAmplitude() const { return amplitude_; }
    float getTheta() const { return theta_; }
    float getPhi() const { return phi_; }
    // A negative amplitude points the vector the other way.
    void setAmplitude(float amp) { amplitude_ = amp; }
    void setTheta(float T) { theta_ = T; }
    void setPhi(float p) { phi_ = p; }
    void setX(float x);
    void setY(float y);
    void setZ(float z);
    void initializeAmpThetaPhi(float amp, float T, float p);
    void initializeXYZ(float x, float y, float z);
    void initializeVector3D(const Vector3D& v);
    std::shared_ptr<Vector3D> copyVector(const Vector3D& v) const;
    bool equals(const Vector3D& v) const;
    std::string toString() const;
    std::shared_ptr<Vector3D> cross(const Vector3D& v) const;
    float dot(const Vector3D& v) const;
    // Scales to length 1; a zero vector is reported and left unchanged.
    void normalize();

private:
    void toSpherical(float x, float y, float z);

    float amplitude_ = 0;
    float theta_ = 0;
    float phi_ = 0;
};

}  // namespace kelvo::modeler
