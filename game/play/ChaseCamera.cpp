/*
 * Computes the goals for a rider's chase camera and the yaw that turns a cycle's model to its
 * direction. The azimuth goal comes from the rider's directions and state, and the elevation goal
 * from its speed. None of the functions keep any state between calls.
 */
#include "game/play/ChaseCamera.h"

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
        // Directions 1 and 4 count as neighbours, as if the numbering wrapped. So 1 to 4 adds a
        // quarter turn and 4 to 1 takes one away, the opposite of what the plain d > last test
        // below would give.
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

}  // namespace kelvo::play
