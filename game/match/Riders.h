#pragma once
// The riders' records of one match: who rides, where, how fast, their scores and frags, nitro,
// spectating, and the few match-wide marks the rules keep (the flag carrier or mutant, the
// winning team, a pending reset). Every other part of the match reads and writes riders here.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/match/PlayerRecord.h"
#include "platform/Collection.h"

namespace kelvo::records { class CPlayerInfo; class CCycleInfo; }

namespace kelvo::match {

// One row of the score board.
struct ScoreBoardRow {
    int32_t player = 0;
    int32_t score = 0;
    std::string name;
    int32_t frags = 0;
    int32_t colour = 0;
};

class Riders {
public:
    using PlayerList = Collection<std::shared_ptr<records::CPlayerInfo>>;
    using CycleList = Collection<std::shared_ptr<records::CCycleInfo>>;

    // --- creation ---------------------------------------------------------------------
    // One rider per the first num_players profiles; each cycle is theCycles[meshIndex] (1-based).
    // False when a rider cannot be built (missing profile or cycle).
    bool InitializePlayers(int32_t num_players, const PlayerList& thePlayers, const CycleList& theCycles);

    // --- counts -------------------------------------------------------------------------
    int32_t PNumPlayers() const { return static_cast<int32_t>(players_.size()); }
    int32_t PNumHumans() const;
    int32_t GetNumDying(int32_t num_players) const;
    int16_t GetTeamNumMax(int32_t num_players) const;
    // Every rider out of the round (out or spectating).
    bool allPlayersOut() const;
    // Frags summed per team 1..4 over riders 1..num_players.
    std::array<int32_t, 5> teamFrags(int32_t num_players) const;
    // A new random order of riders 1..num_players in order[1..] (num_players kept to the riders
    // there are); the buffer is reused, so a warm step allocates nothing.
    void shuffleOrder(int32_t& num_players, std::vector<int32_t>& order) const;

    // --- the mutant ---------------------------------------------------------------------
    int32_t getBottomFeeder() const;
    int32_t calculateNewMutant() const;
    void calculateNewMutantAuto();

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
    float PFrameCount(int32_t index) const { return rec(index).frameCount; }
    void SetFrameCount(int32_t index, float val) { rec(index).frameCount = val; }
    void IncFrameCount(int32_t index) { rec(index).frameCount += 1.0f; }
    void ZeroFrameCount(int32_t index) { rec(index).frameCount = 0; }
    int32_t PAccFrameCount(int32_t index) const { return rec(index).framesForAcceleration; }
    void SetAcc(int32_t index, bool NewIsAcc) { rec(index).accelerationDue = NewIsAcc; }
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
    int32_t GetFrags(int32_t index) const { return rec(index).frags; }
    void IncFrags(int32_t index) { rec(index).frags += 1; }
    void DecFrags(int32_t index) { rec(index).frags -= 1; }

    void PColor(int32_t index, int16_t& red, int16_t& green, int16_t& blue) const {
        const auto& p = rec(index);
        red = p.red; green = p.green; blue = p.blue;
    }
    int32_t PLongColor(int32_t index) const { return rec(index).colour; }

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
    int16_t explosionCount() const { return explosionCount_; }

    // --- nitro --------------------------------------------------------------------------
    float GetNitro(int32_t index) const { return rec(index).nitro; }
    void DecNitro(int32_t index);
    void SetNitro(int32_t index, float val);
    void SetIsNitro(int32_t index, bool IsNitroing) { rec(index).isNitro = IsNitroing; }
    void setAttemptToSetNitro(int32_t index);
    static float GetMaxNitro() { return 200.0f; }
    bool GetCanNitro(int32_t index) const { return rec(index).nitroEnabled; }

    // --- teams, flag, marks of the match ---------------------------------------------------
    int16_t GetTeamNum(int32_t index) const { return rec(index).teamNumber; }
    void SetWinningTeam(int16_t team) { winningTeam_ = team; }
    int16_t GetWinningTeam() const { return winningTeam_; }
    int32_t GetFlagCarrier() const { return flagCarrier_; }
    void ResetFlagCarrier() { flagCarrier_ = -1; }
    // Hands the flag (or the mutant's mark) to a rider, -1 for nobody.
    void setFlagCarrier(int32_t index) { flagCarrier_ = index; }
    bool GetRespawnAll() const { return respawnAll_; }
    void SetRespawnAll(bool state) { respawnAll_ = state; }

    // --- spectating and key repeat -----------------------------------------------------------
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
    void setEyePos(int32_t index, float EyeTheta, float EyePhi, float EyeR) {
        auto& p = rec(index);
        p.eyeTheta = EyeTheta; p.eyePhi = EyePhi; p.eyeR = EyeR;
    }

    // --- results ----------------------------------------------------------------------------
    // Rows of riders 1..num_players, most frags first (selection sort).
    std::vector<ScoreBoardRow> scoreBoardRows(int32_t num_players) const;
    // The rider who won the last round, when one carries the mark.
    bool getMatchWinner(int32_t& winner, int32_t num_players) const;

private:
    const PlayerRecord& rec(int32_t index) const { return players_[index - 1]; }
    PlayerRecord& rec(int32_t index) { return players_[index - 1]; }

    std::vector<PlayerRecord> players_;
    int32_t flagCarrier_ = -1;
    int16_t winningTeam_ = 0;
    bool respawnAll_ = false;
    int16_t explosionCount_ = 0;
};

}  // namespace kelvo::match
