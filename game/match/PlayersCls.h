#pragma once
// The riders of one match and the floor they ride on. The game window creates one per match,
// fills it from the roster, and drives it every simulation step: movement and bot steering,
// the collision pass with its kill and score rules, and the results the score board shows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/match/CollisionGrid.h"
#include "game/match/PathSearchPool.h"
#include "game/match/PlayerRecord.h"
#include "platform/Collection.h"

namespace kelvo::records { class CPlayerInfo; class CCycleInfo; }

namespace kelvo::match {

class AIByTree;
class MatchEvents;
class Stringanizer;
class MatchSounds;
class SoundBank;

// One row of the score board.
struct ScoreBoardRow {
    int32_t player = 0;
    int32_t score = 0;
    std::string name;
    int32_t frags = 0;
    int32_t colour = 0;
};

class PlayersCls {
public:
    using PlayerList = Collection<std::shared_ptr<records::CPlayerInfo>>;
    using CycleList = Collection<std::shared_ptr<records::CCycleInfo>>;

    PlayersCls();
    // Sounds played through banks of the factory's making (tests record them).
    explicit PlayersCls(std::function<std::unique_ptr<SoundBank>()> soundBanks);
    ~PlayersCls();
    PlayersCls(const PlayersCls&) = delete;
    PlayersCls& operator=(const PlayersCls&) = delete;

    // --- creation ---------------------------------------------------------------------
    // One rider per the first num_players profiles; each cycle is theCycles[meshIndex] (1-based).
    // False when a rider cannot be built (missing profile or cycle).
    bool InitializePlayers(int32_t num_players, const PlayerList& thePlayers, const CycleList& theCycles);

    // --- grid -------------------------------------------------------------------------
    bool CreateCollisionMatrix(int32_t width, int32_t height, int32_t increment, bool RedimMatrix);
    void DeleteColMatrix(int32_t index, int32_t width, int32_t height, int32_t increment);
    void GetColInfo(int32_t i, int32_t j, int16_t& col_inf, int16_t& player_num) const;
    const CollisionGrid& grid() const { return grid_; }
    CollisionGrid& grid() { return grid_; }
    int32_t flagX() const { return flagX_; }
    int32_t flagZ() const { return flagZ_; }

    // --- one simulation step ----------------------------------------------------------
    // Moves every riding rider; AIIndexAddFixedPoints ends as the bots that turned, or {0}.
    void MoveColCursor(int32_t num_players, int32_t width, int32_t height, int32_t increment,
                       std::vector<int32_t>& AIIndexAddFixedPoints);
    void MoveMyCursor(int32_t index, bool acc);
    // The bots' path searches of a movement pass are made ahead on this many threads, and taken
    // wherever their inputs turn out to be the bot's; 0 makes every search in order on this
    // thread. The results are the same either way. By default none (see defaultWorkers).
    void setSearchWorkers(int workers);
    // Searches the bots took from those made ahead.
    int64_t searchesTakenAhead() const { return searchPool_ ? searchPool_->answersTaken() : 0; }
    void CheckCol(int32_t num_players, int32_t width, int32_t height, int32_t increment,
                  MatchEvents& events, const Stringanizer& sentences);

    // --- rules --------------------------------------------------------------------------
    int32_t getBottomFeeder() const;
    int32_t calculateNewMutant() const;
    void calculateNewMutantAuto();

    // --- counts -------------------------------------------------------------------------
    int32_t PNumPlayers() const { return static_cast<int32_t>(players_.size()); }
    int32_t PNumHumans() const;
    int32_t GetNumDying(int32_t num_players) const;
    int16_t GetTeamNumMax(int32_t num_players) const;

    // --- rider accessors (index 1..n, unchecked) -------------------------------------------
    const PlayerRecord& record(int32_t index) const { return players_[index - 1]; }
    PlayerRecord& record(int32_t index) { return players_[index - 1]; }

