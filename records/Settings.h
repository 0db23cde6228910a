#pragma once
// Match settings, the sound and display preferences, game-type names and key names.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Collection.h"
#include "platform/Object.h"
#include "records/Boxes.h"

namespace kelvo::records {

// Game type codes; 0 is "not chosen yet".
enum GameTypeCode : uint8_t {
    gtNone = 0,
    gtDeathmatch = 1,
    gtTeamDeathmatch = 2,
    gtCaptureTheFlag = 3,
    gtMutant = 4,
};

// One match's settings.
class GameSettings : public Object {
public:
    GameSettings();

    void setGType(uint8_t v) { gType_ = v; }
    uint8_t gType() const { return gType_; }
    void setGridWidth(int32_t v) { gridWidth_ = v; }
    int32_t gridWidth() const { return gridWidth_; }
    void setGridHeight(int32_t v) { gridHeight_ = v; }
    int32_t gridHeight() const { return gridHeight_; }
    // The surroundings of the held EnvironmentStr. Setting re-initialises that shared pair with
    // the new surroundings under its own caption. Without a held pair both raise error 1.
    void setGridEnvironment(EnvironmentStr::Environment ge);
    const EnvironmentStr::Environment& gridEnvironment() const;
    void setEnvironmentStringanizer(std::shared_ptr<EnvironmentStr> e) { environment_ = std::move(e); }
    const std::shared_ptr<EnvironmentStr>& environmentStringanizer() const { return environment_; }
    void setBotCount(int16_t v) { botCount_ = v; }
    int16_t botCount() const { return botCount_; }
    void setBotSkill(int16_t v) { botSkill_ = v; }
    int16_t botSkill() const { return botSkill_; }
    void setGameLimit(int32_t v) { gameLimit_ = v; }
    int32_t gameLimit() const { return gameLimit_; }
    void setNumberOfTeams(int16_t v) { numberOfTeams_ = v; }
    int16_t numberOfTeams() const { return numberOfTeams_; }

private:
    uint8_t gType_ = 0;
    int32_t gameLimit_ = 0;
    int32_t gridWidth_ = 300;
    int32_t gridHeight_ = 100;
    std::shared_ptr<EnvironmentStr> environment_;
    int16_t botCount_ = 3;
    int16_t botSkill_ = 2;
    int16_t numberOfTeams_ = 0;
};

// The four sound switches.
class SoundSettings : public Object {
public:
    void setGameMusic(bool v) { gameMusic_ = v; }
    bool gameMusic() const { return gameMusic_; }
    void setGameBackgroundNoise(bool v) { gameBackgroundNoise_ = v; }
    bool gameBackgroundNoise() const { return gameBackgroundNoise_; }
    void setMenuMusic(bool v) { menuMusic_ = v; }
    bool menuMusic() const { return menuMusic_; }
    void setMenuBackgroundNoise(bool v) { menuBackgroundNoise_ = v; }
    bool menuBackgroundNoise() const { return menuBackgroundNoise_; }

private:
    bool gameMusic_ = false, gameBackgroundNoise_ = false, menuMusic_ = false, menuBackgroundNoise_ = false;
};

// Display and message-log preferences; the two times are in seconds.
class DisplaySettings : public Object {
public:
    void setSafeMode(bool v) { safeMode_ = v; }
    bool safeMode() const { return safeMode_; }
    void setSimpleHud(bool v) { simpleHud_ = v; }
    bool simpleHud() const { return simpleHud_; }
    void setLogFontSize(int16_t v) { logFontSize_ = v; }
    int16_t logFontSize() const { return logFontSize_; }
    void setCenterDisplayFontSize(int16_t v) { centerDisplayFontSize_ = v; }
    int16_t centerDisplayFontSize() const { return centerDisplayFontSize_; }
    void setNumberOfLogs(int16_t v) { numberOfLogs_ = v; }
    int16_t numberOfLogs() const { return numberOfLogs_; }
    void setLogDisplayTime(int16_t v) { logDisplayTime_ = v; }
    int16_t logDisplayTime() const { return logDisplayTime_; }
    void setCenterDisplayDisplayTime(int16_t v) { centerDisplayDisplayTime_ = v; }
    int16_t centerDisplayDisplayTime() const { return centerDisplayDisplayTime_; }
    void setEnhancedLights(bool v) { enhancedLights_ = v; }
    bool enhancedLights() const { return enhancedLights_; }

private:
    bool safeMode_ = false, simpleHud_ = false;
    int16_t logFontSize_ = 0, centerDisplayFontSize_ = 0, numberOfLogs_ = 0, logDisplayTime_ = 0,
            centerDisplayDisplayTime_ = 0;
    bool enhancedLights_ = false;
};

namespace GameTypes {
// "deathmatch", "teamdeathmatch", "capturetheflag" or "mutant" for 1 to 4; error 1 otherwise.
std::string getGameTypeName(uint8_t code);
}  // namespace GameTypes

// Display names of key codes (virtual-key codes).
class keyCodeToString : public Object {
public:
    keyCodeToString();
    // The key's name, or "[Nothing]" for a code without one.
    std::string toString(int32_t k) const;

private:
    Collection<std::string> names_;
};

}  // namespace kelvo::records
