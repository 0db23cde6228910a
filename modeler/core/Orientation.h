#pragma once
// Winding of a profile while it is being drawn: a running guess from the sum of
// the displacement angles between clicks (each in -pi/2..pi/2, screen y down).
#include <cstdint>

#include "platform/Object.h"

namespace kelvo::modeler {

enum OrientationCode : int32_t { Unknown = -1, Clockwise = 1, CounterClockwise = 2 };

// A plane vector in polar form. The angle comes from the half-turn arctangent, so
// getX is never negative: (-3, 4) reads back as (3, -4).
class Vector2D {
public:
    void initializeXY(float x, float y);
    void initializeAngleAmplitude(float angleInRad, float amp) { angle_ = angleInRad, amplitude_ = amp; }
    float getAngle() const { return angle_; }
    float getAmplitude() const { return amplitude_; }
    float getX() const;
    float getY() const;
    void setX(float x) { initializeXY(x, getY()); }
    void setY(float y) { initializeXY(getX(), y); }
    void setAngle(float ang) { angle_ = ang; }
    void setAmplitude(float amp) { amplitude_ = amp; }

private:
    float angle_ = 0;
    float amplitude_ = 0;
};

class Orientation2D {
public:
    bool isClockWise() const { return guess_ == Clockwise; }
    bool isCounterClockWise() const { return guess_ == CounterClockwise; }
    bool isUnknown() const { return guess_ == Unknown; }
    int32_t getOrientation() const { return guess_; }
    // A click at viewport (x, y); the first call only records the point.
    void addAngle(float x, float y);

private:
    float lastX_ = -1;
    float lastY_ = -1;
    float angleSum_ = 0;
    int32_t guess_ = Unknown;
};

// The winding handed from the profile tool to the orientation dialog and back.
class COrientation : public kelvo::Object {
public:
    void setOrientation(int32_t orr) { orientation_ = orr; }
    int32_t getOrientation() const { return orientation_; }

private:
    int32_t orientation_ = 0;
};

}  // namespace kelvo::modeler
