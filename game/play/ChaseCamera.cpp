#include "game/play/ChaseCamera.h"

#include <cmath>

#include "game/match/MatchStep.h"
#include "game/match/PlayerRecord.h"

namespace kelvo::play {

namespace {
constexpr float kQuarterTurn = 1.5707964f;
constexpr double kOrbitStep = 0.02094395102393193;  // pi / 150
}  // namespace

float chaseAzimuthGoal(float goal, uint8_t d, uint8_t last, int32_t state) {
    if (last == 0) {
        goal = match::MatchStep::directionToAngle(d);
    } else if (last != d && state == match::PlayerState::Riding) {
        if (d == 4 && last == 1) goal += kQuarterTurn;
        else if (d == 1 && last == 4) goal -= kQuarterTurn;
        else if (d > last) goal -= kQuarterTurn;
        else goal += kQuarterTurn;
    }
    if (state == match::PlayerState::Out || state == match::PlayerState::Dying)
        goal = static_cast<float>(goal + kOrbitStep);
    return goal;
}

float chaseElevationGoal(float baseElevation, int32_t speed) {
    return speed <= 2 ? 2 * baseElevation : baseElevation;
}

float cycleHeading(uint8_t direction) {
    switch (direction) {
        case 1: return -1.5707964f;
        case 3: return 1.5707964f;
        case 4: return 3.1415927f;
        default: return 0.0f;
    }
}

void cameraBearing(float azimuth, float dx, float dz, float& right, float& ahead) {
    // The eye sits at (cos a, sin a) from the rider on the floor and looks back at it; the
    // view's x axis is (sin a, -cos a).
    const double c = std::cos(double(azimuth)), s = std::sin(double(azimuth));
    right = static_cast<float>(dx * s - dz * c);
    ahead = static_cast<float>(-(dx * c + dz * s));
}

}  // namespace kelvo::play