    void SetCursor(int32_t index, int32_t X, int32_t Y) { auto& p = rec(index); p.x = X; p.z = Y; }
    int32_t PX(int32_t index) const { return rec(index).x; }
    int32_t PZ(int32_t index) const { return rec(index).z; }
    uint8_t PD(int32_t index) const { return rec(index).direction; }
    void SetDirection(int32_t index, uint8_t direction) {
        auto& p = rec(index);
        p.previousDirection = p.direction;
        p.direction = direction;
    }
    void SetOldDirection(int32_t index, uint8_t direction) { rec(index).direction = direction; }
    uint8_t GetOldDirection(int32_t index) const { return rec(index).previousDirection; }
    void setLastDirection(int32_t index) { auto& p = rec(index); p.lastDirection = p.direction; }
    uint8_t getLastDirection(int32_t index) const { return rec(index).lastDirection; }
    bool isHuman(int32_t index) const { return rec(index).isHuman; }
    int32_t MyState(int32_t index) const { return rec(index).state; }
    void SetMyState(int32_t index, int32_t state) { rec(index).state = state; }
    int16_t PKL(int32_t index) const { return rec(index).leftKey; }
    int16_t PKR(int32_t index) const { return rec(index).rightKey; }
    int16_t PKU(int32_t index) const { return rec(index).upKey; }
    int16_t PKD(int32_t index) const { return rec(index).downKey; }
    int16_t PKN(int32_t index) const { return rec(index).nitroKey; }
    float PFrameCount(int32_t index) const { return rec(index).frameCount; }
    void SetFrameCount(int32_t index, float val) { rec(index).frameCount = val; }
    void IncFrameCount(int32_t index) { rec(index).frameCount += 1.0f; }
    void ZeroFrameCount(int32_t index) { rec(index).frameCount = 0; }
    int32_t PAccFrameCount(int32_t index) const { return rec(index).framesForAcceleration; }
    void SetAcc(int32_t index, bool NewIsAcc) { rec(index).accelerationDue = NewIsAcc; }
    bool IsAcc(int32_t index) const { return rec(index).accelerationDue; }
    int32_t GetFrameCountMax(int32_t index) const { return rec(index).frameCountMax; }
    void SetFrameCountMax(int32_t index, int32_t val) { rec(index).frameCountMax = val; }
    void SetFacePerFrame(int32_t index, float val) { rec(index).facePerFrame = val; }
    float GetFacePerFrame(int32_t index) const { return rec(index).facePerFrame; }
    int32_t Get3DY(int32_t index) const { return rec(index).height3D; }
    void Set3DY(int32_t index, int32_t val) { rec(index).height3D = val; }

    int32_t GetSpeed(int32_t index) const { return rec(index).speed; }
    void ZeroSpeed(int32_t index) { rec(index).speed = 0; }
    // The drop may be any whole number a cycle file holds; the speed stops at the lowest one.
    void DecSpeed(int32_t index) {
        auto& p = rec(index);
        p.speed = static_cast<int32_t>(std::max<int64_t>(int64_t{p.speed} - p.speedDropPerTurn, INT32_MIN));
    }

    int32_t GetScore(int32_t index) const { return rec(index).score; }
    void IncScore(int32_t index);
    void AddScore(int32_t index, int32_t amount);
    void RemoveScore(int32_t index, int32_t amount);
    int32_t GetFrags(int32_t index) const { return rec(index).frags; }
    void IncFrags(int32_t index) { rec(index).frags += 1; }
    void DecFrags(int32_t index) { rec(index).frags -= 1; }

    void PColor(int32_t index, int16_t& red, int16_t& green, int16_t& blue) const {
        const auto& p = rec(index);
        red = p.red; green = p.green; blue = p.blue;
    }
    int32_t PLongColor(int32_t index) const { return rec(index).colour; }

    void SetFocuses(int32_t index, float newX, float newY, float NewZ) {
        auto& p = rec(index);
        p.focusX = newX; p.focusY = newY; p.focusZ = NewZ;
    }
    float PFocusX(int32_t index) const { return rec(index).focusX; }
    float PFocusY(int32_t index) const { return rec(index).focusY; }
    float PFocusZ(int32_t index) const { return rec(index).focusZ; }

    float getScale(int32_t index) const { return rec(index).scale; }
    void SetScale(int32_t index, float NewScale) { rec(index).scale = NewScale; }
    float GetScaleGoal(int32_t index) const { return rec(index).scaleGoal; }
    void SetScaleGoal(int32_t index, float goal) { rec(index).scaleGoal = goal; }
    float CalculateScale(int32_t index, float GoalScale);

