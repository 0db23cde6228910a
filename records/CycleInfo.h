#pragma once
// One cycle of the garage: its statistics, its names and its mesh file (a plain name; the
// engine's loadRiderCycle finds it in the mesh folder).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Object.h"

namespace kelvo::records {

class CCycleInfo : public Object {
public:
    static constexpr const char* kNoInformation = "No Information Specified";

    int32_t acceleration() const { return acceleration_; }
    void setAcceleration(int32_t v) { acceleration_ = v; }
    // Frames per acceleration step (shown to the player as torque).
    int32_t frameNumForAcceleration() const { return frameNumForAcceleration_; }
    void setFrameNumForAcceleration(int32_t v) { frameNumForAcceleration_ = v; }
    bool nitroAbility() const { return nitroAbility_; }
    void setNitroAbility(bool v) { nitroAbility_ = v; }
    float nitroDrop() const { return nitroDrop_; }
    void setNitroDrop(float v) { nitroDrop_ = v; }
    float nitroBoost() const { return nitroBoost_; }
    void setNitroBoost(float v) { nitroBoost_ = v; }
    float maximumNitro() const { return maximumNitro_; }
    void setMaximumNitro(float v) { maximumNitro_ = v; }
    int32_t maximumSpeed() const { return maximumSpeed_; }
    void setMaximumSpeed(int32_t v) { maximumSpeed_ = v; }
    int32_t speedDropPerTurn() const { return speedDropPerTurn_; }
    void setSpeedDropPerTurn(int32_t v) { speedDropPerTurn_ = v; }
    float price() const { return price_; }
    void setPrice(float v) { price_ = v; }

    const std::string& getMeshFilename() const { return meshFilename_; }
    // Stores the name with blanks removed from both ends.
    bool setMeshFilename(std::string_view filename);
    // Display name and description are kept exactly as given (a fixed-width field read from a
    // file keeps its trailing blanks).
    void setMeshName(std::string n) { meshName_ = std::move(n); }
    void setMeshDescription(std::string d) { meshDescription_ = std::move(d); }
    const std::string& getMeshName() const { return meshName_; }
    const std::string& getMeshDescription() const { return meshDescription_; }

private:
    std::string meshFilename_;
    std::string meshName_ = kNoInformation;
    std::string meshDescription_ = kNoInformation;
    int32_t acceleration_ = 0;
    int32_t frameNumForAcceleration_ = 0;
    bool nitroAbility_ = false;
    float nitroDrop_ = 0, nitroBoost_ = 0, maximumNitro_ = 0;
    int32_t maximumSpeed_ = 0;
    int32_t speedDropPerTurn_ = 0;
    float price_ = 0;
};

using CycleRef = std::shared_ptr<CCycleInfo>;

}  // namespace kelvo::records
