#pragma once
// A player's profile, one shop upgrade, and the flat player-and-cycle record.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Object.h"

namespace kelvo::records {

// One upgrade on sale. Name and description are fixed-width fields: the setters left-align
// the text in 20 and 200 characters, cutting or padding with blanks, and the getters return
// every character, trailing blanks included.
class cUpgradeInfo : public Object {
public:
    static constexpr std::size_t kNameWidth = 20;
    static constexpr std::size_t kDescriptionWidth = 200;

    const std::string& name() const { return name_; }
    void setName(std::string_view n);
    const std::string& description() const { return description_; }
    void setDescription(std::string_view d);
    int32_t cost() const { return cost_; }
    void setCost(int32_t c) { cost_ = c; }
    float amount() const { return amount_; }
    void setAmount(float a) { amount_ = a; }

private:
    std::string name_;
    std::string description_;
    int32_t cost_ = 0;
    float amount_ = 0;
};

using UpgradeRef = std::shared_ptr<cUpgradeInfo>;

// A player's profile for one run of the program. `score` is the player's money; `meshIndex`
// the 1-based position of the owned cycle (-1 for none, 0 in a new profile).
class CPlayerInfo : public Object {
public:
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int32_t score() const { return score_; }
    void setScore(int32_t v) { score_ = v; }
    int32_t frags() const { return frags_; }
    void setFrags(int32_t v) { frags_ = v; }
    bool human() const { return human_; }
    void setHuman(bool v) { human_ = v; }
    int32_t color() const { return color_; }
    void setColor(int32_t v) { color_ = v; }
    uint8_t QB_Color() const { return qbColor_; }
    void setQB_Color(uint8_t v) { qbColor_ = v; }
    int32_t meshIndex() const { return meshIndex_; }
    void setMeshIndex(int32_t v) { meshIndex_ = v; }
    int16_t leftKey() const { return leftKey_; }
    void setLeftKey(int16_t v) { leftKey_ = v; }
    int16_t rightKey() const { return rightKey_; }
    void setRightKey(int16_t v) { rightKey_ = v; }
    int16_t upKey() const { return upKey_; }
    void setUpKey(int16_t v) { upKey_ = v; }
    int16_t downKey() const { return downKey_; }
    void setDownKey(int16_t v) { downKey_ = v; }
    int16_t nitroKey() const { return nitroKey_; }
    void setNitroKey(int16_t v) { nitroKey_ = v; }
    int32_t teamNumber() const { return teamNumber_; }
    void setTeamNumber(int32_t v) { teamNumber_ = v; }

    // The eight upgrade slots: the upgrade bought for that statistic, or empty.
    const UpgradeRef& maxSpeedLevel() const { return maxSpeedLevel_; }
    void setMaxSpeedLevel(UpgradeRef u) { maxSpeedLevel_ = std::move(u); }
    const UpgradeRef& nitroLevel() const { return nitroLevel_; }
    void setNitroLevel(UpgradeRef u) { nitroLevel_ = std::move(u); }
    const UpgradeRef& speedDropLevel() const { return speedDropLevel_; }
    void setSpeedDropLevel(UpgradeRef u) { speedDropLevel_ = std::move(u); }
    const UpgradeRef& maxNitroLevel() const { return maxNitroLevel_; }
    void setMaxNitroLevel(UpgradeRef u) { maxNitroLevel_ = std::move(u); }
    const UpgradeRef& nitroBoostLevel() const { return nitroBoostLevel_; }
    void setNitroBoostLevel(UpgradeRef u) { nitroBoostLevel_ = std::move(u); }
    const UpgradeRef& nitroDropLevel() const { return nitroDropLevel_; }
    void setNitroDropLevel(UpgradeRef u) { nitroDropLevel_ = std::move(u); }
    const UpgradeRef& accelerationLevel() const { return accelerationLevel_; }
    void setAccelerationLevel(UpgradeRef u) { accelerationLevel_ = std::move(u); }
    const UpgradeRef& framesForAccelerationLevel() const { return framesForAccelerationLevel_; }
    void setFramesForAccelerationLevel(UpgradeRef u) { framesForAccelerationLevel_ = std::move(u); }

    // A copy of every field; the copy's upgrade slots refer to the same upgrade objects.
    // Empty when the copy fails.
    std::shared_ptr<CPlayerInfo> clone() const;

private:
    std::string name_;
    int32_t score_ = 0;
    int32_t frags_ = 0;
    int32_t color_ = 0;
    uint8_t qbColor_ = 0;
    bool human_ = false;
    int32_t meshIndex_ = 0;
    int32_t teamNumber_ = 0;
    int16_t leftKey_ = 0, rightKey_ = 0, upKey_ = 0, downKey_ = 0, nitroKey_ = 0;
    UpgradeRef maxSpeedLevel_, nitroLevel_, speedDropLevel_, maxNitroLevel_, nitroBoostLevel_,
        nitroDropLevel_, accelerationLevel_, framesForAccelerationLevel_;
};

using PlayerRef = std::shared_ptr<CPlayerInfo>;

// A flat record of a player and a cycle together; plain stores and loads.
class InclusivePlayerInfo : public Object {
public:
    int32_t getAcceleration() const { return acceleration_; }
    int32_t getFrameNumForAcc() const { return frameNumForAcc_; }
    bool getHasNitro() const { return hasNitro_; }
    float getNitroDrop() const { return nitroDrop_; }
    float getNitroBoost() const { return nitroBoost_; }
    float getNitroMax() const { return nitroMax_; }
    int32_t getSpeedCap() const { return speedCap_; }
    int32_t getSpeedLost() const { return speedLost_; }
    const std::string& getName() const { return name_; }
    int32_t getColor() const { return color_; }
    int32_t GetScore() const { return score_; }
    int32_t GetFrags() const { return frags_; }
    const std::string& getMeshFilename() const { return meshFilename_; }
    int32_t getTeamNumber() const { return teamNumber_; }
    bool isHuman() const { return human_; }

    void setAcceleration(int32_t v) { acceleration_ = v; }
    void setFrameNumForAcc(int32_t v) { frameNumForAcc_ = v; }
    void setHasNitro(bool v) { hasNitro_ = v; }
    void setNitroDrop(float v) { nitroDrop_ = v; }
    void setNitroBoost(float v) { nitroBoost_ = v; }
    void setNitroMax(float v) { nitroMax_ = v; }
    void setSpeedCap(int32_t v) { speedCap_ = v; }
    void setSpeedLost(int32_t v) { speedLost_ = v; }
    void setName(std::string v) { name_ = std::move(v); }
    void setColor(int32_t v) { color_ = v; }
    void SetScore(int32_t v) { score_ = v; }
    void SetFrags(int32_t v) { frags_ = v; }
    void setMeshFilename(std::string v) { meshFilename_ = std::move(v); }
    void setTeamNumber(int32_t v) { teamNumber_ = v; }
    void setHuman(bool v) { human_ = v; }

private:
    int32_t acceleration_ = 0, frameNumForAcc_ = 0;
    bool hasNitro_ = false;
    float nitroDrop_ = 0, nitroBoost_ = 0, nitroMax_ = 0;
    int32_t speedCap_ = 0, speedLost_ = 0;
    std::string name_;
    int32_t score_ = 0, frags_ = 0, color_ = 0, teamNumber_ = 0;
    bool human_ = false;
    std::string meshFilename_;
};

}  // namespace kelvo::records