    void SetMatchWinner(int32_t winner_index) { rec(winner_index).matchWinner = true; }
    void FalseMatchWinner(int32_t num_players);

    int32_t GetRndExpNum(int32_t index) const { return rec(index).explosionNumber; }
    void SetRndExpNum(int32_t index, int16_t LowerLimit, int16_t UpperLimit);
    void SetRndExpNumMax(int16_t val) { explosionCount_ = val; }

    // --- nitro --------------------------------------------------------------------------
    float GetNitro(int32_t index) const { return rec(index).nitro; }
    void DecNitro(int32_t index);
    void SetNitro(int32_t index, float val);
    void SetIsNitro(int32_t index, bool IsNitroing) { rec(index).isNitro = IsNitroing; }
    void setAttemptToSetNitro(int32_t index);
    static float GetMaxNitro() { return 200.0f; }
    bool GetCanNitro(int32_t index) const { return rec(index).nitroEnabled; }

    // --- teams, flag, flags of the collection ---------------------------------------------
    int16_t GetTeamNum(int32_t index) const { return rec(index).teamNumber; }
    void SetWinningTeam(int16_t team) { winningTeam_ = team; }
    int16_t GetWinningTeam() const { return winningTeam_; }
    int32_t GetFlagCarrier() const { return flagCarrier_; }
    void ResetFlagCarrier() { flagCarrier_ = -1; }
    // Hands the flag (or the mutant's mark) to a rider, -1 for nobody.
    void setFlagCarrier(int32_t index) { flagCarrier_ = index; }
    bool GetDeleteAllWalls() const { return deleteAllWalls_; }
    void SetDeleteAllWalls(bool state) { deleteAllWalls_ = state; }
    bool GetHideFlagVisual() const { return hideFlagVisual_; }
    void SetHideFlagVisual(bool state) { hideFlagVisual_ = state; }
    bool GetRespawnAll() const { return respawnAll_; }
    void SetRespawnAll(bool state) { respawnAll_ = state; }

    // --- spectating and keys --------------------------------------------------------------
    int32_t GetRNDSpectatorView(int32_t index) const { return rec(index).spectatedPlayer; }
    void ZeroRndSpectatorView(int32_t index) { rec(index).spectatedPlayer = 0; }
    void SetRNDSpectatorView(int32_t index, bool UseKillerIndex);
    void MoveRNDSpectatorView(int32_t num_players, int32_t index);
    void ZeroKeyStack(int32_t index) { rec(index).keyStack = 0; }
    void IncKeyStack(int32_t index) { rec(index).keyStack += 1; }
    bool IsKeyStackTrigger(int32_t index);

    // --- names and cameras ------------------------------------------------------------------
    const std::string& getName(int32_t index) const { return rec(index).name; }
    float getEyeTheta(int32_t index) const { return rec(index).eyeTheta; }
    float getEyePhi(int32_t index) const { return rec(index).eyePhi; }
    float getEyeR(int32_t index) const { return rec(index).eyeR; }
    void setEyeTheta(int32_t index, float v) { rec(index).eyeTheta = v; }
    void setEyePhi(int32_t index, float v) { rec(index).eyePhi = v; }
    void setEyeR(int32_t index, float v) { rec(index).eyeR = v; }
    void setEyePos(int32_t index, float EyeTheta, float EyePhi, float EyeR) {
        auto& p = rec(index);
        p.eyeTheta = EyeTheta; p.eyePhi = EyePhi; p.eyeR = EyeR;
    }
    void setEyeGoal(int32_t index, float EyeTheta, float EyePhi, float EyeR) {
        auto& p = rec(index);
        p.eyeGoalTheta = EyeTheta; p.eyeGoalPhi = EyePhi; p.eyeGoalR = EyeR;
    }
    float getEyeGoalTheta(int32_t index) const { return rec(index).eyeGoalTheta; }
    float getEyeGoalPhi(int32_t index) const { return rec(index).eyeGoalPhi; }
    float getEyeGoalR(int32_t index) const { return rec(index).eyeGoalR; }

