/*
 * Vector2D stores a plane vector as an angle and a length. Orientation2D turns each pair of
 * successive clicks into such a vector and sums the angles to guess the winding.
 */
#include "modeler/core/Orientation.h"

#include <cmath>

#include "modeler/core/Trigonometry.h"

namespace kelvo::modeler {

void Vector2D::initializeXY(float x, float y) {
    angle_ = Arctan::arcTan2(y, x, false);
    amplitude_ = static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

float Vector2D::getX() const { return static_cast<float>(std::cos(static_cast<double>(angle_)) * amplitude_); }
float Vector2D::getY() const { return static_cast<float>(std::sin(static_cast<double>(angle_)) * amplitude_); }

void Orientation2D::addAngle(float x, float y) {
    if (lastX_ != -1 && lastY_ != -1) {
        Vector2D step;
        // The y difference is negated, turning screen-down y into up-positive y.
        step.initializeXY(x - lastX_, -(y - lastY_));
        angleSum_ += step.getAngle();
    }
    lastX_ = x;
    lastY_ = y;
    // A positive sum reads as clockwise, a negative sum as counter-clockwise, and exactly 0 as
    // unknown.
    guess_ = angleSum_ < 0 ? CounterClockwise : (angleSum_ == 0 ? Unknown : Clockwise);
}

}  // namespace kelvo::modeler
