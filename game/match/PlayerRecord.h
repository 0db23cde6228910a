#pragma once
// One rider of a match: position, motion, nitro, score and the bits of state that the
// game window, the collision rules and the bot driving share.
#include <cstdint>
#include <string>

namespace kelvo::match {

// State codes of a rider, shared with the game window and the result step.
namespace PlayerState {
inline constexpr int32_t Out = 0;
inline constexpr int32_t Riding = 1;
inline constexpr int32_t Dying = 2;
inline constexpr int32_t Ready = 3;
inline constexpr int32_t Respawning = 4;
inline constexpr int32_t Entering = 5;
inline constexpr int32_t Spectating = 7;
inline constexpr int32_t MatchOver = 9;
inline constexpr int32_t GameOver = 10;
}  // namespace PlayerState

// Direction codes on the grid.
namespace Direction {
inline constexpr uint8_t PlusZ = 1;
inline constexpr uint8_t PlusX = 2;
inline constexpr uint8_t MinusZ = 3;
inline constexpr uint8_t MinusX = 4;

// Moves (x, z) `cells` along the direction (backwards for a negative count); another code moves
// nothing.
inline void advance(uint8_t direction, int32_t cells, int32_t& x, int32_t& z) {
    switch (direction) {
        case PlusZ: z += cells; break;
        case PlusX: x += cells; break;
        case MinusZ: z -= cells; break;
        case MinusX: x -= cells; break;
        default: break;
    }
}
}  // namespace Direction

// Bot target codes besides a rider index.
namespace BotTarget {
inline constexpr int32_t None = 0;
inline constexpr int32_t Flag = -2;
inline constexpr int32_t Base = -3;
}  // namespace BotTarget

struct PlayerRecord {
    float botTargetDistance = 0;
    int32_t botTarget = 0;
    std::string name;
    std::string killerName;
    int16_t killerIndex = 0;
    int16_t teamNumber = 0;
    int32_t spectatedPlayer = 0;
    int32_t explosionNumber = 0;
    float scale = 0;
    float scaleGoal = 0;
    float focusX = 0, focusY = 0, focusZ = 0;
    bool isHuman = false;
    bool accelerationDue = false;
    bool isNitro = false;
    bool wasNitro = false;
    bool nitroEnabled = false;
    bool hasNitro = false;
    bool matchWinner = false;
    int32_t height3D = 0;
    int32_t x = 0, z = 0;
    int32_t oldX = 0, oldZ = 0;
    float eyeTheta = 0, eyePhi = 0, eyeR = 0;
    int32_t keyStack = 0;
    float frameCount = 0;
    int32_t frameCountMax = 0;
    float facePerFrame = 0;
    int32_t acceleration = 0;
    int32_t framesForAcceleration = 0;
    int16_t red = 0, green = 0, blue = 0;
    int32_t colour = 0;
    float nitro = 0;
    float nitroDrop = 0;
    float nitroBoost = 0;
    float maxNitro = 0;
    int32_t speed = 0;
    int32_t speedDropPerTurn = 0;
    uint8_t direction = 0;
    uint8_t previousDirection = 0;
    uint8_t lastDirection = 0;
    int32_t score = 0;
    int32_t frags = 0;
    int32_t state = 0;
    int32_t maximumSpeed = 0;
    bool insideBlock = false;
};

}  // namespace kelvo::match