    // --- sounds (forwarded to the match's sound categories) ----------------------------------
    void InitializeSMix(const std::string& PowerUpPath, const std::string& TurnPath,
                        const std::string& LowerwallPath, const std::string& ExplosionPath,
                        const std::string& nitroPath, const std::string& RespawnPath,
                        const std::string& DronePath, const std::string& MusicPath);
    void PlayDrone();
    void PlayGameMusic();
    void STerminate();
    void PlayLowerWallSound();
    void PlayRespawnSound(int32_t num_times);
    void PlayTurnSound(int32_t meIndex, int32_t otherIndex);
    void PlayPUSound(int32_t kind);
    MatchSounds& sounds() { return *sounds_; }

    // Rows of riders 1..num_players, most frags first (selection sort).
    std::vector<ScoreBoardRow> scoreBoardRows(int32_t num_players) const;
    // The rider who won the last round, when one carries the mark.
    bool getMatchWinner(int32_t& winner, int32_t num_players) const;

    // Bot steering helpers, public for the game's tests of target and goal choice.
    int32_t findTarget(int32_t me, int32_t num_players) const;
    void getTeamGoalPoint(int32_t me, int32_t x, int32_t z, int32_t width, int32_t height,
                          int32_t increment, int32_t& goalX, int32_t& goalZ, int32_t& third) const;
    void getFlagPosition(int32_t& x, int32_t& z, int32_t& third) const {
        x = flagX_; z = flagZ_; third = 0;
    }

private:
    const PlayerRecord& rec(int32_t index) const { return players_[index - 1]; }
    PlayerRecord& rec(int32_t index) { return players_[index - 1]; }

    void buildGrid(int32_t width, int32_t height, int32_t increment, bool RedimMatrix);
    // A new random order of riders 1..num_players in order_ (num_players kept to the riders there are).
    void shuffleOrder(int32_t& num_players);
    // Starts the searches the bots of this pass will probably make; false when none are worth it.
    bool searchAhead(int32_t num_players, int32_t width, int32_t height, int32_t increment);
    // Where bot p heads for `target` (goal) and where the target last came from (for the fallback).
    void botGoal(int32_t p, int32_t target, int32_t width, int32_t height, int32_t increment, int32_t& gx,
                 int32_t& gz, int32_t& tx, int32_t& tz) const;
    const FloorRegions& floorRegions();
    void steerBot(int32_t p, int32_t num_players, int32_t width, int32_t height, int32_t increment,
                  std::vector<int32_t>& turned);
    void checkPlayerPath(int32_t p, int32_t width, int32_t height, int32_t increment,
                         MatchEvents& events, const Stringanizer& sentences);
    void collideCell(int32_t p, int32_t i, int32_t j, MatchEvents& events, const Stringanizer& sentences);
    // The block's one-time effect; `kind` is the cell entered (the block's kind or its anchor's).
    void enterBlock(int32_t p, const PowerUp& block, int16_t kind, MatchEvents& events,
                    const Stringanizer& sentences);
    void enterRandomBlock(int32_t p, MatchEvents& events);
    void killOnWall(int32_t p, int32_t w, int32_t i, int32_t j, MatchEvents& events, const Stringanizer& sentences);
    void startDying(int32_t p);
    std::array<int32_t, 5> teamFrags(int32_t num_players) const;

    std::vector<PlayerRecord> players_;
    CollisionGrid grid_;
    std::unique_ptr<AIByTree> ai_;
    int searchWorkers_ = PathSearchPool::defaultWorkers();
    std::unique_ptr<PathSearchPool> searchPool_;
    FloorRegions regions_;  // of the grid as this movement pass reads it, labelled when first asked
    bool regionsLabelled_ = false;
    std::vector<PathQuery> queries_;  // this pass's searches made ahead
    std::vector<int32_t> jobOf_;      // per rider: its search's job, -1 for none
    struct Place {
        int32_t rider, x, z, oldX, oldZ, speed;
    };
    std::vector<Place> places_;  // riders' places while the searches ahead are worked out
    std::unique_ptr<MatchSounds> sounds_;
    int32_t flagCarrier_ = -1;
    int32_t flagX_ = 0;
    int32_t flagZ_ = 0;
    int16_t winningTeam_ = 0;
    bool respawnAll_ = false;
    bool hideFlagVisual_ = false;
    bool deleteAllWalls_ = false;
    int16_t explosionCount_ = 0;
    std::vector<int32_t> order_;  // reused shuffle buffer: a step allocates nothing
};

}  // namespace kelvo::match
