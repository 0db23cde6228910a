#pragma once
// The goals of a rider's chase camera, and the heading of its cycle. The window eases the
// camera toward the goals one eighth of the way per step; these are the goals themselves.
#include <cstdint>

namespace kelvo::play {

// The next azimuth goal from the one held: the absolute angle behind direction `d` while no
// last direction is recorded; a quarter turn per turn while riding (never wrapped, so it may
// grow without bound); and for a rider that is out or dying 1.2 degrees more at every step,
// which circles its death place once every 300 steps.
float chaseAzimuthGoal(float goal, uint8_t d, uint8_t last, int32_t state);

// A slow cycle (speed 2 or less) is watched from twice the base elevation.
float chaseElevationGoal(float baseElevation, int32_t speed);

// The rotation about y that turns a cycle's model to its direction (1 +z, 2 +x, 3 -z, 4 -x).
float cycleHeading(uint8_t direction);

}  // namespace kelvo::play
